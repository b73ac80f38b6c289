#include <gtest/gtest.h>

#include "gameplay/random_tapper.h"
#include "gameplay/round_recording.h"

namespace {

constexpr float kTick = 0.025f;

RoundRecording playRecordedRound(uint32_t seed, uint32_t tapperSeed) {
  SeededRandom source(seed);
  RoundRules rules(source);
  rules.board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
  rules.setSelectedItems({kItemMagicBomb, kItemQuickHint, kItemBlackHole, kItemCrystalSquare,
                          kItemMagicSpread, kItemTimeRewind});
  rules.numbers().itemsEnabled = true;
  rules.startRound();
  RoundRecorder recorder;
  recorder.begin(seed);
  RandomTapper tapper(tapperSeed, 6);
  while (rules.exit() == RoundExit::None && recorder.tick() < 10000) {
    if (auto point = tapper.nextTap(rules)) {
      recorder.tap(point->x, point->y);
      rules.touchBoard(*point);
    }
    rules.updateStatus(kTick);
    recorder.tickDone();
  }
  recorder.finish(rules);
  return recorder.recording();
}

RoundRecording replay(const RoundRecording& recorded) {
  SeededRandom source(recorded.seed);
  RoundRules rules(source);
  rules.board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
  rules.setSelectedItems({kItemMagicBomb, kItemQuickHint, kItemBlackHole, kItemCrystalSquare,
                          kItemMagicSpread, kItemTimeRewind});
  rules.numbers().itemsEnabled = true;
  rules.startRound();
  RoundReplayer replayer(recorded);
  RoundRecorder again;
  again.begin(recorded.seed);
  while (rules.exit() == RoundExit::None && again.tick() < 10000) {
    for (const RecordedTap& tap : replayer.tapsDue(again.tick())) {
      again.tap(tap.x, tap.y);
      rules.touchBoard({tap.x, tap.y});
    }
    rules.updateStatus(kTick);
    again.tickDone();
  }
  again.finish(rules);
  return again.recording();
}

TEST(RoundRecording, ARecordedRoundReplaysToTheSameScoreAndBoard) {
  // Seeding reports the boards it cannot help; those lines are expected here.
  testing::internal::CaptureStdout();
  const RoundRecording recorded = playRecordedRound(77, 5);
  ASSERT_TRUE(recorded.finished);
  EXPECT_GT(recorded.finalScore, 10000) << "the tapper really played";
  EXPECT_GT(recorded.taps.size(), 300u);

  RoundRecording loaded;
  std::string error;
  ASSERT_TRUE(RoundRecording::parse(recorded.serialise(), loaded, error)) << error;
  const RoundRecording replayed = replay(loaded);
  EXPECT_EQ(replayed.finalScore, recorded.finalScore);
  EXPECT_EQ(replayed.boardHash, recorded.boardHash);
  EXPECT_EQ(replayed.serialise(), recorded.serialise());

  // A different seed with the same taps is a different round.
  RoundRecording forged = loaded;
  forged.seed = 78;
  EXPECT_NE(replay(forged).boardHash, recorded.boardHash);
  testing::internal::GetCapturedStdout();
}

TEST(RoundRecording, RejectsTextThatIsNotARecording) {
  const char* bad[] = {
      "",
      "lumerath-round-recording 2\nseed 1\n",
      "lumerath-round-recording 1\n",
      "lumerath-round-recording 1\nseed x\n",
      "lumerath-round-recording 1\nseed 1\ntap 5 1.0\n",
      "lumerath-round-recording 1\nseed 1\ntap 9 1 1\ntap 3 1 1\n",
      "lumerath-round-recording 1\nseed 1\ntap -1 1 1\n",
      "lumerath-round-recording 1\nseed 1\nend 5 12\n",
      "lumerath-round-recording 1\nseed 1\njump 1 2 3\n",
      "lumerath-round-recording 1\nseed 99999999999\n",
  };
  for (const char* text : bad) {
    RoundRecording out;
    out.seed = 4242;
    std::string error;
    EXPECT_FALSE(RoundRecording::parse(text, out, error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.seed, 4242u) << "a bad text leaves the recording alone";
  }
  RoundRecording out;
  std::string error;
  EXPECT_FALSE(RoundRecording::loadFromFile("/nonexistent/round.rec", out, error));
  EXPECT_NE(error.find("/nonexistent/round.rec"), std::string::npos);
}

}  // namespace
