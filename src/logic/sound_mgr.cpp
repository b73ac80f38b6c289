#include "logic/sound_mgr.h"

#include <string>

#include "engine/audio_engine.h"

namespace {
ZVSoundMgr* g_shared = nullptr;
engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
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
  if (status_) ownStatus_ = *status_;
}

void ZVSoundMgr::SetMusicVoice(float volume) { audio().setBackgroundMusicVolume(volume); }
void ZVSoundMgr::SetEffectVoice(float volume) { audio().setEffectsVolume(volume); }

void ZVSoundMgr::SetSoundOn(bool on) {
  if (on == soundOn_) return;
  soundOn_ = on;
  if (on) {
    PlayMusicMainMenu();
  } else {
    audio().stopAllEffects();
    audio().stopBackgroundMusic(true);
  }
}

void ZVSoundMgr::StopMusic() { audio().stopBackgroundMusic(false); }
void ZVSoundMgr::PauseMusic() { audio().pauseBackgroundMusic(); }
void ZVSoundMgr::ResumeMusic() { audio().resumeBackgroundMusic(); }
void ZVSoundMgr::stopAllEffect() { audio().stopAllEffects(); }

void ZVSoundMgr::resetAllVarible() {
  countDownStarted_ = false;
  fireLoopHandle_ = 0;
  stopAllEffect();
  StopMusic();
}

bool ZVSoundMgr::effectsAudible() const { return audio().getEffectsVolume() > 0; }

void ZVSoundMgr::playEffect(const char* file) {
  if (effectsAudible()) audio().playEffect(file, false);
}

void ZVSoundMgr::PlayEffectClickBtn() { playEffect("Sound_Click.mp3"); }
void ZVSoundMgr::PlayEffectBuyItem() { playEffect("Sound_Buyitem.mp3"); }

void ZVSoundMgr::PlayEffectRemoveDiamond(int chain) {
  if (chain < 1 || chain > 7) return;
  playEffect(("Sound_" + std::to_string(chain) + "Eliminate.mp3").c_str());
}

void ZVSoundMgr::PlayEffectArrangeDiamond() { playEffect("Sound_GemGenrate.mp3"); }
void ZVSoundMgr::PlayEffectUseItemBomb() { playEffect("Sound_MagicBomb.mp3"); }
void ZVSoundMgr::PlayEffectUseItemManyDiamond1() { playEffect("Sound_MagicSpread1.mp3"); }
void ZVSoundMgr::PlayEffectUseItemManyDiamond2() { playEffect("Sound_MagicSpread2.mp3"); }
void ZVSoundMgr::PlayEffectUseItemAddCDTime() { playEffect("Sound_TimeMachine.mp3"); }
void ZVSoundMgr::PlayEffectUseItemBlackHole1() { playEffect("Sound_BlackHole1.mp3"); }
void ZVSoundMgr::PlayEffectUseItemBlackHole2() { playEffect("Sound_BlackHole2.mp3"); }
void ZVSoundMgr::PlayEffectUseItemArrangeDiamond() { playEffect("Sound_Crystal.mp3"); }
void ZVSoundMgr::PlayEffectSuperModeRemoveDiamond() { playEffect("Sound_SupermodeEliminate.mp3"); }
void ZVSoundMgr::PlayEffectNewTopRecord() { playEffect("Sound_GameEndNewScore.mp3"); }
void ZVSoundMgr::PlayEffectAddScore() { playEffect("Sound_GameEndCount.mp3"); }
void ZVSoundMgr::PlayEffectAddExp() { playEffect("Sound_GameEndExp.mp3"); }
void ZVSoundMgr::PlayEffectUpgradeLevel() { playEffect("Sound_GameEndLvup.mp3"); }
void ZVSoundMgr::PlayEffectAddHeart() { playEffect("Sound_GetLife.mp3"); }
void ZVSoundMgr::PlayEffectNetGetReward() { playEffect("Sound_GetBonus.mp3"); }
void ZVSoundMgr::PlayVoiceReady() { playEffect("Voice_Ready.mp3"); }
void ZVSoundMgr::PlayVoiceGo() { playEffect("Voice_Go.mp3"); }
void ZVSoundMgr::PlayVoiceEndBomb() { playEffect("Sound_YanhuaNew.mp3"); }

void ZVSoundMgr::PlayEffectFireLoop() {
  if (effectsAudible()) fireLoopHandle_ = audio().playEffect("Sound_SupermodeEffect.mp3", true);
}

void ZVSoundMgr::StopEffectFireLoop() {
  audio().stopEffect(fireLoopHandle_);
  fireLoopHandle_ = 0;
}

void ZVSoundMgr::PauseEffectFireLoop() {
  if (fireLoopHandle_ != 0) audio().pauseEffect(fireLoopHandle_);
}

void ZVSoundMgr::ResumeEffectFireLoop() {
  if (fireLoopHandle_ != 0) audio().resumeEffect(fireLoopHandle_);
}

void ZVSoundMgr::PlayEffectTimeCountDown() {
  if (!effectsAudible()) return;
  StopMusic();
  audio().playBackgroundMusic("Sound_GameTimer.mp3", false);
  countDownStarted_ = true;
}

void ZVSoundMgr::PauseEffectTimeCountDown() {
  if (countDownStarted_) PauseMusic();
}

void ZVSoundMgr::ResumeEffectTimeCountDown(float) {
  if (countDownStarted_) ResumeMusic();
}
