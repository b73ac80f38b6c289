#include "net/socket_mgr.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "net/acceptor.h"
#include "net/socket.h"

namespace ZVSocketN {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(40);

}  // namespace

void* WaitConnectMessage(void* manager) {
  static_cast<ZVSocketMgr*>(manager)->WaitConnectSocket();
  return nullptr;
}

void* DealSocketMessage(void* manager) {
  static_cast<ZVSocketMgr*>(manager)->DealSocketInfos();
  return nullptr;
}

ZVSocketMgr::ZVSocketMgr() {
  wakeDescriptor_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // The manager lives without a thread it cannot start.
  receiveThreadRunning_ = pthread_create(&receiveThread_, nullptr, DealSocketMessage, this) == 0;
  connectThreadRunning_ = pthread_create(&connectThread_, nullptr, WaitConnectMessage, this) == 0;
}

ZVSocketMgr::~ZVSocketMgr() {
  stopping_.store(true);
  {
    std::lock_guard lock(conditionMutex_);
    connectWake_ = true;
  }
  condition_.notify_all();
  wakeReceiver();
  if (connectThreadRunning_) pthread_join(connectThread_, nullptr);
  if (receiveThreadRunning_) pthread_join(receiveThread_, nullptr);

  std::vector<ZVSocket*> sockets;
  std::vector<ZVAcceptor*> acceptors;
  {
    std::lock_guard lock(mutex_);
    sockets.swap(established_);
    sockets.insert(sockets.end(), connecting_.begin(), connecting_.end());
    connecting_.clear();
    acceptors.swap(acceptors_);
  }
  for (ZVSocket* socket : sockets) socket->ReleaseSocket();
  for (ZVAcceptor* acceptor : acceptors) acceptor->ReleaseSocket();
  if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
}

void ZVSocketMgr::AddNormalSocket(ZVSocket* socket) {
  if (!socket) return;
  socket->RetainSocket();
  bool wakeWatcher = false;
  {
    std::lock_guard lock(mutex_);
    if (socket->GetStatus() == kSocketConnecting) {
      connecting_.push_back(socket);
      wakeWatcher = connecting_.size() == 1;
    } else {
      established_.push_back(socket);
    }
  }
  if (wakeWatcher) {
    std::lock_guard lock(conditionMutex_);
    connectWake_ = true;
    condition_.notify_all();
  }
  wakeReceiver();
}

void ZVSocketMgr::RemoveNormalSocket(ZVSocket* socket, bool release) {
  if (!socket) return;
  int removed = 0;
  {
    std::lock_guard lock(mutex_);
    for (auto* list : {&established_, &connecting_}) {
      auto found = std::find(list->begin(), list->end(), socket);
      if (found != list->end()) {
        list->erase(found);
        ++removed;
      }
    }
  }
  if (release) {
    for (int i = 0; i < removed; ++i) socket->ReleaseSocket();
  }
}

void ZVSocketMgr::AddAcceptor(ZVAcceptor* acceptor) {
  if (!acceptor) return;
  acceptor->RetainSocket();
  std::lock_guard lock(mutex_);
  acceptors_.push_back(acceptor);
}

void ZVSocketMgr::RemoveAcceptor(ZVAcceptor* acceptor, bool release) {
  bool removed = false;
  {
    std::lock_guard lock(mutex_);
    auto found = std::find(acceptors_.begin(), acceptors_.end(), acceptor);
    if (found != acceptors_.end()) {
      acceptors_.erase(found);
      removed = true;
    }
  }
  if (removed && release) acceptor->ReleaseSocket();
}

void ZVSocketMgr::DealSocketInfoOnce() {
  std::vector<ZVSocket*> live;
  {
    std::lock_guard lock(mutex_);
    std::vector<ZVAcceptor*> acceptors = acceptors_;
    for (ZVAcceptor* acceptor : acceptors) acceptor->DealOnceAcceptor();

    // Ended sockets leave the list before their callbacks run: a callback may connect again
    // and add to the list it would otherwise be iterating.
    std::vector<ZVSocket*> ended;
    for (size_t i = established_.size(); i-- > 0;) {
      if (established_[i]->IsEndConnectStatus()) {
        ended.push_back(established_[i]);
        established_.erase(established_.begin() + static_cast<long>(i));
      }
    }
    for (ZVSocket* socket : ended) {
      while (socket->DealSocketInfoOnce()) {
      }
      socket->ReleaseSocket();
    }
    live = established_;
    for (ZVSocket* socket : live) socket->RetainSocket();
  }
  for (ZVSocket* socket : live) socket->DealSocketInfoOnce();
  for (ZVSocket* socket : live) socket->ReleaseSocket();
}

