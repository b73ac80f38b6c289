#pragma once
// The server's event loop: one thread serving game connections (framed JSON) and HTTP
// connections on two listening sockets, with fault modes that tests use to break the link.
//
// Connections are served in turns: each poll round gives every connection at most one read, a
// bounded number of answered requests and one write, so a peer that floods cannot starve the
// others. What one connection may hold is capped (ConnectionLimits).
#include <cstddef>
#include <functional>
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
  int dripMillis = 0;                          // replies go out one byte at a time, this far apart
  bool refuse = false;                         // every game connection is reset as soon as it is accepted
};

// What the loop lets one peer hold, and how many peers it keeps.
struct ConnectionLimits {
  // Game and HTTP connections together; one more is accepted and closed at once.
  int maxConnections = 256;
  // Milliseconds. A connection that holds part of a request, an HTTP exchange or unsent replies
  // and moves no byte for this long is closed. A game connection between whole requests is a
  // player's session and is kept.
  int idleTimeoutMillis = 60'000;
  // No reading from a peer while this many of its request bytes wait to be answered (never less
  // than the largest frame, 64 KiB).
  std::size_t maxUnreadInput = 128 * 1024;
  // No reading from a peer while this many reply bytes wait for it to read them.
  std::size_t pauseOutput = 256 * 1024;
  // A peer whose unsent replies pass this many bytes is closed.
  std::size_t maxUnsentOutput = 4 * 1024 * 1024;
};

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 9102;      // 0 picks a free port
  int httpPort = 8180;  // 0 picks a free port
  FaultModes faults;
  ConnectionLimits limits;
  // Milliseconds of a monotonic clock; empty uses the steady clock. Tests pin it to pass time-outs.
  std::function<long long()> clockMillis;
};

// One connection as the loop holds it, for tests and monitoring.
struct ConnectionReport {
  bool game = true;              // else HTTP
  std::size_t unreadInput = 0;   // request bytes received and not yet answered
  std::size_t unsentOutput = 0;  // reply bytes not yet taken by the socket
  bool reading = true;           // false while a cap holds the peer back
};

class GameServer {
 public:
  // Binds both ports; null when either cannot be bound (the reason is a diagnostic line). The
  // storage must outlive the server. `rules.httpBase` is filled in from the bound HTTP port when
  // empty.
  static std::unique_ptr<GameServer> start(const ServerOptions& options, Storage& storage, RulesSettings rules);
  ~GameServer();

  int tcpPort() const { return tcpPort_; }
  int httpPort() const { return httpPort_; }

  // Serves until stop() is called.
  void run();
  // One round of the loop: waits up to `maxWaitMillis` (less when a time-out or waiting work is
  // due) and serves every ready connection once. Returns how many descriptors were ready (0
  // when the wait ended with nothing to do), or -1 once stop() has been called.
  int runOnce(int maxWaitMillis);
  // Safe from any thread and from a signal handler.
  void stop();

  // The open connections in the order they were accepted. Only from the loop's own thread, or
  // while the loop does not run.
  std::vector<ConnectionReport> connectionReports() const;

 private:
  class Connection;
  GameServer(const ServerOptions& options, Storage& storage, RulesSettings rules);
  long long now() const;
  void accept(int listener, bool game, long long now);
  // True when a pending connection was taken and closed and accepting may go on.
  bool refuseAtDescriptorLimit(int listener, long long now);
  bool reading(const Connection& c) const;
  void readFrom(Connection& c, long long now);
  void serve(Connection& c);
  void writeTo(Connection& c, long long now);
  int waitMillis(int maxWaitMillis, long long now) const;

  ServerOptions options_;
  Storage& storage_;
  GameRules rules_;
  int tcpListener_ = -1;
  int httpListener_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  // Held open so that a connection can still be accepted and closed at the descriptor limit.
  int reserveFd_ = -1;
  // While the descriptor limit leaves no room even for a refusal, the listeners rest until then.
  long long listenersRestUntil_ = 0;
  int tcpPort_ = 0;
  int httpPort_ = 0;
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace server
