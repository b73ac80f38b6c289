/*
 * Steps removal bursts by hand and checks which frame a sprite shows and when it is handed back.
 * play() puts up the first frame, step() moves the running bursts on by the seconds given, and a
 * finished sprite goes to the callback passed to the constructor. clear() drops running bursts
 * without that callback.
 */
#include "gameplay/round_burst_player.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "effect_art.h"
#include "engine/diagnostics.h"

namespace {

class RoundBurstPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no test runs without the frames it compares
    // against.
    ASSERT_TRUE(installNullBackendWithEffectArt());
    // The small removal burst: four frames of 0.03 s.
    burst_ = engine::Animation::createWithFrameNames("XiaoBao%d.png", 1, 4, 0.03f);
    ASSERT_EQ(burst_->getFrames().size(), 4u);
  }
  void TearDown() override { engine::setDiagnosticSink({}); }

  // The burst frame the sprite shows, if any.
  std::optional<int> shownFrame(const engine::Sprite& sprite) const {
    const auto& frames = burst_->getFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
      if (sprite.isFrameDisplayed(frames[i].spriteFrame.get())) return static_cast<int>(i);
    }
    return std::nullopt;
  }

  engine::RefPtr<engine::Animation> burst_;
};

TEST_F(RoundBurstPlayerTest, ShowsEachFrameForItsTimeAndHandsTheSpriteBackOnceItHasPlayed) {
  std::vector<engine::Sprite*> played;
  RoundBurstPlayer player(
      [&played](engine::RefPtr<engine::Sprite> sprite) { played.push_back(sprite.get()); });
  engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create();
  player.play(sprite, burst_.get());
  EXPECT_EQ(shownFrame(*sprite), 0) << "the first frame shows at once";

  struct Step {
    float after;  // seconds since the burst began
    int frame;
  };
  // With 0.03 s a frame, 0.04 s falls in frame 1 and 0.10 s in frame 3. The time 0.06 s is exactly
  // on a border and belongs to the later frame, 2.
  const Step kSteps[] = {{0.02f, 0}, {0.04f, 1}, {0.06f, 2}, {0.08f, 2}, {0.10f, 3}};
  float elapsed = 0;
  for (const Step& step : kSteps) {
    // step() takes the time since the last call, not the time since the start: 0.04 - 0.02 = 0.02
    // s for the second entry.
    player.step(step.after - elapsed);
    elapsed = step.after;
    EXPECT_EQ(shownFrame(*sprite), step.frame) << "at " << step.after << " s";
    EXPECT_TRUE(played.empty()) << "at " << step.after << " s";
  }
  player.step(0.12f - elapsed);
  ASSERT_EQ(played, std::vector<engine::Sprite*>{sprite.get()})
      << "handed back when its 0.12 s have run";
  EXPECT_EQ(player.playing(), 0u);
  player.step(1.0f);
  EXPECT_EQ(played.size(), 1u) << "and only once";
}

TEST_F(RoundBurstPlayerTest, BurstsStartedApartEndApartAndClearHandsNothingBack) {
  std::vector<engine::Sprite*> played;
  RoundBurstPlayer player(
      [&played](engine::RefPtr<engine::Sprite> sprite) { played.push_back(sprite.get()); });
  engine::RefPtr<engine::Sprite> first = engine::Sprite::create(),
                                 second = engine::Sprite::create();
  player.play(first, burst_.get());
  player.step(0.06f);
  player.play(second, burst_.get());
  EXPECT_EQ(shownFrame(*second), 0);
  // The first burst is now at 0.13 s, past its 0.12 s, and the second at 0.07 s, inside frame 2.
  player.step(0.07f);
  EXPECT_EQ(played, std::vector<engine::Sprite*>{first.get()});
  EXPECT_EQ(shownFrame(*second), 2);
  player.clear();
  player.step(1.0f);
  EXPECT_EQ(played.size(), 1u) << "a cleared burst is not handed back";
}

TEST_F(RoundBurstPlayerTest, ABurstWithoutFramesEndsOnTheNextStep) {
  int played = 0;
  RoundBurstPlayer player([&played](engine::RefPtr<engine::Sprite>) { ++played; });
  player.play(engine::Sprite::create(), nullptr);
  player.play(nullptr, burst_.get());  // nothing to play on
  // The burst without an animation counts as playing until the next step, while the call without a
  // sprite adds nothing.
  EXPECT_EQ(player.playing(), 1u);
  player.step(0.001f);
  EXPECT_EQ(played, 1);
}

}  // namespace
