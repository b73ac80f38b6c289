/*
 * Feeds command lines to parseHostOptions and checks what lands in HostOptions, from typed fields
 * to the extra map, which holds other layers' flags as text. The parse helper builds the argument
 * array and reduces the result to whether the host would run, so the fields are read only after a
 * successful parse. Address splitting is checked directly through parseHostAndPort. Refusals, with
 * their exit codes and messages, are checked on the desktop program through expectOptionCases.
 */
#include "host_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "logic/scratch_dir.h"
#include "support/program_output.h"

namespace {

// Parses `args` as if given after the program name; true when the program would run.
bool parse(std::vector<std::string> args, HostOptions& options) {
  // Element 0 is the program name, as main would receive it, so the real arguments start at 1. The
  // pointers borrow from args, a by-value parameter that outlives the call.
  std::vector<const char*> argv{"lumerath"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return parseHostOptions(static_cast<int>(argv.size()), argv.data(), options) == kRunHost;
}

TEST(HostOptions, RunCommandLineIsUnderstood) {
  ScratchDir dir;
  const std::string script = dir.path() + "s.txt";
  // The unnamed stream closes at the end of this statement, so the file is complete before parse
  // looks for it. It has to exist, because --script refuses a missing file.
  std::ofstream(script) << "at 1 quit\n";
  HostOptions o;
  // A value follows an equals sign or comes as the next argument; --size=720x1280 is split into
  // width 720 and height 1280. --headless and --demo take no value, so what follows them is read
  // as a new option.
  ASSERT_TRUE(parse({"--resources",
                     "/r/assets",
                     "--headless",
                     "--screenshots",
                     dir.path() + "shots",
                     "--size=720x1280",
                     "--seed",
                     "42",
                     "--frames",
                     "90",
                     "--lang",
                     "en",
                     "--demo",
                     "--script",
                     script,
                     "--writable",
                     dir.path() + "w",
                     "--draw-only-screenshots",
                     "--speed",
                     "40"},
                    o));
  EXPECT_TRUE(o.drawOnlyScreenshots);
  EXPECT_EQ(o.speed, 40);
  EXPECT_EQ(o.resources, "/r/assets");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshots, dir.path() + "shots");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.lang, "en");
  EXPECT_TRUE(o.demo);
  EXPECT_EQ(o.script, script);
  EXPECT_EQ(o.writable, dir.path() + "w");
}

TEST(HostOptions, DefaultsAreThePhoneFrameWithAWindow) {
  HostOptions o;
  ASSERT_TRUE(parse({}, o));
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 960);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.drawOnlyScreenshots);
  // 0 lies outside the 1 to 100000 that --speed accepts, so it can stand for an option not given.
  // For the seed 0 is a valid value, so an empty optional says it instead.
  EXPECT_EQ(o.speed, 0);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_TRUE(o.extra.empty());
}

TEST(HostOptions, OtherLayersFlagsLandInExtra) {
  ScratchDir dir;
  const std::string photo = dir.path() + "me.jpg";
  // --photo needs an existing file, but parsing does not examine its content: these four letters
  // pass. The --record file need not exist yet.
  std::ofstream(photo) << "jpeg";
  HostOptions o;
  ASSERT_TRUE(parse(
      {"--dev-round", "--record", dir.path() + "in.rec", "--random-taps=200", "--photo", photo},
      o));
  EXPECT_EQ(o.extra.at("photo"), photo);
  // A flag without a value is stored as "1". Keys drop the leading dashes, and at() throws on a
  // missing key, which fails the test.
  EXPECT_EQ(o.extra.at("dev-round"), "1");
  EXPECT_EQ(o.extra.at("record"), dir.path() + "in.rec");
  EXPECT_EQ(o.extra.at("random-taps"), "200");
  EXPECT_FALSE(o.hasExtra("replay"));
}

