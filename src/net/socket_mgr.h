#pragma once
// Owns the two worker threads of the socket layer: the connect-watch thread settles sockets
// that are connecting, the receive thread reads established ones and writes out the bytes
// their sends left queued. Received bytes and statuses reach the game only through
// DealSocketInfoOnce on the main thread.
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace ZVSocketN {

class ZVSocket;
class ZVAcceptor;

class ZVSocketMgr {
 public:
  // Starts both threads; a thread that cannot be started is simply missing.
  ZVSocketMgr();
  // Stops and joins both threads, then releases every socket and acceptor it holds.
  virtual ~ZVSocketMgr();
  ZVSocketMgr(ZVSocketMgr const&) = delete;
  ZVSocketMgr& operator=(ZVSocketMgr const&) = delete;

  // Takes one reference. A connecting socket goes to the connect watch, others are read.
  void AddNormalSocket(ZVSocket* socket);
  // Drops the socket from the lists; release says whether to drop the lists' reference.
  void RemoveNormalSocket(ZVSocket* socket, bool release);
  void AddAcceptor(ZVAcceptor* acceptor);
  void RemoveAcceptor(ZVAcceptor* acceptor, bool release);

  // Main thread: acceptor steps, clean-up of ended sockets (everything they hold is
  // delivered first), then one delivery step for every live socket.
  void DealSocketInfoOnce();

  // Any thread: a socket queued bytes to send; the receive thread wakes to watch it for room.
  void WakeForOutgoing() { wakeReceiver(); }

  // Thread bodies; they return once the manager is being destroyed.
  void WaitConnectSocket();
  void DealSocketInfos();
  // One pass of the receive thread: every established socket writes what it has queued and
  // is read once. Returns how many sockets received data.
  int DealMgrOnce();

 private:
  bool watchConnectingOnce(double now);  // true when a socket moved on
  // Waits up to one poll interval for a socket to have bytes to read or room for its queued ones.
  void waitForReadyIo();
  void wakeReceiver();

  pthread_t receiveThread_{};
  bool receiveThreadRunning_ = false;
  std::vector<ZVSocket*> established_;
  std::vector<ZVAcceptor*> acceptors_;
  std::recursive_mutex mutex_;  // the three lists
  pthread_t connectThread_{};
  bool connectThreadRunning_ = false;
  std::mutex conditionMutex_;
  std::condition_variable condition_;
  bool connectWake_ = false;  // under conditionMutex_
  std::vector<ZVSocket*> connecting_;
  std::atomic<bool> stopping_{false};
  int wakeDescriptor_ = -1;  // eventfd that ends the receive thread's poll early
};

void* WaitConnectMessage(void* manager);
void* DealSocketMessage(void* manager);

}  // namespace ZVSocketN
