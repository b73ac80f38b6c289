// The library an app ships, run without a VM: the test opens liblumerath.so as SDL's activity
// does, finds its SDL_main and calls it with the arguments a developer build may pass. A cross
// build runs this under its emulator too, so the phone library itself plays on that processor.
// The test program links none of the game: the one copy is the library's.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/screenshot_stats.h"
#include "engine/backends/sdl/png_file.h"
#include "logic/scratch_dir.h"
#include "net/loopback_peer.h"

namespace {

using Main = int (*)(int, char**);

Main sdlMain() {
  void* library = dlopen(LUMERATH_JNI_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Main>(dlsym(library, "SDL_main"));
}

struct Ran {
  int code = -1;
  std::string printed;  // the library's diagnostic lines
};

// SDL_main with `arguments` after the library's name (argv[0]).
Ran run(const std::vector<std::string>& arguments) {
  Ran ran;
  const Main main = sdlMain();
  if (main == nullptr) {
    ADD_FAILURE() << LUMERATH_JNI_LIBRARY << " has no SDL_main: " << dlerror();
    return ran;
  }
  std::vector<std::string> texts{LUMERATH_JNI_LIBRARY};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  ::testing::internal::CaptureStdout();
  ran.code = main(static_cast<int>(texts.size()), argv.data());
  ran.printed = ::testing::internal::GetCapturedStdout();
  return ran;
}

TEST(PhoneLibraryRun, AnArgumentItDoesNotKnowEndsItWithCodeTwoAndOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"--verbose", "1"}, "lumerath: --verbose: unknown argument\n"},
      {{"--headless", "--frames"},
       "lumerath: --frames: unknown argument, or its value is missing\n"},
      {{"--size", "640"}, "lumerath: --size 640: not a valid value\n"},
      {{"--size", "0x960"}, "lumerath: --size 0x960: not a valid value\n"},
      {{"--frames", "-3"}, "lumerath: --frames -3: not a valid value\n"},
      {{"--seed", "seven"}, "lumerath: --seed seven: not a valid value\n"},
      {{"--server", "127.0.0.1"}, "lumerath: --server 127.0.0.1: not a valid value\n"},
      {{"--http", "127.0.0.1:0"}, "lumerath: --http 127.0.0.1:0: not a valid value\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = run(c.arguments);
    EXPECT_EQ(ran.code, 2) << c.line;
    EXPECT_EQ(ran.printed, c.line);
  }
}

// Every option of a plain headless run (the autoplay needs an app that answers its dialogs:
// the JVM's test) in one run: the frame of the given size is drawn, the player's folder is the
// given one, and the game's first request reaches the given server address. The test listens there
// itself and reads what arrived once the run is over.
TEST(PhoneLibraryRun, AHeadlessRunWithEveryOptionDrawsItsFrameAndCallsTheGivenServer) {
  net_test::LoopbackListener server;
  ScratchDir scratch;
  const std::string shot = scratch.path() + "last-frame.png";
  const std::string writable = scratch.path() + "writable";
  const Ran ran = run({"--headless", "--size", "768x1024", "--resources",
                       std::string(LUMERATH_SOURCE_DIR) + "/assets", "--writable", writable,
                       "--server", "127.0.0.1:" + std::to_string(server.port()), "--http",
                       "127.0.0.1:" + std::to_string(net_test::closedPort()), "--seed", "3",
                       "--frames", "120", "--screenshot", shot});
  EXPECT_EQ(ran.code, 0) << ran.printed;
  EXPECT_NE(ran.printed.find("screenshot " + shot + "\n"), std::string::npos) << ran.printed;
  EXPECT_TRUE(std::filesystem::is_directory(writable)) << "the player's folder is made";

  engine::Image frame;
  std::string error;
  ASSERT_TRUE(engine::sdl::readPng(shot, frame, error)) << error << "\n" << ran.printed;
  EXPECT_EQ(frame.width, 768);
  EXPECT_EQ(frame.height, 1024);
  EXPECT_GT(statsOf(frame).spread, 10) << "the last frame is blank";

  // The connection waits in the listener's queue with the bytes the game sent before it ended.
  const int peer = accept4(server.descriptor(), nullptr, nullptr, SOCK_NONBLOCK);
  ASSERT_GE(peer, 0) << "the game never connected to the given server";
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = recv(peer, buffer, sizeof buffer, 0)) > 0;) received.append(buffer, n);
  close(peer);
  // A request's header: length (4 bytes), version 1, command (2 bytes), ... big-endian.
  ASSERT_GE(received.size(), 13u) << "no whole request arrived";
  EXPECT_EQ(received[4], 1);
  const int command = static_cast<uint8_t>(received[5]) << 8 | static_cast<uint8_t>(received[6]);
  EXPECT_EQ(command, 1001) << "the first request is the login";
}

}  // namespace
