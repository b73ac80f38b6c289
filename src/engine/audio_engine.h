#pragma once
// The game's sound interface: short effects (each play returns an id) and one background-
// music channel, over the installed AudioDevice. Names are looked up through FileUtils; a
// missing file prints one diagnostic line and plays nothing (id 0). Without a device every
// call is silently a no-op. Volumes are 0..1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio_device.h"

namespace engine {

class AudioEngine {
 public:
  static AudioEngine& instance();

  void preloadEffect(std::string_view name);
  void unloadEffect(std::string_view name);
  EffectId playEffect(std::string_view name, bool loop = false);
  void pauseEffect(EffectId id);
  void resumeEffect(EffectId id);
  void stopEffect(EffectId id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const;

  void preloadBackgroundMusic(std::string_view name);
  void playBackgroundMusic(std::string_view name, bool loop = true);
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
  // The returned reference stays valid until the search paths change.
  const std::string& resolve(std::string_view name, bool report = true);
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> paths_;
  // The search paths' version `paths_` were found under; the first look-up always fills it.
  std::optional<uint64_t> pathsFrom_;
};

}  // namespace engine
