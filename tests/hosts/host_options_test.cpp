#include "host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses `args` as if given after the program name.
bool parse(std::vector<std::string> args, HostOptions& options, std::string& error) {
  std::vector<const char*> argv{"lumerath"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(HostOptions, RunCommandLineIsUnderstood) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--resources", "/r/assets", "--headless", "--screenshots", "/tmp/shots",
                     "--size=720x1280", "--seed", "42", "--frames", "90", "--lang", "en", "--demo",
                     "--script", "s.txt", "--writable", "/w"},
                    o, error))
      << error;
  EXPECT_EQ(o.resources, "/r/assets");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshots, "/tmp/shots");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.lang, "en");
  EXPECT_TRUE(o.demo);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.writable, "/w");
}

TEST(HostOptions, DefaultsAreThePhoneFrameWithAWindow) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 960);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_TRUE(o.extra.empty());
}

TEST(HostOptions, OtherLayersFlagsLandInExtra) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--dev-round", "--record", "in.rec", "--random-taps=200", "--photo", "me.jpg"}, o, error))
      << error;
  EXPECT_EQ(o.extra.at("photo"), "me.jpg");
  EXPECT_EQ(o.extra.at("dev-round"), "1");
  EXPECT_EQ(o.extra.at("record"), "in.rec");
  EXPECT_EQ(o.extra.at("random-taps"), "200");
  EXPECT_TRUE(o.hasExtra("dev-round"));
  EXPECT_FALSE(o.hasExtra("replay"));
}

TEST(HostOptions, ServerAddressesAreHostAndPort) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--server", "127.0.0.1:40123", "--http=game.example:8180", "--autoplay", "--nickname",
                     "Tester"},
                    o, error))
      << error;
  EXPECT_EQ(o.extra.at("server"), "127.0.0.1:40123");
  EXPECT_EQ(o.extra.at("http"), "game.example:8180");
  EXPECT_TRUE(o.hasExtra("autoplay"));
  EXPECT_EQ(o.extra.at("nickname"), "Tester");

  struct Case {
    std::string text;
    bool ok;
    std::string host;
    unsigned short port;
  } cases[] = {{"localhost:9102", true, "localhost", 9102}, {"10.0.0.2:1", true, "10.0.0.2", 1},
               {"host:0", false, "", 0},                    {"host:65536", false, "", 0},
               {":9102", false, "", 0},                     {"host", false, "", 0},
               {"ho st:80", false, "", 0},                  {"host:80x", false, "", 0}};
  for (const Case& c : cases) {
    std::string host;
    unsigned short port = 0;
    EXPECT_EQ(parseHostAndPort(c.text, host, port), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
  }
  HostOptions bad;
  EXPECT_FALSE(parse({"--server", "nowhere"}, bad, error));
  EXPECT_NE(error.find("--server"), std::string::npos) << error;
}

TEST(HostOptions, BadInputIsRejectedWithTheFlagNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string mention;  // part of the message
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--size", "640"}, "--size"},
      {{"--size", "0x960"}, "--size"},
      {{"--size", "640x960x2"}, "--size"},
      {{"--size", "-640x960"}, "--size"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--seed", "-3"}, "--seed"},
      {{"--seed", "99999999999"}, "--seed"},
      {{"--lang", "fr"}, "--lang"},
      {{"--resources"}, "--resources"},
      {{"--headless=yes"}, "--headless"},
      {{"stray"}, "stray"},
  };
  for (const Case& c : cases) {
    HostOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

TEST(HostOptions, OnlyTheSizesTheHelpListsAreAccepted) {
  const std::string usage = hostOptionsUsage();
  for (const char* size : {"640x960", "720x1280", "768x1024"}) {
    HostOptions o;
    std::string error;
    EXPECT_TRUE(parse({"--size", size}, o, error)) << error;
    EXPECT_EQ(std::to_string(o.width) + "x" + std::to_string(o.height), size);
    EXPECT_NE(usage.find(size), std::string::npos) << size;
  }
  for (const char* size : {"100x100", "960x640", "641x960", "640x0960", "8192x8192"}) {
    HostOptions o;
    std::string error;
    EXPECT_FALSE(parse({"--size", size}, o, error)) << size;
    EXPECT_EQ(error, std::string("bad value \"") + size +
                         "\" for --size (expected 640x960, 720x1280 or 768x1024)");
    EXPECT_EQ(usage.find(size), std::string::npos) << size;
  }
}

TEST(HostOptions, RejectedSizeLeavesTheDefault) {
  HostOptions o;
  std::string error;
  EXPECT_FALSE(parse({"--size", "800xabc"}, o, error));
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 960);
}

TEST(HostOptions, UsageListsEveryFlagParsingAccepts) {
  const std::string usage = hostOptionsUsage();
  for (const char* flag : {"--resources", "--writable", "--size", "--headless", "--frames",
                           "--screenshots", "--script", "--seed", "--lang", "--demo", "--dev-round",
                           "--record", "--replay", "--random-taps"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
