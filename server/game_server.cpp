#include "game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "http_exchange.h"
#include "wire_frame.h"

namespace server {
namespace {

long long steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

// A listening socket on host:port, or -1; `port` receives the port actually bound.
int listenOn(const std::string& host, int& port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    std::printf("server: %s is not an IPv4 address\n", host.c_str());
    return -1;
  }
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0) {
    std::printf("server: cannot listen on %s:%d: %s\n", host.c_str(), port, std::strerror(errno));
    close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  setNonBlocking(fd);
  return fd;
}

}  // namespace

struct GameServer::Connection {
  int fd = -1;
  bool game = true;
  std::string in;
  std::string out;
  Session session;
  std::size_t sentTotal = 0;
  bool closeWhenSent = false;
  bool continueSent = false;
  bool dead = false;
  long long nextDripAt = 0;  // steady clock, microseconds
};

GameServer::GameServer(const ServerOptions& options, Storage& storage, RulesSettings rules)
    : options_(options), storage_(storage), rules_(storage, std::move(rules)) {}

std::unique_ptr<GameServer> GameServer::start(const ServerOptions& options, Storage& storage, RulesSettings rules) {
  int tcpPort = options.port;
  int httpPort = options.httpPort;
  const int tcp = listenOn(options.host, tcpPort);
  if (tcp < 0) return nullptr;
  const int http = listenOn(options.host, httpPort);
  if (http < 0) {
    close(tcp);
    return nullptr;
  }
  if (rules.httpBase.empty()) rules.httpBase = "http://" + options.host + ":" + std::to_string(httpPort);
  std::unique_ptr<GameServer> s(new GameServer(options, storage, std::move(rules)));
  s->tcpListener_ = tcp;
  s->httpListener_ = http;
  s->tcpPort_ = tcpPort;
  s->httpPort_ = httpPort;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  s->wakeRead_ = pipeEnds[0];
  s->wakeWrite_ = pipeEnds[1];
  return s;
}

GameServer::~GameServer() {
  for (auto& c : connections_) close(c->fd);
  for (int fd : {tcpListener_, httpListener_, wakeRead_, wakeWrite_})
    if (fd >= 0) close(fd);
}

void GameServer::stop() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(wakeWrite_, &byte, 1);
}

void GameServer::accept(int listener, bool game) {
  while (true) {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (game && options_.faults.refuse) {
      // A zero linger turns the close into a reset, as a refusing peer would.
      linger reset{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      close(fd);
      continue;
    }
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->game = game;
    connections_.push_back(std::move(c));
  }
}

void GameServer::readFrom(Connection& c) {
  char buffer[16384];
  while (true) {
    const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n == 0) {
      c.dead = true;
      return;
    }
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) c.dead = true;
      break;
    }
    c.in.append(buffer, std::size_t(n));
    if (!c.game && c.in.size() > kMaxHttpBody + 64 * 1024) break;
  }
  if (c.game) {
    while (true) {
      CutOutcome cut = cutRequest(c.in);
      if (cut.result == CutResult::kNeedMore) break;
      if (cut.result == CutResult::kBroken) {
        std::printf("server: closing a game connection: %s\n", cut.reason.c_str());
        c.dead = true;
        return;
      }
      if (std::optional<Reply> reply = rules_.handle(cut.request, c.session)) {
        c.out += encodeReply(reply->command, reply->body, options_.faults.badVersion ? 2 : 1);
      }
    }
    return;
  }
  const HttpParseOutcome parsed = parseHttpRequest(c.in, c.continueSent);
  switch (parsed.state) {
    case HttpParse::kNeedMore: break;
    case HttpParse::kNeedContinue:
      c.out += "HTTP/1.1 100 Continue\r\n\r\n";
      c.continueSent = true;
      break;
    case HttpParse::kBroken:
      std::printf("server: rejecting an HTTP request: %s\n", parsed.reason.c_str());
      c.out += httpResponse(parsed.reason.find("cap") != std::string::npos ? 413 : 400, "text/plain", parsed.reason);
      c.closeWhenSent = true;
      break;
    case HttpParse::kComplete:
      c.out += respondHttp(parsed.request, storage_);
      c.closeWhenSent = true;
      break;
  }
}

void GameServer::writeTo(Connection& c, long long now) {
  while (!c.out.empty()) {
    std::size_t chunk = c.out.size();
    const FaultModes& faults = options_.faults;
    if (c.game && faults.dripMicros > 0) {
      if (now < c.nextDripAt) return;
      chunk = 1;
    }
    if (c.game && faults.closeAfterBytes) chunk = std::min(chunk, *faults.closeAfterBytes - c.sentTotal);
    if (chunk == 0) break;
    const ssize_t n = send(c.fd, c.out.data(), chunk, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) c.dead = true;
      return;
    }
    c.out.erase(0, std::size_t(n));
    c.sentTotal += std::size_t(n);
    if (c.game && faults.dripMicros > 0) {
      c.nextDripAt = now + faults.dripMicros;
      return;
    }
  }
  if (c.game && options_.faults.closeAfterBytes && c.sentTotal >= *options_.faults.closeAfterBytes) c.dead = true;
  if (c.out.empty() && c.closeWhenSent) c.dead = true;
}

void GameServer::run() {
  std::vector<pollfd> fds;
  while (true) {
    fds.clear();
    fds.push_back({wakeRead_, POLLIN, 0});
    fds.push_back({tcpListener_, POLLIN, 0});
    fds.push_back({httpListener_, POLLIN, 0});
    for (const auto& c : connections_) {
      short events = POLLIN;
      if (!c->out.empty()) events |= POLLOUT;
      fds.push_back({c->fd, events, 0});
    }
    const bool dripping = options_.faults.dripMicros > 0 &&
                          std::any_of(connections_.begin(), connections_.end(),
                                      [](const auto& c) { return c->game && !c->out.empty(); });
    const int waitMicros = dripping ? options_.faults.dripMicros : 1000000;
    const timespec wait{waitMicros / 1000000, (waitMicros % 1000000) * 1000L};
    ppoll(fds.data(), fds.size(), &wait, nullptr);
    if (fds[0].revents & POLLIN) return;
    if (fds[1].revents & POLLIN) accept(tcpListener_, true);
    if (fds[2].revents & POLLIN) accept(httpListener_, false);
    const long long now = steadyMicros();
    // Connections accepted in this round have no poll entry yet; they are served next round.
    for (std::size_t i = 3; i < fds.size(); ++i) {
      Connection& c = *connections_[i - 3];
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) readFrom(c);
      if (!c.dead) writeTo(c, now);
    }
    std::erase_if(connections_, [](const auto& c) {
      if (c->dead) close(c->fd);
      return c->dead;
    });
  }
}

}  // namespace server
