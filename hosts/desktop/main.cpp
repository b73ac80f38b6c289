// The desktop program: see README.md ("Desktop host") for its options and script verbs.

#include <cstdio>

#include "desktop_host.h"
#include "game_entry.h"

int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!parseHostOptions(argc, argv, options, error)) {
    std::printf("lumerath: %s\n", error.c_str());
    return 2;
  }
  if (options.hasExtra("help")) {
    std::printf("%s", hostOptionsUsage().c_str());
    return 0;
  }
  // A wrong folder would otherwise start a game without a word or a picture of its own.
  if (const std::string problem = resourceFolderProblem(options.resources); !problem.empty()) {
    std::printf("lumerath: --resources %s\n", problem.c_str());
    return 2;
  }
  DesktopHost host(options);
  return host.run();
}
