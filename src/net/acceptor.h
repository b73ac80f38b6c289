#pragma once
// A listening socket that hands each accepted connection to a socket object the owner
// provides. The game itself never listens; tests and tools do.
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "net/socket_base.h"

namespace ZVSocketN {

class ZVSocket;
class ZVSocketMgr;
class ZVAcceptor;

class ZVAcceptorDelegate {
 public:
  virtual ~ZVAcceptorDelegate() = default;
  // Main thread: socket now holds an accepted connection (status 2).
  virtual void ZVAcceptorGetSocket(ZVAcceptor* acceptor, ZVSocket* socket) {}
};

class ZVAcceptor : public ZVSocketBase {
 public:
  // Neither the manager nor the delegate is owned.
  ZVAcceptor(ZVSocketMgr* manager, ZVAcceptorDelegate* delegate);
  ~ZVAcceptor() override;

  // Listens on port (0 picks a free one, see GetListenPort) on all local addresses and
  // registers with the manager.
  bool InitWithListenPort(int port);
  int GetListenPort() const { return listenPort_; }
  // Holds socket (one reference) for the next accepted connection and makes sure the accept
  // thread runs.
  bool StartAcceptOnce(ZVSocket* socket);
  // Main thread: gives the oldest accepted descriptor to the held socket. A descriptor that
  // arrives while no socket is held waits for the next StartAcceptOnce.
  void DealOnceAcceptor();
  // Stops the accept thread and waits for it.
  void ReleaseAcceptThread();

  void AcceptLoop();

 private:
  ZVSocketMgr* manager_;
  ZVAcceptorDelegate* delegate_;
  int listenDescriptor_ = -1;
  int listenPort_ = 0;
  int wakeDescriptor_ = -1;
  std::recursive_mutex mutex_;  // held_ and accepted_
  ZVSocket* held_ = nullptr;
  std::deque<int> accepted_;
  pthread_t thread_{};
  bool threadStarted_ = false;
  std::atomic<bool> running_{false};
  std::mutex startMutex_;
  std::condition_variable started_;
  bool threadReported_ = false;
};

}  // namespace ZVSocketN
