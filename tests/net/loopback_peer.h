#pragma once
// Small loopback peers made by the tests themselves: a listener on a free port, a port that
// nobody listens on, and pumps that tick a connection until something happened.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace net_test {

// A listening IPv4 socket on 127.0.0.1 and a free port; closed with the object.
class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog = 8) {
    descriptor_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(descriptor_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    listen(descriptor_, backlog);
    socklen_t size = sizeof local;
    getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &size);
    port_ = ntohs(local.sin_port);
  }
  ~LoopbackListener() { close(descriptor_); }
  LoopbackListener(LoopbackListener const&) = delete;
  LoopbackListener& operator=(LoopbackListener const&) = delete;

  unsigned short port() const { return port_; }
  int descriptor() const { return descriptor_; }
  // Connections accepted from now on get a receive buffer of about `bytes` (the kernel
  // rounds it), so a peer that does not read stops the sender early.
  void shrinkReceiveBuffer(int bytes) {
    setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  }
  // Blocks until a client connects; -1 on error.
  int acceptOne() { return accept(descriptor_, nullptr, nullptr); }

 private:
  int descriptor_ = -1;
  unsigned short port_ = 0;
};

// A port that was free a moment ago and has no listener now.
inline unsigned short closedPort() {
  LoopbackListener probe;
  return probe.port();
}

// A plain blocking client socket connected to 127.0.0.1:port, or -1.
inline int connectRaw(unsigned short port) {
  int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(descriptor, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// A non-blocking client socket whose connect may still be under way.
inline int connectWithoutWaiting(unsigned short port) {
  int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(descriptor, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
  return descriptor;
}

inline void sendAll(int descriptor, std::string const& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

// Sends bytes to a peer descriptor from a thread of its own, and closes the descriptor when
// it goes; its end is shut first, so that a send blocked on a client that stopped reading
// returns.
class BackgroundSender {
 public:
  BackgroundSender(int descriptor, std::string bytes)
      : descriptor_(descriptor),
        thread_([this, bytes = std::move(bytes)] { sendAll(descriptor_, bytes); }) {}
  ~BackgroundSender() {
    shutdown(descriptor_, SHUT_RDWR);
    thread_.join();
    close(descriptor_);
  }
  BackgroundSender(BackgroundSender const&) = delete;
  BackgroundSender& operator=(BackgroundSender const&) = delete;

 private:
  int descriptor_;
  std::thread thread_;
};

// The longest a test waits for another thread or process: a safety net far above the normal
// wait (milliseconds), so a busy machine never trips it. Reaching it is a failure.
constexpr double kSafetyNetSeconds = 120.0;

// Calls tick every 5 ms until done() holds. When the safety net runs out first, the failure
// names `what`, the thing that did not arrive.
inline ::testing::AssertionResult waitUntil(std::function<void()> const& tick,
                                            std::function<bool()> const& done,
                                            std::string const& what) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSafetyNetSeconds);
  while (std::chrono::steady_clock::now() < end) {
    tick();
    if (done()) return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  tick();
  if (done()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << " did not arrive within " << kSafetyNetSeconds << " s";
}

// Calls tick every 5 ms for `seconds` of wall time: a window in which nothing further may
// arrive. It passes on a slow machine too, where it only looks less closely.
inline void keepTicking(std::function<void()> const& tick, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  tick();
}

}  // namespace net_test
