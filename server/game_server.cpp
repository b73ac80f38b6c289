#include "game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "game_stream.h"
#include "http_stream.h"
#include "json_body.h"
#include "request_limits.h"
#include "wire_frame.h"

namespace server {
namespace {

// One read per connection and turn: large enough for several requests, small enough that one
// peer's turn stays short.
constexpr std::size_t kReadChunk = 64 * 1024;
// Bytes the kernel buffers for one connection (it doubles the figure for its own bookkeeping).
constexpr int kReceiveBuffer = 64 * 1024;
// New connections taken per listener and round: enough to empty a queue that refused peers keep
// filling, so a player's connection behind them waits one round, and bounded so a connection
// storm cannot starve the rest.
constexpr int kAcceptsPerTurn = 256;
// How long the listeners rest when not even a refusal fits under the descriptor limit.
constexpr long long kListenerRestMillis = 1000;
// At most one line a second about refused connections (and one about refused requests),
// however many are refused.
constexpr long long kRefusalLineMillis = 1000;
constexpr const char* kTooSlow = "its request comes in below the minimum rate";

long long steadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// A listening socket on host:port, or -1; `port` receives the port actually bound. The host is
// an IPv4 or IPv6 address or a name, which listens on the first address it resolves to.
int listenOn(const std::string& host, int& port, bool share) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
      error != 0) {
    diagnostic("server: cannot listen on " + host + ": " + gai_strerror(error));
    return -1;
  }
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    freeaddrinfo(found);
    return -1;
  }
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (share) setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  // Accepted sockets inherit it: a peer can park no more than this in the kernel per connection,
  // so refusing or closing one frees little, while a request or an upload still streams in.
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
  if (bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0) {
    diagnostic("server: cannot listen on " + host + ":" + std::to_string(port) + ": " +
               std::strerror(errno));
    freeaddrinfo(found);
    close(fd);
    return -1;
  }
  freeaddrinfo(found);
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  setNonBlocking(fd);
  return fd;
}

int openReserve() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

// What one address's connections are counted under: an IPv4 address, or the /64 network of an
// IPv6 one (what one host is usually given, so it cannot step through its own addresses); an
// IPv4 address mapped into IPv6 counts as itself.
std::string addressKey(const sockaddr_storage& peer) {
  if (peer.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(peer).sin_addr;
    return std::string(reinterpret_cast<const char*>(&a), 4);
  }
  if (peer.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&a))
      return std::string(reinterpret_cast<const char*>(a.s6_addr) + 12, 4);
    return std::string(reinterpret_cast<const char*>(a.s6_addr), 8);
  }
  return {};
}

}  // namespace

class GameServer::Connection {
 public:
  Connection(std::uint64_t id, int fd, bool game, std::string address, long long now,
             UploadBudget& uploads, const DiagnosticSink& refusalLine)
      : id(id),
        fd(fd),
        game(game),
        address(std::move(address)),
        httpStream(&uploads, refusalLine),
        lastProgress(now),
        requestSince(now) {
    gameStream.setRefusalLine(refusalLine);
  }

  ByteQueue& output() { return game ? gameStream.output() : httpStream.output(); }
  std::size_t unsentOutput() const {
    return game ? gameStream.output().size() : httpStream.output().size();
  }
  std::size_t unreadInput() const {
    return game ? gameStream.unreadInput() : httpStream.unreadInput();
  }
  // Whether the idle time-out applies: something is held on the peer's behalf.
  bool holdsExchange() const { return !game || unreadInput() > 0 || unsentOutput() > 0; }
  // Whether the peer owes the rest of a request: a frame begun, the first request of a new game
  // connection (the phone sends its login at once), or an HTTP request unanswered.
  bool awaitsRequest() const {
    if (!game) return !httpStream.answered();
    return !moreWaiting && !replaying && (unreadInput() > 0 || gameStream.requestsCut() == 0);
  }

  const std::uint64_t id;  // unique for the server's life, unlike the descriptor
  const int fd;
  const bool game;
  const std::string address;  // the key it is counted under (addressKey)
  GameStream gameStream;
  HttpStream httpStream;
  long long lastProgress;  // when a byte last moved either way
  // Since when the peer owes the rest of a request, and how many of its bytes came since.
  long long requestSince;
  std::size_t requestBytes = 0;
  std::size_t sentTotal = 0;
  long long nextDripAt = 0;
  bool moreWaiting = false;  // whole requests are left over from the last turn
  // Its next request, a score report, waits for its round's replay beside the loop; once back,
  // the replay waits in `replayed` for the report to be answered.
  bool replaying = false;
  std::optional<PreparedRecording> replayed;
  bool peerClosed = false;  // the peer shut its side: what it sent is still answered
  bool dead = false;
  bool counted = true;  // still in the counts per port and address
};

