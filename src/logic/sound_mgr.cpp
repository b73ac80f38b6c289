/*
 * Maps the game's sound events to audio engine calls, using the effects channel and the
 * background-music channel. One-shot sounds go through playEffect(), which starts nothing while
 * the engine's effects volume is 0. Two sounds outlast the call that starts them and therefore
 * need state: the fire loop is reached through its engine handle, and the countdown plays as music
 * and is tracked by a flag. Their pause and resume methods check that state first, and
 * resetAllVarible() clears both.
 */
#include "logic/sound_mgr.h"

#include <string>

#include "engine/audio_engine.h"

namespace {
// Null before the first ShareMgr() and again after ReleaseSoundMgr(), so a later ShareMgr() builds
// a new manager and pointers kept from before the release are dangling.
ZVSoundMgr* g_shared = nullptr;
engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

// The round's sounds, named once for playing and for preloading.
constexpr const char* kRemoveSounds[] = {
    "Sound_1Eliminate.mp3", "Sound_2Eliminate.mp3", "Sound_3Eliminate.mp3", "Sound_4Eliminate.mp3",
    "Sound_5Eliminate.mp3", "Sound_6Eliminate.mp3", "Sound_7Eliminate.mp3"};
constexpr const char* kArrangeSound = "Sound_GemGenrate.mp3";
constexpr const char* kBombSound = "Sound_MagicBomb.mp3";
constexpr const char* kSpreadSound1 = "Sound_MagicSpread1.mp3";
constexpr const char* kSpreadSound2 = "Sound_MagicSpread2.mp3";
constexpr const char* kTimeRewindSound = "Sound_TimeMachine.mp3";
constexpr const char* kBlackHoleSound1 = "Sound_BlackHole1.mp3";
constexpr const char* kBlackHoleSound2 = "Sound_BlackHole2.mp3";
constexpr const char* kCrystalSound = "Sound_Crystal.mp3";
constexpr const char* kSuperModeRemoveSound = "Sound_SupermodeEliminate.mp3";
constexpr const char* kFireLoopSound = "Sound_SupermodeEffect.mp3";
constexpr const char* kReadyVoice = "Voice_Ready.mp3";
constexpr const char* kGoVoice = "Voice_Go.mp3";
constexpr const char* kClickSound = "Sound_Click.mp3";
constexpr const char* kCountDownMusic = "Sound_GameTimer.mp3";
}  // namespace

ZVSoundMgr* ZVSoundMgr::ShareMgr() {
  if (!g_shared) g_shared = new ZVSoundMgr();
  return g_shared;
}

void ZVSoundMgr::ReleaseSoundMgr() {
  delete g_shared;
  g_shared = nullptr;
}

void ZVSoundMgr::InitSoundMgr(const GameStatus* status) {
  status_ = status;
  // The copy is taken only here: later changes to the shared status do not reach ownStatus_, and a
  // null status leaves the previous copy as it was.
  if (status_) ownStatus_ = *status_;
}

void ZVSoundMgr::SetMusicVoice(float volume) { audio().setBackgroundMusicVolume(volume); }
void ZVSoundMgr::SetEffectVoice(float volume) { audio().setEffectsVolume(volume); }

void ZVSoundMgr::SetSoundOn(bool on) {
  // A call that repeats the current setting ends here, so only a real change starts or stops
  // anything.
  if (on == soundOn_) return;
  soundOn_ = on;
  if (on) {
    PlayMusicMainMenu();
  } else {
    audio().stopAllEffects();
    audio().stopBackgroundMusic(true);
  }
}

// False stops the track without asking the engine to release it, unlike the true passed in
// SetSoundOn().
void ZVSoundMgr::StopMusic() { audio().stopBackgroundMusic(false); }
void ZVSoundMgr::PauseMusic() { audio().pauseBackgroundMusic(); }
void ZVSoundMgr::ResumeMusic() { audio().resumeBackgroundMusic(); }
void ZVSoundMgr::stopAllEffect() { audio().stopAllEffects(); }

void ZVSoundMgr::resetAllVarible() {
  countDownStarted_ = false;
  // The handle can be forgotten before the loop is stopped, because stopAllEffect() needs no
  // handle to end it.
  fireLoopHandle_ = 0;
  stopAllEffect();
  StopMusic();
}

// Asks the engine each time instead of caching the volume, so a SetEffectVoice() call counts from
// the next sound on.
bool ZVSoundMgr::effectsAudible() const { return audio().getEffectsVolume() > 0; }

void ZVSoundMgr::playEffect(const char* file) {
  if (effectsAudible()) audio().playEffect(file, false);
}

