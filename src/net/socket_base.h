#pragma once
// Shared pieces of the socket layer: connection statuses, the reference-counted base of
// connections and acceptors, and the wall clock the connect deadlines use.
#include <atomic>
#include <string>

namespace ZVSocketN {

// Connection statuses. Anything above kSocketConnected is final: the socket is closed and
// reported exactly once through ZVSocketDelegate::ZVSocketConnectTarget.
enum SocketStatus : int {
  kSocketNotStarted = 0,
  kSocketConnecting = 1,
  kSocketConnected = 2,
  kSocketConnectError = 3,
  kSocketLost = 4,
  kSocketClosedLocally = 5,
  kSocketTimedOut = 6,
  kSocketRefused = 7,
};

inline bool isEndStatus(int status) { return status > kSocketConnected; }

// Wall-clock seconds (with microseconds). Only the socket threads' deadlines use it; game
// logic never does.
double GetCurrentSysTime();

// Base of connections and acceptors. Starts with one reference; ReleaseSocket() deletes the
// object when the last reference goes. Callers test for null before releasing.
class ZVSocketBase {
 public:
  ZVSocketBase() = default;
  ZVSocketBase(ZVSocketBase const&) = delete;
  ZVSocketBase& operator=(ZVSocketBase const&) = delete;
  virtual ~ZVSocketBase() = default;

  void RetainSocket() { refCount_.fetch_add(1, std::memory_order_relaxed); }
  void ReleaseSocket() {
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  // Dotted IPv4 texts, or null when not known.
  char const* GetSelfIp() const { return selfIp_.empty() ? nullptr : selfIp_.c_str(); }
  char const* GetOtherIp() const { return otherIp_.empty() ? nullptr : otherIp_.c_str(); }
  // 0 none, 1 outgoing connection, 2 accepted connection.
  int GetSocketType() const { return socketType_; }

 protected:
  std::string selfIp_;
  std::string otherIp_;
  int socketType_ = 0;

 private:
  std::atomic<int> refCount_{1};
};

// Releases a socket if there is one.
inline void releaseSocket(ZVSocketBase* socket) {
  if (socket) socket->ReleaseSocket();
}

}  // namespace ZVSocketN
