#pragma once
// The one place the game plays sounds. Every effect plays once and only while the audio
// engine's effects volume is above 0. The super-mode fire loop keeps its handle; the round's
// ten-second countdown plays on the background-music channel. Main thread only.

#include "logic/game_status.h"

class ZVSoundMgr {
 public:
  // The one sound manager, created on first use; ReleaseSoundMgr() deletes it.
  static ZVSoundMgr* ShareMgr();
  static void ReleaseSoundMgr();

  // Keeps the shared status (not owned) and copies it.
  void InitSoundMgr(const GameStatus* status);
  void SoundMgrLoop(float dt) {}
  void PlayMusicMainMenu() {}

  void SetMusicVoice(float volume);
  void SetEffectVoice(float volume);
  // Off stops every effect and the music (releasing it); on starts the menu music.
  void SetSoundOn(bool on);
  bool isSoundOn() const { return soundOn_; }
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  void stopAllEffect();
  // Clears the countdown and fire-loop state and stops every sound.
  void resetAllVarible();

  // Finds (and, with a device, loads) every sound a round plays, so that no tick of the round
  // waits for the file system or a decoder the first time it plays one.
  void PreloadRoundSounds();

  void PlayEffectClickBtn();
  void PlayEffectBuyItem();
  // "Sound_<chain>Eliminate.mp3" for chains 1 to 7; silent otherwise.
  void PlayEffectRemoveDiamond(int chain);
  void PlayEffectArrangeDiamond();
  void PlayEffectUseItemBomb();
  void PlayEffectUseItemManyDiamond1();
  void PlayEffectUseItemManyDiamond2();
  void PlayEffectUseItemAddCDTime();
  void PlayEffectUseItemBlackHole1();
  void PlayEffectUseItemBlackHole2();
  void PlayEffectUseItemArrangeDiamond();
  void PlayEffectSuperModeRemoveDiamond();
  void PlayEffectNewTopRecord();
  void PlayEffectAddScore();
  void PlayEffectAddExp();
  void PlayEffectUpgradeLevel();
  void PlayEffectAddHeart();
  void PlayEffectNetGetReward();
  void PlayVoiceReady();
  void PlayVoiceGo();
  void PlayVoiceEndBomb();

  // The looping super-mode sound.
  void PlayEffectFireLoop();
  void StopEffectFireLoop();
  void PauseEffectFireLoop();
  void ResumeEffectFireLoop();

  // The round's last-ten-seconds countdown on the music channel.
  void PlayEffectTimeCountDown();
  void PauseEffectTimeCountDown();
  void ResumeEffectTimeCountDown(float unused = 0);
  void ResetEffectTimeCountDownVarible() { countDownStarted_ = false; }

  int getFireLoopHandle() const { return fireLoopHandle_; }
  bool isCountDownStarted() const { return countDownStarted_; }

 private:
  void playEffect(const char* file);
  bool effectsAudible() const;

  const GameStatus* status_ = nullptr;
  GameStatus ownStatus_;
  bool soundOn_ = true;
  int fireLoopHandle_ = 0;
  bool countDownStarted_ = false;
};