void ZVSoundMgr::PreloadRoundSounds() {
  for (const char* name : kRemoveSounds) audio().preloadEffect(name);
  for (const char* name :
       {kArrangeSound, kBombSound, kSpreadSound1, kSpreadSound2, kTimeRewindSound, kBlackHoleSound1,
        kBlackHoleSound2, kCrystalSound, kSuperModeRemoveSound, kFireLoopSound, kReadyVoice,
        kGoVoice, kClickSound}) {
    audio().preloadEffect(name);
  }
  // Preloaded as music because PlayEffectTimeCountDown() plays it on that channel.
  audio().preloadBackgroundMusic(kCountDownMusic);
}

void ZVSoundMgr::PlayEffectClickBtn() { playEffect(kClickSound); }
void ZVSoundMgr::PlayEffectBuyItem() { playEffect("Sound_Buyitem.mp3"); }

void ZVSoundMgr::PlayEffectRemoveDiamond(int chain) {
  // The table has seven entries and starts at index 0: chain 3 plays kRemoveSounds[2],
  // "Sound_3Eliminate.mp3", while 0 or 8 would read outside it.
  if (chain < 1 || chain > 7) return;
  playEffect(kRemoveSounds[chain - 1]);
}

void ZVSoundMgr::PlayEffectArrangeDiamond() { playEffect(kArrangeSound); }
void ZVSoundMgr::PlayEffectUseItemBomb() { playEffect(kBombSound); }
void ZVSoundMgr::PlayEffectUseItemManyDiamond1() { playEffect(kSpreadSound1); }
void ZVSoundMgr::PlayEffectUseItemManyDiamond2() { playEffect(kSpreadSound2); }
void ZVSoundMgr::PlayEffectUseItemAddCDTime() { playEffect(kTimeRewindSound); }
void ZVSoundMgr::PlayEffectUseItemBlackHole1() { playEffect(kBlackHoleSound1); }
void ZVSoundMgr::PlayEffectUseItemBlackHole2() { playEffect(kBlackHoleSound2); }
void ZVSoundMgr::PlayEffectUseItemArrangeDiamond() { playEffect(kCrystalSound); }
void ZVSoundMgr::PlayEffectSuperModeRemoveDiamond() { playEffect(kSuperModeRemoveSound); }
void ZVSoundMgr::PlayEffectNewTopRecord() { playEffect("Sound_GameEndNewScore.mp3"); }
void ZVSoundMgr::PlayEffectAddScore() { playEffect("Sound_GameEndCount.mp3"); }
void ZVSoundMgr::PlayEffectAddExp() { playEffect("Sound_GameEndExp.mp3"); }
void ZVSoundMgr::PlayEffectUpgradeLevel() { playEffect("Sound_GameEndLvup.mp3"); }
void ZVSoundMgr::PlayEffectAddHeart() { playEffect("Sound_GetLife.mp3"); }
void ZVSoundMgr::PlayEffectNetGetReward() { playEffect("Sound_GetBonus.mp3"); }
void ZVSoundMgr::PlayVoiceReady() { playEffect(kReadyVoice); }
void ZVSoundMgr::PlayVoiceGo() { playEffect(kGoVoice); }
void ZVSoundMgr::PlayVoiceEndBomb() { playEffect("Sound_YanhuaNew.mp3"); }

void ZVSoundMgr::PlayEffectFireLoop() {
  // The returned handle is what the stop, pause and resume methods use to reach this one sound
  // among the effects.
  if (effectsAudible()) fireLoopHandle_ = audio().playEffect(kFireLoopSound, true);
}

void ZVSoundMgr::StopEffectFireLoop() {
  audio().stopEffect(fireLoopHandle_);
  // Zero means no loop, so a later pause or resume skips the engine instead of passing it the
  // handle of a stopped sound.
  fireLoopHandle_ = 0;
}

void ZVSoundMgr::PauseEffectFireLoop() {
  if (fireLoopHandle_ != 0) audio().pauseEffect(fireLoopHandle_);
}

void ZVSoundMgr::ResumeEffectFireLoop() {
  if (fireLoopHandle_ != 0) audio().resumeEffect(fireLoopHandle_);
}

void ZVSoundMgr::PlayEffectTimeCountDown() {
  // Returning before StopMusic() leaves the current music playing and the flag unset when effects
  // are silent.
  if (!effectsAudible()) return;
  StopMusic();
  audio().playBackgroundMusic(kCountDownMusic, false);
  countDownStarted_ = true;
}

void ZVSoundMgr::PauseEffectTimeCountDown() {
  // The music channel is shared, so without the flag this would pause whatever track is playing
  // there.
  if (countDownStarted_) PauseMusic();
}

void ZVSoundMgr::ResumeEffectTimeCountDown(float) {
  if (countDownStarted_) ResumeMusic();
}