GameServer::GameServer(const ServerOptions& options, Storage& storage, RulesSettings rules)
    : options_(options),
      storage_(storage),
      rules_(storage, withPreparedChecks(std::move(rules))),
      uploads_(options.limits.maxUploadBytes),
      refusals_(kRefusalLineMillis),
      requestRefusals_(kRefusalLineMillis) {
  if (!options_.clockMillis) options_.clockMillis = steadyMillis;
}

RulesSettings GameServer::withPreparedChecks(RulesSettings rules) {
  if (options_.replayThreads <= 0 || rules.checkRound) return rules;
  replays_ = std::make_unique<ReplayPool>(options_.replayThreads);
  const double ahead = rules.acceptFastRounds ? 1e9 : kRoundTimeAhead;
  rules.checkRound = [this, ahead](const IssuedRound& round, const std::string& recording,
                                   std::int64_t score, std::int64_t now) {
    if (serving_ && serving_->replayed && serving_->replayed->text == recording) {
      return server::checkRound(round, *serving_->replayed, score, now, ahead);
    }
    return server::checkRound(round, recording, score, now, ahead);
  };
  return rules;
}

std::unique_ptr<GameServer> GameServer::start(const ServerOptions& options, Storage& storage,
                                              RulesSettings rules) {
  int tcpPort = options.port;
  int httpPort = options.httpPort;
  const int tcp = listenOn(options.host, tcpPort, options.sharePorts);
  if (tcp < 0) return nullptr;
  const int http = listenOn(options.host, httpPort, options.sharePorts);
  if (http < 0) {
    close(tcp);
    return nullptr;
  }
  if (rules.httpBase.empty()) {
    const bool ipv6 = options.host.find(':') != std::string::npos;
    rules.httpBase = "http://" + (ipv6 ? "[" + options.host + "]" : options.host) + ":" +
                     std::to_string(httpPort);
  }
  std::unique_ptr<GameServer> s(new GameServer(options, storage, std::move(rules)));
  s->tcpListener_ = tcp;
  s->httpListener_ = http;
  s->tcpPort_ = tcpPort;
  s->httpPort_ = httpPort;
  s->reserveFd_ = openReserve();
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  s->wakeRead_ = pipeEnds[0];
  s->wakeWrite_ = pipeEnds[1];
  return s;
}

GameServer::~GameServer() {
  for (auto& c : connections_) close(c->fd);
  for (int fd : {tcpListener_, httpListener_, wakeRead_, wakeWrite_, reserveFd_})
    if (fd >= 0) close(fd);
}

void GameServer::stop() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(wakeWrite_, &byte, 1);
}

long long GameServer::now() const { return options_.clockMillis(); }

std::vector<ConnectionReport> GameServer::connectionReports() const {
  std::vector<ConnectionReport> reports;
  for (const auto& c : connections_) {
    reports.push_back({c->game, c->unreadInput(), c->unsentOutput(), reading(*c)});
  }
  return reports;
}

bool GameServer::portFull(bool game) const {
  const ConnectionLimits& limits = options_.limits;
  return (game ? gameConnections_ : httpConnections_) >=
         (game ? limits.maxGameConnections : limits.maxHttpConnections);
}

std::string GameServer::refusal(bool game, const std::string& address,
                                const sockaddr_storage& peer) const {
  const ConnectionLimits& limits = options_.limits;
  if (portFull(game)) {
    return std::to_string(game ? gameConnections_ : httpConnections_) + (game ? " game" : " HTTP") +
           " connections are open, the most this port keeps";
  }
  const auto& byAddress = game ? gameByAddress_ : httpByAddress_;
  const auto found = byAddress.find(address);
  if (found != byAddress.end() && found->second >= limits.maxConnectionsPerAddress) {
    char text[NI_MAXHOST] = "?";
    getnameinfo(reinterpret_cast<const sockaddr*>(&peer), sizeof peer, text, sizeof text, nullptr,
                0, NI_NUMERICHOST);
    return std::to_string(found->second) + (game ? " game" : " HTTP") + " connections from " +
           text + " are open, the most one address keeps";
  }
  return {};
}

