// The phone's drawing path: SDL's OpenGL ES 2 renderer (its OpenGL one where the machine gives
// no ES 2) in a window of a virtual X server that Mesa draws, against the offscreen software
// renderer of the headless runs, over every screen the headless player visits. Both runs play
// the same seed against fresh servers and step every frame by the animation interval. Prints
// the largest and the mean difference per screen.
//
// What differs without being the renderer's doing: the server hands out each round's seed at
// random, so the rounds (and the screens that show their scores) are other rounds; and the
// frames a screen waits for the server's replies follow the wall's clock, so sparkles and other
// particles stand elsewhere and a screen taken as an answer arrives may show the moment before
// or after it. The other screens must agree within that.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backends/sdl/png_file.h"
#include "logic/scratch_dir.h"
#include "net/server_process.h"
#include "support/emulated_program.h"

namespace {

namespace fs = std::filesystem;

struct Difference {
  int largest = 0;     // of one colour channel, 0 to 255
  double mean = 0;     // over every channel of every pixel
  double visible = 0;  // share of pixels with a channel more than 48 apart
};

Difference compare(const engine::Image& a, const engine::Image& b) {
  Difference d;
  long long sum = 0;
  size_t visible = 0;
  const size_t pixels = static_cast<size_t>(a.width) * a.height;
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int delta = std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
      sum += delta;
      worst = std::max(worst, delta);
    }
    d.largest = std::max(d.largest, worst);
    if (worst > 48) ++visible;
  }
  d.mean = static_cast<double>(sum) / (pixels * 3.0);
  d.visible = static_cast<double>(visible) / pixels;
  return d;
}

// One autoplay run (seed 7) against a fresh server; `prefix` starts the program (the virtual X
// server for the window), `display` are the display options. The run's folder.
std::string play(const ScratchDir& dir, const std::string& name, const std::string& prefix,
                 const std::string& display) {
  const std::string folder = dir.path() + name + "/";
  fs::create_directories(folder);
  net_test::ServerProcess server(LUMERATH_SERVER_BINARY,
                                 {"--db", folder + "server.db", "--accept-fast-rounds"});
  EXPECT_TRUE(server.started());
  const std::string command =
      "cd " + folder + " && " + prefix + " " +
      test_support::emulatedProgram(LUMERATH_DESKTOP_PROGRAM) + " " + display + " --resources " +
      LUMERATH_SOURCE_DIR + "/assets --writable " + folder + "writable" + " --screenshots " +
      folder + "shots --seed 7 --server 127.0.0.1:" + std::to_string(server.gamePort()) +
      " --http 127.0.0.1:" + std::to_string(server.httpPort()) +
      " --autoplay --nickname Tester > " + folder + "out.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder;
}

// The screens that show a round or what it scored, and those taken as a server's answer arrives
// (a purchase's confirmation, the download reward), which the wall's clock times.
bool dependsOnTheServer(const std::string& name) {
  for (const char* prefix :
       {"round-", "results-", "menu-after-round", "items-2", "menu-end", "apps-reward"}) {
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return name.ends_with("-bought");
}

TEST(PhoneRenderer, DrawsEveryScreenOfTheHeadlessPlayAsTheSoftwareRendererDoes) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  // Mesa's software GL emulated instruction by instruction takes far longer than a whole play:
  // a cross build compares its own processor's pictures with x86-64's (tools/compare-arm64.sh),
  // and the renderers are compared where the program runs natively.
  if (!std::string(LUMERATH_TEST_EMULATOR).empty())
    GTEST_SKIP() << "under " << LUMERATH_TEST_EMULATOR << ": the renderers are compared natively";
  ScratchDir dir;
  const std::string software = play(dir, "software", "", "--headless");
  // The window is as large as the frame, so it is not shown smaller.
  const std::string window = play(dir, "window",
                                  "xvfb-run -a -s '-screen 0 1024x1400x24' env "
                                  "LUMERATH_FIXED_STEP=1 SDL_RENDER_DRIVER=opengles2",
                                  "");
  std::string log;
  {
    std::FILE* out = std::fopen((window + "out.txt").c_str(), "r");
    char line[512];
    while (out && std::fgets(line, sizeof line, out)) log += line;
    if (out) std::fclose(out);
  }
  const size_t renderer = log.find("render: drawing with SDL's ");
  ASSERT_NE(renderer, std::string::npos) << log;
  std::printf("%s", log.substr(renderer, log.find('\n', renderer) - renderer + 1).c_str());

  int compared = 0;
  for (const auto& entry : fs::directory_iterator(software + "shots")) {
    const fs::path other = fs::path(window) / "shots" / entry.path().filename();
    if (!fs::exists(other)) {
      ADD_FAILURE() << entry.path().filename() << " was not drawn in the window";
      continue;
    }
    engine::Image a, b;
    std::string error;
    ASSERT_TRUE(engine::sdl::readPng(entry.path().string(), a, error)) << error;
    ASSERT_TRUE(engine::sdl::readPng(other.string(), b, error)) << error;
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    const Difference d = compare(a, b);
    const std::string name = entry.path().stem().string();
    std::printf("%-24s largest %3d, mean %6.3f, %5.2f%% of pixels visibly apart\n", name.c_str(),
                d.largest, d.mean, 100 * d.visible);
    ++compared;
    if (dependsOnTheServer(name)) continue;
    // Measured: a mean of at most 1.5 and 1 % of the pixels, all of it sparkles and particles
    // in other places. A renderer that drew wrong colours, offsets or scales would be far off.
    EXPECT_LT(d.mean, 3.0) << name;
    EXPECT_LT(d.visible, 0.03) << name;
  }
  EXPECT_GE(compared, 20);
}

}  // namespace
