// The desktop program: see README.md ("Desktop host") for its options and script verbs.

#include <cstdio>

#include "desktop_host.h"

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
  DesktopHost host(options);
  return host.run();
}
