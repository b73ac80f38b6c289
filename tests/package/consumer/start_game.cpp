// Starts the game as a host would, from the installed headers and libraries only, and checks
// that it reaches the main menu. Arguments: the game's assets folder, a writable folder. Built
// with START_GAME_SDL it draws on the SDL offscreen device, otherwise on the null backend.
#include <cstdio>
#include <string>

#include "app/app_delegate.h"
#include "app/game_main.h"
#include "engine/backends/null/null_backend.h"
#ifdef START_GAME_SDL
#include "engine/backends/sdl/sdl_backend.h"
#endif
#include "engine/director.h"
#include "engine/file_utils.h"
#include "logic/game_status.h"
#include "platform/testing/test_host_services.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: start_game ASSETS_DIR WRITABLE_DIR\n");
    return 2;
  }
#ifdef START_GAME_SDL
  std::string error;
  auto backend = engine::sdl::SdlBackend::createOffscreen(640, 960, false, error);
  if (!backend) {
    std::fprintf(stderr, "start_game: no SDL offscreen device: %s\n", error.c_str());
    return 1;
  }
  engine::Director::instance().setBackend(backend->services());
  engine::Director::instance().setFrameSize({640, 960});
#else
  engine::installNullBackend({640, 960});
#endif
  platform::TestHostServices host;
  host.setFrameSize(640, 960);
  host.setWritableDirectory(argv[2]);
  engine::FileUtils::instance().setSearchPaths({std::string(argv[1]) + "/"});

  int mainStatus = -1;
  {
    AppDelegate app;
    if (!app.applicationDidFinishLaunching()) {
      std::fprintf(stderr, "start_game: the game did not start\n");
      return 1;
    }
    for (int frame = 0; frame < 3; ++frame) engine::Director::instance().mainLoop(1.0f / 60);
    mainStatus = app.getGameMain()->getGameStatus()->mainStatus;
  }
#ifdef START_GAME_SDL
  engine::Director::instance().setBackend({});
#endif
  if (mainStatus != MainStatusMainMenu) {
    std::fprintf(stderr, "start_game: main status %d, not the menu\n", mainStatus);
    return 1;
  }
  std::printf("start_game: the game reached its main menu\n");
  return 0;
}
