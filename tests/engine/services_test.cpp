/*
 * Checks the engine's services through what they leave behind: calls recorded by the fixture's
 * audio backend, lines collected in diagnostics_, and values read back from a store. Services are
 * reached through instance(), so a test sets up files and paths first and then calls them. Sound
 * names are resolved against files in the temporary folder, and settings are made to reload by
 * switching the writable path away and back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio_engine.h"
#include "engine/message_box.h"
#include "engine/user_default.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
using ServicesTest = EngineTest;

// The device must see full paths and the calls in exactly this order. The list is compared whole,
// so the playing and volume queries must add no entry to it.
TEST_F(ServicesTest, AudioEngineResolvesNamesAndDrivesTheDevice) {
  writeFile("Sound_Click.mp3", "x");
  writeFile("bgm.mp3", "x");
  AudioEngine& audio = AudioEngine::instance();
  const std::string click = tempDir() + "/Sound_Click.mp3";
  const EffectId id = audio.playEffect("Sound_Click.mp3", true);
  EXPECT_NE(id, 0u);
  audio.pauseEffect(id);
  audio.stopEffect(id);
  // Volume is limited before it reaches the device: 1.5 is stored and passed on as 1.0.
  audio.setEffectsVolume(1.5f);
  audio.playBackgroundMusic("bgm.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
  const std::vector<std::string> expected{"playEffect " + click + " loop=1",
                                          "pauseEffect " + std::to_string(id),
                                          "stopEffect " + std::to_string(id),
                                          "setEffectsVolume 1.000000",
                                          "playBackgroundMusic " + tempDir() + "/bgm.mp3 loop=1",
                                          "stopBackgroundMusic release=1"};
  EXPECT_EQ(backend().audio.calls(), expected);
}

// Id 0 means no effect was started, and the device is not called for it.
TEST_F(ServicesTest, AMissingSoundPlaysNothingAndSaysSo) {
  tempDir();
  EXPECT_EQ(AudioEngine::instance().playEffect("Sound_None.mp3"), 0u);
  EXPECT_TRUE(backend().audio.calls().empty());
  // Stops the test here if the list is empty, because the next line indexes it.
  ASSERT_EQ(diagnostics_.size(), 1u);
  EXPECT_NE(diagnostics_[0].find("Sound_None.mp3"), std::string::npos);
}

TEST_F(ServicesTest, ASoundIsLookedUpOnceWhileTheSearchPathsStay) {
  writeFile("Sound_Pop.mp3", "x");
  AudioEngine& audio = AudioEngine::instance();
  EXPECT_NE(audio.playEffect("Sound_Pop.mp3"), 0u);
  // Gone from the disk: the path found before is used without walking the folders again.
  std::filesystem::remove(tempDir() + "/Sound_Pop.mp3");
  EXPECT_NE(audio.playEffect("Sound_Pop.mp3"), 0u);
  ASSERT_EQ(backend().audio.calls().size(), 2u);
  EXPECT_EQ(backend().audio.calls()[1], "playEffect " + tempDir() + "/Sound_Pop.mp3 loop=0");
  EXPECT_TRUE(diagnostics_.empty());
  // Other search paths: the name is looked up again, and now it is missing.
  std::filesystem::create_directories(tempDir() + "/other");
  // Changing the search paths must drop remembered results; otherwise the old path would still be
  // played.
  FileUtils::instance().setSearchPaths({tempDir() + "/other"});
  EXPECT_EQ(audio.playEffect("Sound_Pop.mp3"), 0u);
  ASSERT_EQ(diagnostics_.size(), 1u);
  EXPECT_NE(diagnostics_[0].find("Sound_Pop.mp3"), std::string::npos);
}

// Each switch of the writable path is followed by a read, so the values seen after switching back
// have to come from the file.
TEST_F(ServicesTest, UserDefaultsPersistAcrossReloadsAndSurviveABrokenFile) {
  FileUtils::instance().setWritablePath(tempDir());
  UserDefault& store = UserDefault::instance();
  store.setIntegerForKey("volume", 7);
  // The quotes, angle brackets and ampersand are special in XML and the name is not ASCII, so this
  // fails if escaping or encoding is lost on the way.
  store.setStringForKey("name", "玩家 <&\"'>");
  store.setBoolForKey("notice", true);
  // Needs ten significant digits; printing with the usual six would bring back 1234570.
  store.setDoubleForKey("time", 1234567.125);
  // Point at another (empty) folder and back: the values come from the file, not memory.
  std::filesystem::create_directories(tempDir() + "/other");
  FileUtils::instance().setWritablePath(tempDir() + "/other");
  EXPECT_EQ(store.getIntegerForKey("volume", -1), -1);
  FileUtils::instance().setWritablePath(tempDir());
  EXPECT_EQ(store.getIntegerForKey("volume"), 7);
  EXPECT_EQ(store.getStringForKey("name"), "玩家 <&\"'>");
  EXPECT_TRUE(store.getBoolForKey("notice"));
  EXPECT_DOUBLE_EQ(store.getDoubleForKey("time"), 1234567.125);
  EXPECT_EQ(store.getIntegerForKey("absent", -3), -3);

  // An entry cut off in the middle of a tag, replacing the file that held volume 7.
  writeFile("UserDefault.xml", "<userDefaultRoot><entry key=");
  FileUtils::instance().setWritablePath(tempDir() + "/other");
  // The result is dropped; the read is there to move the store to the other folder, so that coming
  // back loads the broken file.
  store.getIntegerForKey("volume");
  FileUtils::instance().setWritablePath(tempDir());
  // Cleared so that the count below covers the broken file alone. The read then yields the
  // caller's default 5, not the earlier 7.
  diagnostics_.clear();
  EXPECT_EQ(store.getIntegerForKey("volume", 5), 5);
  EXPECT_EQ(diagnostics_.size(), 1u);
}

TEST_F(ServicesTest, MessageBoxGoesToTheInstalledHandler) {
  std::string shown;
  MessageBoxHandler previous = setMessageBoxHandler(
      [&](const std::string& m, const std::string& t) { shown = t + "|" + m; });
  messageBox("网络连接失败", "提示");
  // The handler captures a local by reference, so the previous one must be put back before this
  // test returns.
  setMessageBoxHandler(previous);
  EXPECT_EQ(shown, "提示|网络连接失败");
}
}  // namespace
