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

AudioDevice* AudioEngine::device() const { return Director::instance().getBackend().audio; }

std::string AudioEngine::resolve(const std::string& name, bool report) {
  const FileUtils& files = FileUtils::instance();
  if (files.getSearchPaths() != pathsFrom_) {
    paths_.clear();
    pathsFrom_ = files.getSearchPaths();
  }
  if (auto it = paths_.find(name); it != paths_.end()) return it->second;
  std::string path = files.fullPathForFilename(name);
  if (path.empty()) {
    if (report) diagnostic("sound '" + name + "': file not found");
    return path;
  }
  paths_.emplace(name, path);
  return path;
}

void AudioEngine::preloadEffect(const std::string& name) {
  if (AudioDevice* d = device())
    if (std::string path = resolve(name); !path.empty()) d->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& name) {
  if (AudioDevice* d = device())
    if (std::string path = resolve(name, false); !path.empty()) d->unloadEffect(path);
}

EffectId AudioEngine::playEffect(const std::string& name, bool loop) {
  AudioDevice* d = device();
  if (!d) return 0;
  const std::string path = resolve(name);
  return path.empty() ? 0 : d->playEffect(path, loop);
}

void AudioEngine::pauseEffect(EffectId id) {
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
  if (AudioDevice* d = device()) d->setEffectsVolume(std::clamp(volume, 0.0f, 1.0f));
}
float AudioEngine::getEffectsVolume() const {
  AudioDevice* d = device();
  return d ? d->effectsVolume() : 0;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) { resolve(name); }

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
  AudioDevice* d = device();
  if (!d) return;
  if (const std::string path = resolve(name); !path.empty()) d->playBackgroundMusic(path, loop);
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
