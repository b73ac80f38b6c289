// libFuzzer target: any bytes as the desktop host's script file (--script), checked against
// the host's own verbs. A script is taken whole or refused with "name:line: reason"; a
// taken one is in time order and plays to its end.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "desktop_host.h"
#include "fuzz/fuzz_support.h"
#include "host_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DesktopHost* const host = [] {
    fuzz::silenceDiagnostics();
    return new DesktopHost(HostOptions{});
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!parseScript(text, "fuzz.txt", host->scriptVerbs(), commands, error)) {
    if (error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    return 0;
  }
  for (size_t i = 1; i < commands.size(); ++i) {
    if (commands[i].at < commands[i - 1].at) __builtin_trap();
  }
  // Played against verbs that do nothing: the host's own would act on a running game.
  ScriptPlayer player(std::move(commands));
  player.runDue(std::numeric_limits<double>::infinity(), ScriptVerbs{});
  if (!player.finished()) __builtin_trap();
  return 0;
}
