/*
 * Checks how readPhoneArguments turns the argument list given to the phone's library into
 * PhoneArguments. No arguments must succeed and leave the defaults, a full test command line must
 * fill the fields, and a bad argument must return false with an error text. The read helper puts
 * the library's name first, where a program name would be.
 */
#include "phone_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads `args` as SDL's activity hands them over, after the library's name.
bool read(const std::vector<std::string>& args, PhoneArguments& out, std::string& error) {
  std::vector<const char*> argv{"liblumerath.so"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return readPhoneArguments(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(PhoneArguments, APlayersPhoneGivesNoneAndGetsTheDefaults) {
  PhoneArguments a;
  std::string error;
  ASSERT_TRUE(read({}, a, error)) << error;
  EXPECT_FALSE(a.headless);
  EXPECT_FALSE(a.autoplay);
  EXPECT_TRUE(a.resources.empty()) << "the APK's assets";
  EXPECT_TRUE(a.writable.empty()) << "the app's internal storage";
  EXPECT_TRUE(a.screenshots.empty());
  EXPECT_FALSE(a.seed.has_value());
  // 0 can stand for no server given, because an address with port 0 is refused.
  EXPECT_EQ(a.serverPort, 0);
  EXPECT_EQ(a.width, 640);
  EXPECT_EQ(a.height, 960);
}

TEST(PhoneArguments, ATestsHeadlessAutoplayIsUnderstood) {
  PhoneArguments a;
  std::string error;
  ASSERT_TRUE(read({"--headless", "--autoplay",     "--resources", "/r/assets",      "--writable",
                    "/w",         "--screenshots",  "/shots",      "--screenshot",   "/last.png",
                    "--server",   "127.0.0.1:9102", "--http",      "localhost:8180", "--seed",
                    "7",          "--frames",       "300",         "--size",         "320x480"},
                   a, error))
      << error;
  EXPECT_TRUE(a.headless);
  EXPECT_TRUE(a.autoplay);
  EXPECT_EQ(a.resources, "/r/assets");
  EXPECT_EQ(a.writable, "/w");
  EXPECT_EQ(a.screenshots, "/shots");
  EXPECT_EQ(a.screenshot, "/last.png");
  // The address is already split here, whereas HostOptions keeps it whole in its extra map.
  EXPECT_EQ(a.serverHost, "127.0.0.1");
  EXPECT_EQ(a.serverPort, 9102);
  EXPECT_EQ(a.httpHost, "localhost");
  EXPECT_EQ(a.httpPort, 8180);
  ASSERT_TRUE(a.seed.has_value());
  EXPECT_EQ(*a.seed, 7u);
  EXPECT_EQ(a.frames, 300);
  // 320x480 is accepted, so the size is not limited to the three frames the desktop program takes;
  // a zero side is still refused.
  EXPECT_EQ(a.width, 320);
  EXPECT_EQ(a.height, 480);
}

TEST(PhoneArguments, AnUnknownArgumentOrABadValueIsOneLineNamingIt) {
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--fullscreen"}, "--fullscreen"},
      {{"--screenshots"}, "--screenshots"},  // its folder is missing
      {{"--size", "640"}, "--size 640"},
      {{"--size", "0x960"}, "--size 0x960"},
      {{"--frames", "-1"}, "--frames -1"},
      {{"--seed", "seven"}, "--seed seven"},
      {{"--server", "localhost"}, "--server localhost"},
      {{"--server", "localhost:0"}, "--server localhost:0"},
      {{"--http", ":8180"}, "--http :8180"},
  };
  for (const auto& c : cases) {
    PhoneArguments a;
    std::string error;
    EXPECT_FALSE(read(c.args, a, error)) << c.named;
    // rfind with position 0 matches only at the start, so the message must open with the option
    // and its value, such as "--size 0x960". When the value is absent, the option stands alone.
    EXPECT_EQ(error.rfind(c.named, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