bool ZVSocketMgr::watchConnectingOnce(double now) {
  std::lock_guard lock(mutex_);
  bool moved = false;
  for (size_t i = connecting_.size(); i-- > 0;) {
    ZVSocket* socket = connecting_[i];
    bool leaves = true;
    // A socket that already ended (time-out, failed check, closed) is not probed again: its
    // descriptor is gone and the number may belong to someone else by now.
    if (socket->GetStatus() == kSocketConnecting) {
      int error = socket->ProbeConnection();
      if (error == 0) {
        socket->JudgeAndDealConWithCurTime(now, true);
      } else if (error == ENOTCONN || error == EPIPE || error == EAGAIN || error == EWOULDBLOCK) {
        socket->CountProbe();
        socket->JudgeAndDealConWithCurTime(now, false);
        leaves = false;
      } else {
        socket->TreatAsConnectedAfterProbeError();
      }
    }
    if (!leaves) continue;
    established_.push_back(socket);
    socket->RevMessage();
    connecting_.erase(connecting_.begin() + static_cast<long>(i));
    moved = true;
  }
  return moved;
}

void ZVSocketMgr::WaitConnectSocket() {
  while (!stopping_.load()) {
    if (watchConnectingOnce(GetCurrentSysTime())) wakeReceiver();
    bool pending;
    {
      std::lock_guard lock(mutex_);
      pending = !connecting_.empty();
    }
    std::unique_lock lock(conditionMutex_);
    // The flag is set under this lock after a socket joined the list, so a socket added
    // between the check above and this wait is never missed.
    if (pending) {
      condition_.wait_for(lock, kPollInterval, [this] { return stopping_.load(); });
    } else {
      condition_.wait(lock, [this] { return connectWake_ || stopping_.load(); });
    }
    connectWake_ = false;
  }
}

int ZVSocketMgr::DealMgrOnce() {
  std::lock_guard lock(mutex_);
  int receivedCount = 0;
  for (ZVSocket* socket : established_) {
    socket->ResetProbeCounter();
    socket->FlushOutgoing();
    if (socket->RevMessage()) ++receivedCount;
  }
  return receivedCount;
}

void ZVSocketMgr::DealSocketInfos() {
  while (!stopping_.load()) {
    if (DealMgrOnce() == 0) waitForReadyIo();
  }
}

// Data is picked up, and queued bytes written, as soon as the kernel allows instead of after
// a blind sleep. A send that queues bytes wakes the wait, so its socket is watched for room.
void ZVSocketMgr::waitForReadyIo() {
  std::vector<pollfd> watched;
  watched.push_back({wakeDescriptor_, POLLIN, 0});
  {
    std::lock_guard lock(mutex_);
    for (ZVSocket* socket : established_) {
      int descriptor = socket->GetDescriptor();
      if (socket->GetStatus() != kSocketConnected || descriptor < 0) continue;
      // A socket whose buffer is full is not read, so its readable descriptor must not end
      // the wait either: the main thread's deliveries make room within a poll interval.
      short events = socket->IsReceiveBufferFull() ? 0 : POLLIN;
      if (socket->QueuedSendBytes() > 0) events |= POLLOUT;
      if (events != 0) watched.push_back({descriptor, events, 0});
    }
  }
  if (wakeDescriptor_ < 0) {
    std::this_thread::sleep_for(kPollInterval);
    return;
  }
  int ready = poll(watched.data(), watched.size(), static_cast<int>(kPollInterval.count()));
  if (ready > 0 && (watched[0].revents & POLLIN)) {
    eventfd_t drained = 0;
    eventfd_read(wakeDescriptor_, &drained);
  }
}

void ZVSocketMgr::wakeReceiver() {
  if (wakeDescriptor_ >= 0) eventfd_write(wakeDescriptor_, 1);
}

}  // namespace ZVSocketN
