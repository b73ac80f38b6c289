/*
 * Drives the shared sound manager against the null audio device and judges it by the calls that
 * device logs and by what it reports as playing. The fixture installs the backend, takes the
 * manager and empties the log, so each test starts from silence. Looping effects are followed by
 * their handle, while the countdown is followed on the music channel.
 */
#include "logic/sound_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio_engine.h"
#include "engine/backends/null/null_backend.h"
#include "engine/file_utils.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SoundMgrTest : public ::testing::Test {
 protected:
  // The order matters: the backend goes in before the manager is fetched, and the log is cleared
  // last so that nothing done here counts in a test that expects an empty log.
  void SetUp() override {
    backend_ = &engine::installNullBackend({320, 480});
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    sound_ = ZVSoundMgr::ShareMgr();
    sound_->SetEffectVoice(1);
    audio().clearCalls();
  }
  // The manager is shared through ShareMgr, so it is released after each test to keep a handle or
  // a countdown flag from reaching the next one.
  void TearDown() override { ZVSoundMgr::ReleaseSoundMgr(); }
  engine::NullAudioDevice& audio() { return backend_->audio; }

  // The calls that started something: effects and music.
  std::vector<std::string> started() {
    std::vector<std::string> lines;
    for (const std::string& line : audio().calls()) {
      // rfind with position 0 can match only at the start of the line, so this is a prefix test;
      // stop, pause and resume lines are left out.
      if (line.rfind("playEffect", 0) == 0 || line.rfind("playBackgroundMusic", 0) == 0) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  engine::NullBackend* backend_ = nullptr;
  ZVSoundMgr* sound_ = nullptr;
};

// One row of the table below. The lambdas capture nothing, which is what lets them convert to this
// plain function pointer.
struct EffectCase {
  void (*play)(ZVSoundMgr&);
  const char* file;
};

TEST_F(SoundMgrTest, EveryEffectPlaysItsFileOnce) {
  const EffectCase cases[] = {
      {[](ZVSoundMgr& s) { s.PlayEffectClickBtn(); }, "Sound_Click.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectBuyItem(); }, "Sound_Buyitem.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectArrangeDiamond(); }, "Sound_GemGenrate.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUseItemBomb(); }, "Sound_MagicBomb.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUseItemManyDiamond1(); }, "Sound_MagicSpread1.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUseItemManyDiamond2(); }, "Sound_MagicSpread2.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUseItemAddCDTime(); }, "Sound_TimeMachine.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUseItemBlackHole1(); }, "Sound_BlackHole1.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUseItemBlackHole2(); }, "Sound_BlackHole2.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUseItemArrangeDiamond(); }, "Sound_Crystal.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectSuperModeRemoveDiamond(); }, "Sound_SupermodeEliminate.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectNewTopRecord(); }, "Sound_GameEndNewScore.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectAddScore(); }, "Sound_GameEndCount.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectAddExp(); }, "Sound_GameEndExp.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectUpgradeLevel(); }, "Sound_GameEndLvup.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectAddHeart(); }, "Sound_GetLife.mp3"},
      {[](ZVSoundMgr& s) { s.PlayEffectNetGetReward(); }, "Sound_GetBonus.mp3"},
      {[](ZVSoundMgr& s) { s.PlayVoiceReady(); }, "Voice_Ready.mp3"},
      {[](ZVSoundMgr& s) { s.PlayVoiceGo(); }, "Voice_Go.mp3"},
      {[](ZVSoundMgr& s) { s.PlayVoiceEndBomb(); }, "Sound_YanhuaNew.mp3"},
  };
  for (const EffectCase& c : cases) {
    // Clearing for each row makes the count below cover this effect alone.
    audio().clearCalls();
    c.play(*sound_);
    const auto lines = started();
    // Stops the test here if nothing started, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.file;
    EXPECT_THAT(lines[0], HasSubstr(c.file));
    EXPECT_THAT(lines[0], HasSubstr("loop=0"));
  }
}

