// The local game server: the game's TCP protocol and its HTTP side, for tests and local play.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <thread>

#include "diagnostics.h"
#include "engine/diagnostics.h"
#include "game_server.h"
#if LUMERATH_SERVER_POSTGRES
#include "postgres_storage.h"
#endif
#include "server_options.h"
#include "server_workers.h"
#include "sqlite_storage.h"
#include "storage_address.h"

namespace {
server::GameServer* running = nullptr;
void onSignal(int) {
  if (running) running->stop();
}

server::RulesSettings rulesOf(const server::ProgramOptions& options) {
  server::RulesSettings rules;
  rules.httpBase.clear();
  if (!options.publicHost.empty()) {
    const bool ipv6 = options.publicHost.find(':') != std::string::npos;
    rules.httpBase = "http://" + (ipv6 ? "[" + options.publicHost + "]" : options.publicHost) +
                     ":" + std::to_string(options.server.httpPort);
  }
  rules.acceptFastRounds = options.acceptFastRounds;
  rules.firstRoundSeed = options.firstRoundSeed;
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
  return rules;
}

// One serving process until SIGINT or SIGTERM; `ready` gets the ports once they accept.
int serve(const server::ProgramOptions& options, const std::function<void(int, int)>& ready) {
  std::unique_ptr<server::Storage> storage;
  if (server::isPostgresAddress(options.database)) {
#if LUMERATH_SERVER_POSTGRES
    storage = server::PostgresStorage::open(options.database);
#else
    server::diagnostic(
        "lumerath_server: this build has no PostgreSQL storage (libpq was not found)");
#endif
  } else {
    storage = server::SqliteStorage::open(options.database);
  }
  if (!storage) return 1;
  server::ServerOptions serving = options.server;
  serving.replayThreads = options.replayThreads.value_or(
      std::max(1, int(std::thread::hardware_concurrency()) / std::max(1, options.workers)));
  auto game = server::GameServer::start(serving, *storage, rulesOf(options));
  if (!game) return 1;
  ready(game->tcpPort(), game->httpPort());
  running = game.get();
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  game->run();
  running = nullptr;
  return 0;
}

// The one line on standard output, for whoever started the server; diagnostics go to stderr.
void announce(int gamePort, int httpPort) {
  std::printf("lumerath_server: game port %d, http port %d\n", gamePort, httpPort);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // The game's rules note now and then how they filled a board; the server replays thousands of
  // rounds, and its verdict on each is the line that matters. Written to standard output, whose
  // reader took only the port line, they would also fill its pipe and stop the server.
  engine::setDiagnosticSink([](const std::string&) {});
  server::ProgramOptions options;
  if (const int status = server::parseOptions(argc, argv, options); status != server::kStartServer)
    return status;
  if (options.workers <= 1) return serve(options, announce);
  if (options.database == ":memory:") {
    server::diagnostic(
        "lumerath_server: --workers needs one database they share: a file or postgresql://...");
    return 2;
  }
  const auto worker = [](const server::ProgramOptions& workerOptions, int readyFd) {
    return serve(workerOptions, [readyFd](int, int) {
      const char byte = 1;
      if (readyFd >= 0 && write(readyFd, &byte, 1) != 1)
        server::diagnostic("lumerath_server: worker not ready");
      if (readyFd >= 0) close(readyFd);
    });
  };
  return server::runWorkers(options, worker, announce);
}
