/*
 * Plays effects on a fixed set of mixer channels and one music track through SDL_mixer. Until open
 * succeeds, playback calls do nothing and volumes are only remembered. Effects are loaded once per
 * path into chunks_; playEffect hands out an id and writes it in channelOwner_, and later calls
 * find the channel through that id.
 */
#include "engine/backends/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/diagnostics.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;

// Maps 0..1 onto the mixer's range, so 0.5 becomes 64 of 128.
int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  // A failed open has already undone its own set-up, so there is nothing to release.
  if (!open_) return;
  // Playback stops before chunks and music are freed, and the mixer closes only after that.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    diagnostic(std::string("audio: no sound output, playing silently: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    diagnostic(std::string("audio: no sound output, playing silently: ") + Mix_GetError());
    // Undoes the steps above, so that open can be called again later.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  // Zero marks a channel that no effect has used yet.
  channelOwner_.assign(kChannels, 0);
  // Applies volumes set before the device was open. Channel -1 means all, so the channels must be
  // allocated first.
  Mix_Volume(-1, mixerVolume(effectsVolume_));
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  return true;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  // Through SDL's file streams, as every resource: on a phone a relative path is an asset.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (chunk == nullptr) diagnostic("audio: cannot load " + path + ": " + Mix_GetError());
  // A failed load is stored as null as well, so a bad file is reported once and not retried until
  // unloadEffect forgets it.
  chunks_[path] = chunk;
  return chunk;
}

void SdlAudioDevice::preloadEffect(const std::string& path) {
  if (open_) chunkFor(path);
}

void SdlAudioDevice::unloadEffect(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  if (it->second != nullptr) {
    // A chunk must not be freed while a channel still mixes it.
    for (int channel = 0; channel < kChannels; ++channel) {
      if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(it->second);
  }
  chunks_.erase(it);
}

EffectId SdlAudioDevice::playEffect(const std::string& path, bool loop) {
  if (!open_) return 0;
  Mix_Chunk* chunk = chunkFor(path);
  if (chunk == nullptr) return 0;
  // Channel -1 asks for any free one. The last argument counts repeats: -1 loops for ever, 0 plays
  // once.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: the effect is dropped
  const EffectId id = nextEffect_++;
  // Zero is skipped on wrap-around because it means "no effect" to callers and in channelOwner_.
  if (nextEffect_ == 0) nextEffect_ = 1;
  // Overwriting the former owner makes its id stale, so an old id cannot control the new sound.
  channelOwner_[channel] = id;
  return id;
}

int SdlAudioDevice::channelOf(EffectId id) const {
  if (id == 0) return -1;
  for (int channel = 0; channel < static_cast<int>(channelOwner_.size()); ++channel) {
    // The owner stays noted after its sound ends, so the mixer is asked too. A paused channel
    // still counts as playing, which lets resumeEffect find it.
    if (channelOwner_[channel] == id) return Mix_Playing(channel) ? channel : -1;
  }
  return -1;
}

void SdlAudioDevice::pauseEffect(EffectId id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Pause(channel);
}

void SdlAudioDevice::resumeEffect(EffectId id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_Resume(channel);
}

void SdlAudioDevice::stopEffect(EffectId id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioDevice::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void SdlAudioDevice::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void SdlAudioDevice::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudioDevice::setEffectsVolume(float volume) {
  // Stored even while closed, for open to apply.
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

void SdlAudioDevice::playBackgroundMusic(const std::string& path, bool loop) {
  if (!open_) return;
  // Asking for the loaded path again skips the load and starts the track from its beginning.
  if (music_ == nullptr || musicPath_ != path) {
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    musicPath_ = music_ != nullptr ? path : std::string();
    if (music_ == nullptr) {
      diagnostic("audio: cannot load music " + path + ": " + Mix_GetError());
      return;
    }
  }
  // Music counts plays, not repeats, so once is 1 here where effects use 0.
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioDevice::pauseBackgroundMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlAudioDevice::resumeBackgroundMusic() {
  if (open_) Mix_ResumeMusic();
}

void SdlAudioDevice::stopBackgroundMusic(bool releaseData) {
  if (!open_) return;
  Mix_HaltMusic();
  // Without releaseData the track stays loaded, and playing the same path again needs no file
  // access.
  if (releaseData && music_ != nullptr) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
  }
}

bool SdlAudioDevice::isBackgroundMusicPlaying() const {
  // The mixer reports paused music as playing, hence the second test.
  return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioDevice::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

}  // namespace engine::sdl
