#pragma once
// The game's sound interface: short effects (each play returns an id) and one background-
// music channel, over the installed AudioDevice. Names are looked up through FileUtils; a
// missing file prints one diagnostic line and plays nothing (id 0). Without a device every
// call is silently a no-op. Volumes are 0..1.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_device.h"

namespace engine {

class AudioEngine {
 public:
  static AudioEngine& instance();

  void preloadEffect(const std::string& name);
  void unloadEffect(const std::string& name);
  EffectId playEffect(const std::string& name, bool loop = false);
  void pauseEffect(EffectId id);
  void resumeEffect(EffectId id);
  void stopEffect(EffectId id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const;

  void preloadBackgroundMusic(const std::string& name);
  void playBackgroundMusic(const std::string& name, bool loop = true);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // With `releaseData` the music's data is dropped too.
  void stopBackgroundMusic(bool releaseData = false);
  bool isBackgroundMusicPlaying() const;
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const;

 private:
  AudioEngine() = default;
  AudioDevice* device() const;
  // Full path of a sound, or empty (with a diagnostic when `report`) when it does not exist.
  // Found paths are kept while the search paths stay the same: sounds are files of the app
  // that do not move, and every removal plays one, so a tap does not walk the file system.
  std::string resolve(const std::string& name, bool report = true);
  std::unordered_map<std::string, std::string> paths_;
  std::vector<std::string> pathsFrom_;  // the search paths `paths_` were found in
};

}  // namespace engine
