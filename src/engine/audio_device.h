#pragma once
// Sound output: short effects on many channels and one background-music channel.
// Implemented by backends (SDL_mixer, and a recording null device for tests).

#include <string>

namespace engine {

// Identifies one playing effect; 0 means the effect could not be played.
using EffectId = unsigned int;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // `path` is a full path to a sound file.
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  virtual EffectId playEffect(const std::string& path, bool loop) = 0;
  virtual void pauseEffect(EffectId id) = 0;
  virtual void resumeEffect(EffectId id) = 0;
  virtual void stopEffect(EffectId id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;  // 0..1
  virtual float effectsVolume() const = 0;

  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  // With `releaseData` the decoded music is dropped too, not only silenced.
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
  virtual float backgroundMusicVolume() const = 0;
};

}  // namespace engine