TEST(HostOptions, ServerAddressesAreHostAndPort) {
  HostOptions o;
  ASSERT_TRUE(parse(
      {"--server", "[::1]:40123", "--http=game.example:8180", "--autoplay", "--nickname", "Tester"},
      o));
  EXPECT_EQ(o.extra.at("server"), "[::1]:40123");
  EXPECT_EQ(o.extra.at("http"), "game.example:8180");
  EXPECT_TRUE(o.hasExtra("autoplay"));
  EXPECT_EQ(o.extra.at("nickname"), "Tester");

  // An IPv6 host needs brackets, which are stripped: "[fe80::1:2]:80" gives host fe80::1:2 and
  // port 80, while the bare "::1:9102" is refused. Port 0 is refused, and so is 65536, one more
  // than a 16-bit port can hold.
  struct Case {
    std::string text;
    bool ok;
    std::string host;
    unsigned short port;
  } cases[] = {{"localhost:9102", true, "localhost", 9102},
               {"10.0.0.2:1", true, "10.0.0.2", 1},
               {"[::1]:9102", true, "::1", 9102},
               {"[fe80::1:2]:80", true, "fe80::1:2", 80},
               {"::1:9102", false, "", 0},
               {"[::1:9102", false, "", 0},
               {"[nohost]:80", false, "", 0},
               {"host:0", false, "", 0},
               {"host:65536", false, "", 0},
               {":9102", false, "", 0},
               {"host", false, "", 0},
               {"ho st:80", false, "", 0},
               {"host:80x", false, "", 0}};
  for (const Case& c : cases) {
    std::string host;
    unsigned short port = 0;
    EXPECT_EQ(parseHostAndPort(c.text, host, port), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
  }
}

TEST(HostOptions, AnOptionGivenTwiceKeepsItsLastValue) {
  HostOptions o;
  ASSERT_TRUE(parse(
      {"--resources", "first", "--resources", "second", "--size", "720x1280", "--size", "768x1024"},
      o));
  EXPECT_EQ(o.resources, "second");
  EXPECT_EQ(o.width, 768);
}

// What a user sees: --help on stdout with exit code 0; a bad option or value one line on stderr
// naming it and what it takes, exit code 2, before any window opens or any round is played.
TEST(HostOptions, HelpAndEveryKindOfBadOptionReachTheRightStreamWithTheRightCode) {
  ScratchDir dir;
  const std::string noFolder = "/no/such/folder";
  // Each row gives the arguments, the exit code and a text the output must contain. 99999999999
  // does not fit 32 bits, yet must be reported as out of range, not wrapped. /proc/version is a
  // file on Linux, so no folder can be made below it. The nicknames miss the limits from both
  // sides, with 2 and 13 columns.
  test_support::expectOptionCases(
      LUMERATH_DESKTOP_PROGRAM,
      {
          {{"--help"}, 0, "--random-taps"},
          {{"--bogus"}, 2, "--bogus"},
          {{"stray"}, 2, "stray"},
          {{"--size", "640"}, 2, "--size: 640 not in {640x960,720x1280,768x1024}"},
          {{"--size", "8192x8192"}, 2, "not in {640x960,720x1280,768x1024}"},
          {{"--frames", "ten"}, 2, "--frames: Value ten not in range 1 to 100000000"},
          {{"--frames", "99999999999"}, 2, "Value 99999999999 not in range 1 to 100000000"},
          {{"--speed", "0"}, 2, "--speed: Value 0 not in range 1 to 100000"},
          {{"--draw-only-screenshots=yes"}, 2, "was given a disallowed flag override"},
          {{"--seed", "-3"}, 2, "--seed: Value -3 not in range 0 to 2147483647"},
          {{"--random-taps", "abc"}, 2, "--random-taps: Value abc not in range 1 to 1000000"},
          {{"--lang", "fr"}, 2, "--lang: fr not in {ch,en}"},
          {{"--store", "maybe"}, 2, "--store: maybe not in {succeed,fail,cancel}"},
          {{"--resources"}, 2, "--resources"},
          {{"--headless=yes"}, 2, "headless was given a disallowed flag override"},
          {{"--server", "nowhere"}, 2, "--server: nowhere is not HOST:PORT"},
          {{"--http", "::1:8180"}, 2, "--http: ::1:8180 is not HOST:PORT"},
          {{"--record", noFolder + "/round.rec"},
           2,
           "--record: " + noFolder + "/round.rec cannot be written"},
          {{"--replay", dir.path() + "missing.rec"}, 2, "--replay: File does not exist"},
          {{"--script", dir.path() + "missing.txt"}, 2, "--script: File does not exist"},
          {{"--photo", dir.path() + "missing.jpg"}, 2, "--photo: File does not exist"},
          {{"--screenshots", "/proc/version/shots"},
           2,
           "--screenshots: /proc/version/shots cannot be made"},
          {{"--nickname", "ab"},
           2,
           "--nickname: ab is too short: a nickname is 4 to 12 columns wide"},
          {{"--nickname", "abcdefghijklm"}, 2, "is too long"},
      });
}

}  // namespace
