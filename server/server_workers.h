#pragma once
// Several serving processes on the same game and HTTP ports (SO_REUSEPORT: the kernel spreads
// new connections over them), all on one shared database, watched by the process that started
// them.
#include <functional>

#include "server_options.h"

namespace server {

// Starts `options.workers` child processes, each running `serve` with the ports fixed (a port
// 0 is chosen once, for all) and shared; `serve` gets a descriptor to write one byte to once it
// accepts connections, and returns the worker's exit code. When every worker is ready,
// `announce` gets the ports. A worker killed by a signal is replaced; one that ends by itself
// ends them all with its code. SIGINT or SIGTERM stops the workers and then returns 0.
int runWorkers(const ProgramOptions& options,
               const std::function<int(const ProgramOptions& worker, int readyFd)>& serve,
               const std::function<void(int gamePort, int httpPort)>& announce);

}  // namespace server
