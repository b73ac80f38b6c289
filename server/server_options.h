#pragma once
// Command-line options of the server program.
#include <cstdint>
#include <optional>
#include <string>

#include "game_server.h"

namespace server {

struct ProgramOptions {
  ServerOptions server;
  std::string database = ":memory:";  // an SQLite file, or postgresql://... for PostgreSQL
  int workers = 1;                    // serving processes on the same ports and database
  // Threads of each process replaying reported rounds (ServerOptions::replayThreads); empty:
  // the machine's cores shared among the workers, at least one each.
  std::optional<int> replayThreads;
  std::string publicHost;  // host name put into photo and icon addresses; default the bind address
  // Tests move the server's clock: the seconds in this file are added to it (empty: none).
  std::string clockOffsetFile;
  bool acceptFastRounds = false;                // see RulesSettings
  std::optional<std::uint32_t> firstRoundSeed;  // see RulesSettings
  std::string storePublicKey;                   // empty: the test store's
};

// What parseOptions() returns when the server should start.
constexpr int kStartServer = -1;

// Fills `options` from the command line: kStartServer, or the exit code to end with now (0 after
// --help, which prints the usage to stdout; 2 after a bad option, told on stderr).
int parseOptions(int argc, const char* const* argv, ProgramOptions& options);

}  // namespace server
