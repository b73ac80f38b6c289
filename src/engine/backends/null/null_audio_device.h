#pragma once
// Plays nothing and records every call as a line ("playEffect a.mp3 loop=0"), so tests can
// check what the game asked for. Effect ids count up from 1.

#include <set>
#include <string>
#include <vector>

#include "engine/audio_device.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  EffectId playEffect(const std::string& path, bool loop) override;
  void pauseEffect(EffectId id) override;
  void resumeEffect(EffectId id) override;
  void stopEffect(EffectId id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return effectsVolume_; }

  void playBackgroundMusic(const std::string& path, bool loop) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void stopBackgroundMusic(bool releaseData) override;
  bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
  void setBackgroundMusicVolume(float volume) override;
  float backgroundMusicVolume() const override { return musicVolume_; }

  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Effects started and not stopped.
  const std::set<EffectId>& playingEffects() const { return playing_; }

 private:
  std::vector<std::string> calls_;
  std::set<EffectId> playing_;
  EffectId nextId_ = 1;
  float effectsVolume_ = 1, musicVolume_ = 1;
  bool musicPlaying_ = false;
};

}  // namespace engine
