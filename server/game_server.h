#pragma once
// The server's event loop: one thread serving game connections (framed JSON) and HTTP
// connections on two listening sockets, with fault modes that tests use to break the link.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_rules.h"
#include "storage.h"

namespace server {

struct FaultModes {
  std::optional<std::size_t> closeAfterBytes;  // close a game connection once it has been sent this many bytes
  bool badVersion = false;                     // replies carry version byte 2
  int dripMicros = 0;                          // replies go out one byte at a time, this many µs apart
  bool refuse = false;                         // every game connection is reset as soon as it is accepted
};

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 9102;      // 0 picks a free port
  int httpPort = 8180;  // 0 picks a free port
  FaultModes faults;
};

class GameServer {
 public:
  // Binds both ports; null when either cannot be bound (the reason is printed). The storage
  // must outlive the server. `rules.httpBase` is filled in from the bound HTTP port when empty.
  static std::unique_ptr<GameServer> start(const ServerOptions& options, Storage& storage, RulesSettings rules);
  ~GameServer();

  int tcpPort() const { return tcpPort_; }
  int httpPort() const { return httpPort_; }

  // Serves until stop() is called.
  void run();
  // Safe from any thread and from a signal handler.
  void stop();

 private:
  struct Connection;
  GameServer(const ServerOptions& options, Storage& storage, RulesSettings rules);
  void accept(int listener, bool game);
  void readFrom(Connection& c);
  void writeTo(Connection& c, long long nowMillis);

  ServerOptions options_;
  Storage& storage_;
  GameRules rules_;
  int tcpListener_ = -1;
  int httpListener_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int tcpPort_ = 0;
  int httpPort_ = 0;
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace server
