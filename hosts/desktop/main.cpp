// The desktop program: see docs/hosts.md ("Desktop host") for its options and script verbs.

#include <cstdio>
#include <string>

#include "autoplay_player.h"
#include "desktop_host.h"
#include "game_entry.h"

int main(int argc, char** argv) {
  HostOptions options;
  if (const int status = parseHostOptions(argc, argv, options); status != kRunHost) return status;
  // A wrong folder would otherwise start a game without a word or a picture of its own.
  if (const std::string problem = resourceFolderProblem(options.resources); !problem.empty()) {
    std::fprintf(stderr, "lumerath: --resources %s\n", problem.c_str());
    return 2;
  }
  DesktopHost host(options);
  const int code = host.run();
  if (const std::string step = unfinishedAutoplayStep(); code == 0 && !step.empty()) {
    std::printf("lumerath: the run ended while the headless player waited for \"%s\"\n",
                step.c_str());
    return 1;
  }
  return code;
}