void GameServer::accept(int listener, bool game, long long now) {
  for (int i = 0; i < kAcceptsPerTurn; ++i) {
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    const int fd = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &peerLength,
                           SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      const int error = errno;
      if (error == ECONNABORTED || error == EINTR) continue;
      if ((error == EMFILE || error == ENFILE) && refuseAtDescriptorLimit(listener, now)) continue;
      return;
    }
    if (game && options_.faults.refuse) {
      // A zero linger turns the close into a reset, as a refusing peer would.
      linger reset{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      close(fd);
      continue;
    }
    std::string address = addressKey(peer);
    std::string why = refusal(game, address, peer);
    if (!why.empty() && portFull(game) && makeRoom(game, now)) why = refusal(game, address, peer);
    if (!why.empty()) {
      refusals_.line("server: refusing a connection: " + why, now);
      closer_.close(fd);
      continue;
    }
    ++(game ? gameConnections_ : httpConnections_);
    ++(game ? gameByAddress_ : httpByAddress_)[address];
    connections_.push_back(std::make_unique<Connection>(
        nextConnectionId_++, fd, game, std::move(address), now, uploads_,
        [this](const std::string& line) { requestRefusals_.line(line, this->now()); }));
  }
}

// A newcomer is a connection that has not yet sent one whole request (a game request, or an
// HTTP request's headers); a player's phone sends its login at once. The one closed comes from
// the address that holds the most connections on the port, the longest waiting of them: a
// crowd makes room from its own places, never from a player's alone.
bool GameServer::makeRoom(bool game, long long now) {
  const auto& byAddress = game ? gameByAddress_ : httpByAddress_;
  Connection* chosen = nullptr;
  int chosenShare = 0;
  for (const auto& c : connections_) {
    const bool newcomer = c->game ? c->gameStream.requestsCut() == 0 : !c->httpStream.headRead();
    if (c->game != game || c->dead || !newcomer) continue;
    const int share = byAddress.at(c->address);
    if (!chosen || share > chosenShare ||
        (share == chosenShare && c->requestSince < chosen->requestSince)) {
      chosen = c.get();
      chosenShare = share;
    }
  }
  if (!chosen) return false;
  refusals_.line(std::string("server: the ") + (game ? "game" : "HTTP") +
                     " port is full: closing a connection that sent no whole request in " +
                     std::to_string(now - chosen->requestSince) + " ms, of an address holding " +
                     std::to_string(chosenShare) + ", to make room",
                 now);
  uncount(*chosen);
  chosen->dead = true;
  return true;
}

void GameServer::uncount(Connection& c) {
  if (!c.counted) return;
  auto& byAddress = c.game ? gameByAddress_ : httpByAddress_;
  if (--byAddress[c.address] <= 0) byAddress.erase(c.address);
  --(c.game ? gameConnections_ : httpConnections_);
  c.counted = false;
}

// A pending connection that cannot get a descriptor keeps its listener readable; left in the
// queue it would wake every poll at once. The reserve descriptor makes room to take it and
// close it; without one the listeners rest for a while instead.
bool GameServer::refuseAtDescriptorLimit(int listener, long long now) {
  if (reserveFd_ >= 0) {
    close(reserveFd_);
    reserveFd_ = -1;
  }
  // At the limit accept4 fails even when nothing waits; with the reserve's room it tells which.
  const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) close(fd);
  reserveFd_ = openReserve();
  if (reserveFd_ < 0) {
    diagnostic("server: no file descriptor is left even to refuse connections; not accepting for " +
               std::to_string(kListenerRestMillis) + " ms");
    listenersRestUntil_ = now + kListenerRestMillis;
    return false;
  }
  if (fd < 0) return false;
  refusals_.line("server: refusing a connection: no file descriptor is left", now);
  return true;
}

bool GameServer::reading(const Connection& c) const {
  const ConnectionLimits& limits = options_.limits;
  if (c.peerClosed) return false;
  if (!c.game) return c.httpStream.wanted() > 0;
  // Never below one frame of the largest size, or such a request could never be completed.
  const std::size_t inputCap = std::max<std::size_t>(limits.maxUnreadInput, kMaxRequestFrame);
  return c.unreadInput() < inputCap && c.unsentOutput() < limits.pauseOutput;
}

void GameServer::readFrom(Connection& c, long long now) {
  char buffer[kReadChunk];
  const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
  if (n == 0) {
    // A half-close ends what the peer sends, not what it is owed: the whole requests it sent are
    // still answered and their replies sent before the connection is closed.
    c.peerClosed = true;
    return;
  }
  if (n < 0) {
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.dead = true;
    return;
  }
  c.lastProgress = now;
  if (!c.awaitsRequest()) {
    c.requestSince = now;
    c.requestBytes = 0;
  }
  c.requestBytes += std::size_t(n);
  const std::string_view bytes(buffer, std::size_t(n));
  if (c.game) {
    c.gameStream.receive(bytes);
  } else {
    c.httpStream.receive(bytes, storage_);
  }
}

