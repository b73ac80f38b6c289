#pragma once
// The server's event loop: one thread serving game connections (framed JSON) and HTTP
// connections on two listening sockets, with fault modes that tests use to break the link.
//
// Connections are served in turns: each poll round gives every connection at most one read,
// requests up to a cost budget and one write, so a peer that floods cannot starve the others.
// What one connection may hold, how many connections each port and each address keep, and how
// long a slow or quiet peer is waited for are capped (ConnectionLimits).
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game_rules.h"
#include "log_throttle.h"
#include "replay_pool.h"
#include "socket_closer.h"
#include "storage.h"
#include "upload_budget.h"

namespace server {

struct FaultModes {
  std::optional<std::size_t>
      closeAfterBytes;      // close a game connection once it has been sent this many bytes
  bool badVersion = false;  // replies carry version byte 2
  int dripMillis = 0;       // replies go out one byte at a time, this far apart
  bool refuse = false;      // every game connection is reset as soon as it is accepted
};

// What the loop lets one peer hold, how many peers it keeps and how long it waits for them.
struct ConnectionLimits {
  // Open connections on each port; one more is accepted and closed at once. The ports have
  // caps of their own, so uploads cannot crowd out players or the other way round.
  int maxGameConnections = 256;
  int maxHttpConnections = 64;
  // Open connections from one address on each port; one more is accepted and closed at once.
  int maxConnectionsPerAddress = 16;
  // Milliseconds. A connection that holds part of a request, an HTTP exchange or unsent replies
  // and moves no byte for this long is closed.
  int idleTimeoutMillis = 60'000;
  // Milliseconds. A game connection between whole requests, with nothing left to send, that
  // sends nothing for this long is closed; the phone logs in again by itself when it next
  // needs the server.
  int sessionTimeoutMillis = 300'000;
  // A request once begun (a game frame, or an HTTP request from its first byte) must arrive
  // within requestTimeoutMillis plus one second for every minReceiveRate bytes of it received
  // so far; a slower peer is closed, however steadily it trickles.
  int requestTimeoutMillis = 10'000;
  int minReceiveRate = 1024;  // bytes per second
  // Upload bodies all HTTP connections together may hold (each reserves its declared length).
  std::size_t maxUploadBytes = 32 * 1024 * 1024;
  // What one connection's requests may cost per turn (kRequestCost plus the frame's bytes for
  // each, game_stream.h); at least one request is answered.
  std::size_t turnCost = 16 * 1024;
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
  // Other processes of ours may listen on the same ports (SO_REUSEPORT); the kernel spreads new
  // connections over them.
  bool sharePorts = false;
  // Milliseconds of a monotonic clock; empty uses the steady clock. Tests pin it to pass time-outs.
  std::function<long long()> clockMillis;
  // Threads that replay reported rounds beside the loop (replay_pool.h); 0 replays them in the
  // loop itself. Rules given a checkRound of their own always run it in the loop.
  int replayThreads = 0;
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
  static std::unique_ptr<GameServer> start(const ServerOptions& options, Storage& storage,
                                           RulesSettings rules);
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
  bool portFull(bool game) const;
  // On a full port, closes a newcomer, one that has sent no whole request yet, of the address
  // holding the most connections there, so silent connections from many addresses cannot keep
  // players out. False when there is none.
  bool makeRoom(bool game, long long now);
  // Takes `c` out of the counts per port and address (once).
  void uncount(Connection& c);
  // Why a new connection from `address` (its addressKey; `peer` names it) on that port is
  // refused, or empty when it is taken.
  std::string refusal(bool game, const std::string& address, const sockaddr_storage& peer) const;
  // True when a pending connection was taken and closed and accepting may go on.
  bool refuseAtDescriptorLimit(int listener, long long now);
  bool reading(const Connection& c) const;
  void readFrom(Connection& c, long long now);
  void serve(Connection& c);
  // Hands finished replays to the connections waiting for them.
  void takeReplays();
  // The rules' check of a round, using the replay done beside the loop for the connection being
  // served when it has one for that recording.
  RulesSettings withPreparedChecks(RulesSettings rules);
  void writeTo(Connection& c, long long now);
  // The moment `c` is closed for being too slow or too quiet, and why.
  long long deadline(const Connection& c, const char** why) const;
  int waitMillis(int maxWaitMillis, long long now) const;

  ServerOptions options_;
  Storage& storage_;
  // Made before the rules, whose check of a round uses them (withPreparedChecks).
  std::unique_ptr<ReplayPool> replays_;
  Connection* serving_ = nullptr;  // the connection whose requests the rules answer now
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
  UploadBudget uploads_;
  LogThrottle refusals_;         // refused connections
  LogThrottle requestRefusals_;  // requests refused before they reach the rules
  SocketCloser closer_;
  // Open connections per peer address, on each port.
  std::unordered_map<std::string, int> gameByAddress_;
  std::unordered_map<std::string, int> httpByAddress_;
  int gameConnections_ = 0;
  int httpConnections_ = 0;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::uint64_t nextConnectionId_ = 1;
};

}  // namespace server