TEST_F(SoundMgrTest, RemovalSoundFollowsTheChainFromOneToSeven) {
  // Runs one step past both ends: 0 and 8 must stay silent, while a chain of 3 must start
  // Sound_3Eliminate.mp3.
  for (int chain = 0; chain <= 8; ++chain) {
    audio().clearCalls();
    sound_->PlayEffectRemoveDiamond(chain);
    const auto lines = started();
    if (chain >= 1 && chain <= 7) {
      ASSERT_EQ(lines.size(), 1u) << chain;
      EXPECT_THAT(lines[0], HasSubstr("Sound_" + std::to_string(chain) + "Eliminate.mp3"));
    } else {
      EXPECT_THAT(lines, IsEmpty()) << chain;
    }
  }
}

TEST_F(SoundMgrTest, WithEffectsSilencedNothingStartsAndPausesDoNothing) {
  sound_->SetEffectVoice(0);
  // Drops whatever SetEffectVoice itself logged, because the check below wants the whole log
  // empty, not just the started lines.
  audio().clearCalls();
  sound_->PlayEffectClickBtn();
  sound_->PlayEffectFireLoop();
  sound_->PlayEffectTimeCountDown();
  sound_->PauseEffectFireLoop();
  sound_->ResumeEffectFireLoop();
  sound_->PauseEffectTimeCountDown();
  sound_->ResumeEffectTimeCountDown();
  EXPECT_THAT(audio().calls(), IsEmpty());
  // A handle of 0 means no loop is held, so the pause and resume calls above had nothing to act
  // on.
  EXPECT_EQ(sound_->getFireLoopHandle(), 0);
  EXPECT_FALSE(sound_->isCountDownStarted());
}

TEST_F(SoundMgrTest, TheFireLoopKeepsItsHandleUntilStoppedOrReset) {
  sound_->PlayEffectFireLoop();
  ASSERT_NE(sound_->getFireLoopHandle(), 0);
  EXPECT_THAT(started(), ElementsAre(HasSubstr("Sound_SupermodeEffect.mp3 loop=1")));
  // Copied before the stop, which sets the manager's handle back to 0; the device is asked about
  // this id afterwards.
  const auto handle = static_cast<engine::EffectId>(sound_->getFireLoopHandle());
  sound_->PauseEffectFireLoop();
  sound_->ResumeEffectFireLoop();
  EXPECT_TRUE(audio().playingEffects().count(handle));
  sound_->StopEffectFireLoop();
  EXPECT_EQ(sound_->getFireLoopHandle(), 0);
  EXPECT_FALSE(audio().playingEffects().count(handle));

  sound_->PlayEffectFireLoop();
  // After the reset the manager no longer acts on the loop it started, so the pause that follows
  // must not reach the device.
  sound_->resetAllVarible();
  audio().clearCalls();
  sound_->PauseEffectFireLoop();
  EXPECT_THAT(audio().calls(), IsEmpty());
}

TEST_F(SoundMgrTest, TheCountdownPlaysOnceOnTheMusicChannel) {
  sound_->PauseEffectTimeCountDown();  // not started: nothing
  EXPECT_THAT(audio().calls(), IsEmpty());
  sound_->PlayEffectTimeCountDown();
  // The file is found among the music or effect starts; the isBackgroundMusicPlaying checks below
  // pin it to the music channel.
  EXPECT_THAT(started(), ElementsAre(HasSubstr("Sound_GameTimer.mp3 loop=0")));
  EXPECT_TRUE(sound_->isCountDownStarted());
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  sound_->PauseEffectTimeCountDown();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  sound_->ResumeEffectTimeCountDown();
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  // Clears the started state without a resume or stop being asked for; a later pause is then
  // ignored, as it was before the first start.
  sound_->ResetEffectTimeCountDownVarible();
  audio().clearCalls();
  sound_->PauseEffectTimeCountDown();
  EXPECT_THAT(audio().calls(), IsEmpty());
}

TEST_F(SoundMgrTest, SwitchingSoundOffStopsEverythingOnlyOnAChange) {
  sound_->SetSoundOn(true);  // already on
  // Setting the value it already has must not touch the device, so the log stays as SetUp left it.
  EXPECT_THAT(audio().calls(), IsEmpty());
  sound_->PlayEffectFireLoop();
  sound_->SetSoundOn(false);
  EXPECT_FALSE(sound_->isSoundOn());
  EXPECT_THAT(audio().playingEffects(), IsEmpty());
  // back() is the last call logged, so the music stop has to come after anything done to the
  // effects.
  EXPECT_THAT(audio().calls().back(), HasSubstr("stopBackgroundMusic"));
}

}  // namespace