void GameServer::serve(Connection& c) {
  if (c.game) {
    // A score report is held until its recording has been replayed beside the loop; the replay
    // then serves the report, which is answered in its turn as any other.
    const auto replayFirst = [this, &c](const Request& request) {
      if (!replays_ || request.command != 2009 || c.replayed) return true;
      if (c.replaying) return false;
      const std::optional<std::size_t> limit = requestBodyLimit(request.command);
      Json::Value body;
      std::string errors;
      // What the rules refuse unread or unreplayed goes to them at once.
      if ((limit && request.body.size() > *limit) || !parseBody(request.body, body, errors) ||
          !body.isObject() || !body["recording"].isString()) {
        return true;
      }
      c.replaying = true;
      replays_->submit(c.id, body["recording"].asString());
      return false;
    };
    serving_ = &c;
    const GameStream::State state = c.gameStream.serve(
        rules_, options_.limits.turnCost, options_.faults.badVersion ? 2 : 1, replayFirst);
    serving_ = nullptr;
    // A replay is for the one report it was made for: answered now, or refused before its
    // round was checked.
    if (!c.replaying) c.replayed.reset();
    if (state == GameStream::State::kBroken) {
      diagnostic("server: closing a game connection: " + c.gameStream.brokenReason());
      c.dead = true;
      return;
    }
    c.moreWaiting = state == GameStream::State::kMore;
  }
  if (c.unsentOutput() > options_.limits.maxUnsentOutput) {
    diagnostic("server: closing a connection that does not read its replies: " +
               std::to_string(c.unsentOutput()) + " bytes are unsent");
    c.dead = true;
  }
}

void GameServer::writeTo(Connection& c, long long now) {
  ByteQueue& out = c.output();
  const FaultModes& faults = options_.faults;
  if (!out.empty()) {
    std::size_t chunk = out.size();
    if (c.game && faults.dripMillis > 0) chunk = now < c.nextDripAt ? 0 : 1;
    if (c.game && faults.closeAfterBytes)
      chunk = std::min(chunk, *faults.closeAfterBytes - c.sentTotal);
    if (chunk > 0) {
      const ssize_t n = send(c.fd, out.unread().data(), chunk, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.dead = true;
        return;
      }
      out.consume(std::size_t(n));
      c.sentTotal += std::size_t(n);
      c.lastProgress = now;
      if (c.game && faults.dripMillis > 0) c.nextDripAt = now + faults.dripMillis;
      // Moving the rest only once the sent part outweighs it keeps every byte's moves few.
      if (out.held() - out.size() >= out.size()) out.compact();
    }
  }
  if (c.game && faults.closeAfterBytes && c.sentTotal >= *faults.closeAfterBytes) c.dead = true;
  if (!c.game && out.empty() && c.httpStream.answered()) c.dead = true;
  // A peer that shut its side is closed once everything it is owed is sent; a part of a
  // request it left behind will never be completed.
  if (c.peerClosed && out.empty() && !c.moreWaiting && !c.replaying) c.dead = true;
}

long long GameServer::deadline(const Connection& c, const char** why) const {
  const ConnectionLimits& limits = options_.limits;
  if (c.awaitsRequest()) {
    *why = kTooSlow;
    const long long earned =
        limits.minReceiveRate > 0 ? (long long)(c.requestBytes) * 1000 / limits.minReceiveRate : 0;
    const long long slow = c.requestSince + limits.requestTimeoutMillis + earned;
    const long long idle = c.lastProgress + limits.idleTimeoutMillis;
    if (idle < slow) *why = "no byte moved";
    return std::min(slow, idle);
  }
  if (c.holdsExchange()) {
    *why = "no byte moved";
    return c.lastProgress + limits.idleTimeoutMillis;
  }
  *why = "a session that sends nothing";
  return c.lastProgress + limits.sessionTimeoutMillis;
}

int GameServer::waitMillis(int maxWaitMillis, long long now) const {
  long long wait = maxWaitMillis;
  for (const auto& c : connections_) {
    if (c->moreWaiting) return 0;
    const char* why = nullptr;
    wait = std::min(wait, deadline(*c, &why) - now);
    if (c->game && options_.faults.dripMillis > 0 && c->unsentOutput() > 0)
      wait = std::min(wait, c->nextDripAt - now);
  }
  if (listenersRestUntil_ > now) wait = std::min(wait, listenersRestUntil_ - now);
  return int(std::max(0LL, wait));
}

