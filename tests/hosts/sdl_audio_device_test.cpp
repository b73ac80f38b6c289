#include "engine/backends/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/diagnostics.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// A one-second 16-bit mono tone as a WAV file; false if the file could not be written whole.
bool writeTone(const fs::path& path, float hertz) {
  const int rate = 8000;
  std::vector<int16_t> samples(rate);
  for (int i = 0; i < rate; ++i)
    samples[i] = static_cast<int16_t>(8000 * std::sin(i * hertz * 6.2831853f / rate));
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  out.close();
  return !out.fail();
}

// Keeps SDL_mixer's audio thread out of its callback while alive, so nothing advances. That
// thread runs at a higher priority than the test: on a loaded machine a one-shot tone could
// otherwise play to its end between starting it and asking whether it plays. The device lock
// is recursive, so the audio device's own calls still go through on this thread.
class MixerHeld {
 public:
  MixerHeld() : device_(openOutputDevice()) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~MixerHeld() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  MixerHeld(const MixerHeld&) = delete;
  MixerHeld& operator=(const MixerHeld&) = delete;
  bool holds() const { return device_ != 0; }

 private:
  // SDL_mixer keeps its device id to itself; it is the only output open in this process.
  static SDL_AudioDeviceID openOutputDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
      if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    }
    return 0;
  }

  SDL_AudioDeviceID device_;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver mixes without a sound card, so the real SDL_mixer paths run.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // One folder per process: ctest runs these tests side by side.
    dir_ = fs::temp_directory_path() / ("lumerath_audio_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    ASSERT_TRUE(writeTone(dir_ / "a.wav", 440)) << dir_;
    ASSERT_TRUE(writeTone(dir_ / "b.wav", 660)) << dir_;
    previous_ = setDiagnosticSink([this](const std::string& l) { said_.push_back(l); });
    ASSERT_TRUE(audio_.open()) << joined(said_);
  }
  void TearDown() override {
    setDiagnosticSink(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
  std::vector<std::string> said_;
  DiagnosticSink previous_;
  SdlAudioDevice audio_;
};

TEST_F(SdlAudio, EffectIdsStayWithTheirEffectWhenChannelsAreReused) {
  const EffectId first = audio_.playEffect(path("a.wav"), true);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(audio_.isEffectPlaying(first));
  audio_.stopEffect(first);
  EXPECT_FALSE(audio_.isEffectPlaying(first));
  // The freed channel takes the next effect; the old id must not reach it.
  const EffectId second = audio_.playEffect(path("b.wav"), true);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  audio_.stopEffect(first);
  audio_.pauseEffect(first);
  EXPECT_TRUE(audio_.isEffectPlaying(second));
  audio_.pauseEffect(second);
  EXPECT_TRUE(audio_.isEffectPlaying(second)) << "a paused effect is still there";
  audio_.resumeEffect(second);
  audio_.stopAllEffects();
  EXPECT_FALSE(audio_.isEffectPlaying(second));
}

TEST_F(SdlAudio, UnloadingAPlayingEffectStopsItFirst) {
  const EffectId id = audio_.playEffect(path("a.wav"), true);
  ASSERT_TRUE(audio_.isEffectPlaying(id));
  audio_.unloadEffect(path("a.wav"));
  EXPECT_FALSE(audio_.isEffectPlaying(id));
  EXPECT_NE(audio_.playEffect(path("a.wav"), false), 0u) << "loads again after unloading";
}

TEST_F(SdlAudio, MissingFilesAreReportedOnceAndPlayNothing) {
  EXPECT_EQ(audio_.playEffect(path("missing.wav"), false), 0u);
  EXPECT_EQ(audio_.playEffect(path("missing.wav"), false), 0u);
  audio_.playBackgroundMusic(path("missing.mp3"), true);
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  ASSERT_EQ(said_.size(), 2u);
  EXPECT_NE(said_[0].find("missing.wav"), std::string::npos);
  EXPECT_NE(said_[1].find("missing.mp3"), std::string::npos);
}

TEST_F(SdlAudio, MusicPausesResumesAndStops) {
  audio_.playBackgroundMusic(path("a.wav"), true);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  audio_.pauseBackgroundMusic();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  audio_.resumeBackgroundMusic();
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  audio_.stopBackgroundMusic(false);
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  audio_.playBackgroundMusic(path("a.wav"), true);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  audio_.stopBackgroundMusic(true);
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  const MixerHeld held;  // b.wav plays once: it must not end before it is looked at
  ASSERT_TRUE(held.holds());
  audio_.playBackgroundMusic(path("b.wav"), false);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying()) << joined(said_);
}

TEST(SdlAudioClosed, ASilentDeviceKeepsItsVolumesAndPlaysNothing) {
  SdlAudioDevice audio;  // never opened, as in a run without sound
  audio.setEffectsVolume(0.25f);
  audio.setBackgroundMusicVolume(3.0f);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.25f);
  EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
  audio.setEffectsVolume(-1);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
  EXPECT_EQ(audio.playEffect("/no/file.wav", true), 0u);
  audio.playBackgroundMusic("/no/file.mp3", true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.stopAllEffects();
  audio.stopBackgroundMusic(true);
}

}  // namespace
}  // namespace engine::sdl
