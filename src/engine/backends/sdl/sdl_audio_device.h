#pragma once
// AudioDevice on SDL_mixer: effects on mixing channels, one streamed music track.
// open() may fail (no sound card, headless run); the device then stays silent, answers
// every call harmlessly and keeps the volumes it is given.

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_device.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the sound output; false (with one diagnostic line) leaves the device silent.
  bool open();
  bool isOpen() const { return open_; }
  // Whether the effect `id` still plays (paused counts as playing).
  bool isEffectPlaying(EffectId id) const { return channelOf(id) >= 0; }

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
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  float backgroundMusicVolume() const override { return musicVolume_; }

 private:
  Mix_Chunk* chunkFor(const std::string& path);
  // The channel `id` still plays on, or -1 once the channel went to a newer effect.
  int channelOf(EffectId id) const;

  bool open_ = false;
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file failed once
  std::vector<EffectId> channelOwner_;                  // effect that last started on each channel
  EffectId nextEffect_ = 1;
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
};

}  // namespace engine::sdl
