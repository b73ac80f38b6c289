// The local game server: the game's TCP protocol and its HTTP side, for tests and local play.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "game_server.h"
#include "postgres_storage.h"
#include "server_options.h"
#include "sqlite_storage.h"

namespace {
server::GameServer* running = nullptr;
void onSignal(int) {
  if (running) running->stop();
}
}  // namespace

int main(int argc, char** argv) {
  server::ProgramOptions options;
  if (const int status = server::parseOptions(argc, argv, options); status != server::kStartServer) return status;
  std::unique_ptr<server::Storage> storage;
  if (server::isPostgresAddress(options.database)) {
    storage = server::PostgresStorage::open(options.database);
  } else {
    storage = server::SqliteStorage::open(options.database);
  }
  if (!storage) return 1;
  server::RulesSettings rules;
  rules.httpBase.clear();
  if (!options.publicHost.empty()) {
    const bool ipv6 = options.publicHost.find(':') != std::string::npos;
    rules.httpBase = "http://" + (ipv6 ? "[" + options.publicHost + "]" : options.publicHost) + ":" +
                     std::to_string(options.server.httpPort);
  }
  rules.acceptFastRounds = options.acceptFastRounds;
  if (!options.storePublicKey.empty()) rules.storePublicKey = options.storePublicKey;
  if (!options.clockOffsetFile.empty()) {
    rules.now = [path = options.clockOffsetFile] {
      long long offset = 0;
      if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        if (std::fscanf(file, "%lld", &offset) != 1) offset = 0;
        std::fclose(file);
      }
      return std::int64_t(std::time(nullptr)) + offset;
    };
  }
  auto game = server::GameServer::start(options.server, *storage, rules);
  if (!game) return 1;
  // The one line on standard output, for whoever started the server; diagnostics go to stderr.
  std::printf("lumerath_server: game port %d, http port %d\n", game->tcpPort(), game->httpPort());
  std::fflush(stdout);
  running = game.get();
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  game->run();
  running = nullptr;
  return 0;
}
