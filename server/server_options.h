#pragma once
// Command-line options of the server program.
#include <optional>
#include <string>
#include <vector>

#include "game_server.h"

namespace server {

struct ProgramOptions {
  ServerOptions server;
  std::string database = ":memory:";  // an SQLite file, or postgresql://... for PostgreSQL
  std::string publicHost;  // host name put into photo and icon addresses; default the bind address
  // Tests move the server's clock: the seconds in this file are added to it (empty: none).
  std::string clockOffsetFile;
  bool acceptFastRounds = false;  // see RulesSettings
};

// Null after printing the problem (or the usage when asked for it).
std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args);

}  // namespace server
