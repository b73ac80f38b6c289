/*
 * Turns sound names into full paths and forwards each request to the audio device. Names pass
 * through resolve, which keeps found paths until the search paths change. Volumes and playing
 * state live in the device, so the path cache is the only state here.
 */
#include "engine/audio_engine.h"

#include <algorithm>

#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"

namespace engine {

AudioEngine& AudioEngine::instance() {
  static AudioEngine engine;
  return engine;
}

// Asked of the director on each call rather than stored, so a newly installed backend is used from
// the next call on.
AudioDevice* AudioEngine::device() const { return Director::instance().getBackend().audio; }

const std::string& AudioEngine::resolve(std::string_view name, bool report) {
  // Static, so the reference returned for a missing file outlives the call.
  static const std::string kNotFound;
  const FileUtils& files = FileUtils::instance();
  // An empty optional equals no version, so the first call enters here too. Clearing the map ends
  // the life of references returned earlier.
  if (pathsFrom_ != files.searchPathsVersion()) {
    paths_.clear();
    pathsFrom_ = files.searchPathsVersion();
  }
  if (auto it = paths_.find(name); it != paths_.end()) return it->second;
  std::string path = files.fullPathForFilename(std::string(name));
  if (path.empty()) {
    if (report) diagnostic("sound '" + std::string(name) + "': file not found");
    // Misses are not stored, so a file that appears later can be found, and each failed attempt
    // searches again.
    return kNotFound;
  }
  // Map nodes do not move on a rehash, so references handed out earlier survive later insertions.
  return paths_.emplace(std::string(name), std::move(path)).first->second;
}

void AudioEngine::preloadEffect(std::string_view name) {
  if (AudioDevice* d = device())
    if (const std::string& path = resolve(name); !path.empty()) d->preloadEffect(path);
}

void AudioEngine::unloadEffect(std::string_view name) {
  // No report here: a sound without a file has nothing to unload.
  if (AudioDevice* d = device())
    if (const std::string& path = resolve(name, false); !path.empty()) d->unloadEffect(path);
}

EffectId AudioEngine::playEffect(std::string_view name, bool loop) {
  AudioDevice* d = device();
  if (!d) return 0;
  const std::string& path = resolve(name);
  return path.empty() ? 0 : d->playEffect(path, loop);
}

void AudioEngine::pauseEffect(EffectId id) {
  // An id of 0 marks a failed play, so callers may pass on playEffect's result without checking
  // it.
  if (AudioDevice* d = device(); d && id) d->pauseEffect(id);
}
void AudioEngine::resumeEffect(EffectId id) {
  if (AudioDevice* d = device(); d && id) d->resumeEffect(id);
}
void AudioEngine::stopEffect(EffectId id) {
  if (AudioDevice* d = device(); d && id) d->stopEffect(id);
}
void AudioEngine::pauseAllEffects() {
  if (AudioDevice* d = device()) d->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
  if (AudioDevice* d = device()) d->resumeAllEffects();
}
void AudioEngine::stopAllEffects() {
  if (AudioDevice* d = device()) d->stopAllEffects();
}
void AudioEngine::setEffectsVolume(float volume) {
  // Out-of-range volumes are pulled to the nearest limit before the device sees them: 1.5 becomes
  // 1.
  if (AudioDevice* d = device()) d->setEffectsVolume(std::clamp(volume, 0.0f, 1.0f));
}
float AudioEngine::getEffectsVolume() const {
  AudioDevice* d = device();
  return d ? d->effectsVolume() : 0;
}

// Loads no music: it only fills the path cache and reports a missing file early, and it does so
// even without a device.
void AudioEngine::preloadBackgroundMusic(std::string_view name) { resolve(name); }

void AudioEngine::playBackgroundMusic(std::string_view name, bool loop) {
  AudioDevice* d = device();
  if (!d) return;
  if (const std::string& path = resolve(name); !path.empty()) d->playBackgroundMusic(path, loop);
}

void AudioEngine::pauseBackgroundMusic() {
  if (AudioDevice* d = device()) d->pauseBackgroundMusic();
}
void AudioEngine::resumeBackgroundMusic() {
  if (AudioDevice* d = device()) d->resumeBackgroundMusic();
}
void AudioEngine::stopBackgroundMusic(bool releaseData) {
  if (AudioDevice* d = device()) d->stopBackgroundMusic(releaseData);
}
bool AudioEngine::isBackgroundMusicPlaying() const {
  AudioDevice* d = device();
  return d && d->isBackgroundMusicPlaying();
}
void AudioEngine::setBackgroundMusicVolume(float volume) {
  if (AudioDevice* d = device()) d->setBackgroundMusicVolume(std::clamp(volume, 0.0f, 1.0f));
}
float AudioEngine::getBackgroundMusicVolume() const {
  AudioDevice* d = device();
  return d ? d->backgroundMusicVolume() : 0;
}

}  // namespace engine