int GameServer::runOnce(int maxWaitMillis) {
  std::vector<pollfd> fds;
  fds.push_back({wakeRead_, POLLIN, 0});
  const bool listening = now() >= listenersRestUntil_;
  fds.push_back({listening ? tcpListener_ : -1, POLLIN, 0});
  fds.push_back({listening ? httpListener_ : -1, POLLIN, 0});
  fds.push_back({replays_ ? replays_->readyFd() : -1, POLLIN, 0});
  constexpr std::size_t kFirstConnection = 4;
  for (const auto& c : connections_) {
    short events = reading(*c) ? POLLIN : 0;
    if (c->unsentOutput() > 0) events |= POLLOUT;
    fds.push_back({c->fd, events, 0});
  }
  const int ready = poll(fds.data(), fds.size(), waitMillis(maxWaitMillis, now()));
  if (fds[0].revents & POLLIN) return -1;
  const long long time = now();
  if (fds[1].revents & POLLIN) accept(tcpListener_, true, time);
  if (fds[2].revents & POLLIN) accept(httpListener_, false, time);
  if (fds[3].revents & POLLIN) takeReplays();
  // Every request of this round is answered inside one batch of the storage, and no answer
  // leaves before the batch is kept: one durable sync for them all instead of one each.
  const bool anyWork =
      ready > 0 || std::any_of(connections_.begin(), connections_.end(),
                               [](const auto& c) { return c->moreWaiting || c->replayed; });
  const bool batch = anyWork && storage_.beginBatch();
  // What each connection held to send before this round's answers.
  std::vector<std::size_t> heldBefore(fds.size(), 0);
  // Connections accepted in this round have no poll entry yet; they are served next round.
  for (std::size_t i = kFirstConnection; i < fds.size(); ++i) {
    Connection& c = *connections_[i - kFirstConnection];
    // Closed to make room for a newcomer in this round's accepts.
    if (c.dead) continue;
    heldBefore[i] = c.unsentOutput();
    const short revents = fds[i].revents;
    if (revents & POLLIN) {
      readFrom(c, time);
    } else if (revents & POLLERR) {
      c.dead = true;
    } else if ((revents & POLLHUP) && c.unsentOutput() == 0) {
      // Not reading (a cap holds the peer back, or it shut its side) and nothing left to send
      // it: nothing will drain the condition.
      c.dead = true;
    }
    if (!c.dead) serve(c);
  }
  if (batch && !storage_.endBatch()) {
    // Nothing this round answered was kept: the answers must not go out. Their peers are
    // closed instead; a phone connects again and repeats what it had asked.
    for (std::size_t i = kFirstConnection; i < fds.size(); ++i) {
      Connection& c = *connections_[i - kFirstConnection];
      if (!c.dead && c.unsentOutput() > heldBefore[i]) {
        diagnostic("server: closing a connection whose answers were not kept by the storage");
        c.dead = true;
      }
    }
  }
  for (std::size_t i = kFirstConnection; i < fds.size(); ++i) {
    Connection& c = *connections_[i - kFirstConnection];
    if (c.dead) continue;
    writeTo(c, time);
    const char* why = nullptr;
    if (!c.dead && time >= deadline(c, &why)) {
      const bool slow = std::string_view(why) == kTooSlow;
      diagnostic(std::string("server: closing ") + (slow ? "a slow " : "an idle ") +
                 (c.game ? "game" : "HTTP") + " connection: " + why + " (" +
                 std::to_string(time - c.lastProgress) + " ms since its last byte, " +
                 std::to_string(c.requestBytes) + " bytes of its request in " +
                 std::to_string(time - c.requestSince) + " ms)");
      c.dead = true;
    }
  }
  std::erase_if(connections_, [this](const auto& c) {
    if (!c->dead) return false;
    // Closed only now, after this round's last use of its descriptor, so the number cannot
    // have been given to a newer connection meanwhile.
    closer_.close(c->fd);
    uncount(*c);
    return true;
  });
  return std::max(0, ready);
}

void GameServer::takeReplays() {
  for (auto& [owner, prepared] : replays_->takeFinished()) {
    // A connection closed meanwhile is gone; its replay with it.
    const auto found = std::find_if(connections_.begin(), connections_.end(),
                                    [owner = owner](const auto& c) { return c->id == owner; });
    if (found == connections_.end()) continue;
    (*found)->replaying = false;
    (*found)->replayed = std::move(prepared);
  }
}

void GameServer::run() {
  while (runOnce(1000) >= 0) {
  }
}

}  // namespace server
