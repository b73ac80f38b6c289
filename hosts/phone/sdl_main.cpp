// The entry SDL's Java activity calls on its own thread once it has loaded the libraries that
// getLibraries() names: the game library is the last of them.

#include <SDL.h>

#include "engine/diagnostics.h"
#include "phone_arguments.h"
#include "phone_host.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
  PhoneArguments arguments;
  std::string error;
  if (!readPhoneArguments(argc, argv, arguments, error)) {
    engine::diagnostic("lumerath: " + error);
    return 2;
  }
  return runPhoneGame(arguments);
}
