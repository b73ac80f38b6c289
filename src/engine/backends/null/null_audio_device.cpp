/*
 * Logs each request as a line of text, in call order, and updates just enough state for the
 * getters to answer. Paths are never opened, so any path counts as playable.
 */
#include "engine/backends/null/null_audio_device.h"

#include <algorithm>

namespace engine {

void NullAudioDevice::preloadEffect(const std::string& path) {
  calls_.push_back("preloadEffect " + path);
}
void NullAudioDevice::unloadEffect(const std::string& path) {
  calls_.push_back("unloadEffect " + path);
}

EffectId NullAudioDevice::playEffect(const std::string& path, bool loop) {
  calls_.push_back("playEffect " + path + " loop=" + (loop ? "1" : "0"));
  // The id stored and the id returned are the same; the counter moves on only afterwards, giving
  // 1, then 2.
  playing_.insert(nextId_);
  return nextId_++;
}

// Pausing is only logged, so a paused effect still counts among the playing ones.
void NullAudioDevice::pauseEffect(EffectId id) {
  calls_.push_back("pauseEffect " + std::to_string(id));
}
void NullAudioDevice::resumeEffect(EffectId id) {
  calls_.push_back("resumeEffect " + std::to_string(id));
}

void NullAudioDevice::stopEffect(EffectId id) {
  calls_.push_back("stopEffect " + std::to_string(id));
  // Erasing an id that is not in the set does nothing, but the call is still logged.
  playing_.erase(id);
}

void NullAudioDevice::pauseAllEffects() { calls_.push_back("pauseAllEffects"); }
void NullAudioDevice::resumeAllEffects() { calls_.push_back("resumeAllEffects"); }

void NullAudioDevice::stopAllEffects() {
  calls_.push_back("stopAllEffects");
  // nextId_ is not reset, so later effects do not reuse the ids of stopped ones.
  playing_.clear();
}

void NullAudioDevice::setEffectsVolume(float volume) {
  // Clamped before logging, so the line shows the value in force: 2 is logged as 1.000000.
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  calls_.push_back("setEffectsVolume " + std::to_string(effectsVolume_));
}

void NullAudioDevice::playBackgroundMusic(const std::string& path, bool loop) {
  calls_.push_back("playBackgroundMusic " + path + " loop=" + (loop ? "1" : "0"));
  musicPlaying_ = true;
}

void NullAudioDevice::pauseBackgroundMusic() {
  calls_.push_back("pauseBackgroundMusic");
  // Pause and stop clear the same flag, so only the log tells them apart.
  musicPlaying_ = false;
}

void NullAudioDevice::resumeBackgroundMusic() {
  calls_.push_back("resumeBackgroundMusic");
  musicPlaying_ = true;
}

void NullAudioDevice::stopBackgroundMusic(bool releaseData) {
  calls_.push_back(std::string("stopBackgroundMusic release=") + (releaseData ? "1" : "0"));
  musicPlaying_ = false;
}

void NullAudioDevice::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  calls_.push_back("setBackgroundMusicVolume " + std::to_string(musicVolume_));
}

}  // namespace engine
