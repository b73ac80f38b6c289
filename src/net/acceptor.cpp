/*
 * Accepts TCP connections on a background thread and hands them over on the main thread.
 * AcceptLoop() only queues raw descriptors; DealOnceAcceptor() pairs the oldest one with the
 * socket left by StartAcceptOnce() and tells the delegate. One mutex guards both the queue and the
 * held socket. InitWithListenPort() has to succeed first, and the thread is joined before the
 * descriptors it polls are closed.
 */
#include "net/acceptor.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/diagnostics.h"
#include "net/socket.h"
#include "net/socket_mgr.h"

namespace ZVSocketN {

namespace {

constexpr int kAcceptWaitMs = 30000;
constexpr int kListenBacklog = 20;

void* acceptThreadEntry(void* acceptor) {
  static_cast<ZVAcceptor*>(acceptor)->AcceptLoop();
  return nullptr;
}

}  // namespace

ZVAcceptor::ZVAcceptor(ZVSocketMgr* manager, ZVAcceptorDelegate* delegate)
    : manager_(manager), delegate_(delegate) {
  // Writing to this eventfd ends the thread's poll() at once; without it a stop could wait up to
  // kAcceptWaitMs, 30 seconds.
  wakeDescriptor_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

ZVAcceptor::~ZVAcceptor() {
  ReleaseAcceptThread();
  if (listenDescriptor_ >= 0) close(listenDescriptor_);
  if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
  // Connections still queued were never given to a socket object, so closing them falls to the
  // acceptor.
  for (int descriptor : accepted_) close(descriptor);
  releaseSocket(held_);
}

bool ZVAcceptor::InitWithListenPort(int port) {
  int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  if (descriptor < 0) return false;
  int on = 1;
  setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(static_cast<unsigned short>(port));
  if (bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      listen(descriptor, kListenBacklog) != 0) {
    engine::diagnostic("acceptor: cannot listen on port " + std::to_string(port) + ": " +
                       std::strerror(errno));
    close(descriptor);
    return false;
  }
  // Reads back the bound address, because with port 0 the system picks the number and only this
  // call reveals it.
  socklen_t size = sizeof local;
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size);
  listenPort_ = ntohs(local.sin_port);
  listenDescriptor_ = descriptor;
  if (manager_) manager_->AddAcceptor(this);
  return true;
}

bool ZVAcceptor::StartAcceptOnce(ZVSocket* socket) {
  if (!socket || listenDescriptor_ < 0) return false;
  {
    std::lock_guard lock(mutex_);
    // Retained before the old one is released, so passing the socket that is already held cannot
    // drop its last reference.
    socket->RetainSocket();
    releaseSocket(held_);
    held_ = socket;
  }
  if (threadStarted_) return true;
  running_.store(true);
  threadStarted_ = pthread_create(&thread_, nullptr, acceptThreadEntry, this) == 0;
  if (!threadStarted_) {
    running_.store(false);
    return false;
  }
  std::unique_lock lock(startMutex_);
  // The predicate covers a thread that reports before this wait begins; its notification alone
  // would be missed.
  started_.wait(lock, [this] { return threadReported_; });
  return true;
}

void ZVAcceptor::AcceptLoop() {
  {
    std::lock_guard lock(startMutex_);
    threadReported_ = true;
  }
  started_.notify_all();
  while (running_.load()) {
    pollfd watched[2] = {{listenDescriptor_, POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}};
    int ready = poll(watched, wakeDescriptor_ >= 0 ? 2 : 1, kAcceptWaitMs);
    // The wake-up may come from ReleaseAcceptThread(), so the flag is checked before the listening
    // socket is touched.
    if (!running_.load()) break;
    if (ready <= 0 || !(watched[0].revents & POLLIN)) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    int descriptor = accept(listenDescriptor_, nullptr, nullptr);
    if (descriptor < 0) continue;
    std::lock_guard lock(mutex_);
    accepted_.push_back(descriptor);
  }
}

void ZVAcceptor::DealOnceAcceptor() {
  ZVSocket* socket = nullptr;
  int descriptor = -1;
  {
    std::lock_guard lock(mutex_);
    if (accepted_.empty() || !held_) return;
    descriptor = accepted_.front();
    accepted_.pop_front();
    socket = held_;
    // Emptied before the callback, so the delegate can call StartAcceptOnce() from inside it; the
    // reference moves to the local pointer and is dropped at the end.
    held_ = nullptr;
  }
  if (socket->InitWithSocket(descriptor) && delegate_) delegate_->ZVAcceptorGetSocket(this, socket);
  socket->ReleaseSocket();
}

void ZVAcceptor::ReleaseAcceptThread() {
  if (!threadStarted_) return;
  running_.store(false);
  if (wakeDescriptor_ >= 0) eventfd_write(wakeDescriptor_, 1);
  pthread_join(thread_, nullptr);
  threadStarted_ = false;
}

}  // namespace ZVSocketN
