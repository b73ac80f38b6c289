#pragma once
// One non-blocking TCP connection. The socket manager's threads connect it, read it and write
// out what the kernel could not take at once; the main thread sends on it and takes its
// received bytes and statuses in DealSocketInfoOnce.
#include <atomic>
#include <deque>
#include <mutex>

#include "data/mutable_data.h"
#include "net/socket_base.h"
#include "net/socket_delegate.h"

namespace ZVSocketN {

class ZVSocketMgr;

class ZVSocket : public ZVSocketBase {
 public:
  static constexpr int kReceiveScratchSize = 2049;
  // The receive thread stops reading once this many received bytes wait for the main thread;
  // TCP then holds the peer back until they are delivered. Nothing is dropped.
  static constexpr unsigned int kReceiveBufferCap = 256u * 1024u;
  // Received bytes handed on by one delivery step unless SetDeliveryLimit says otherwise.
  static constexpr unsigned int kDefaultDeliveryLimit = 64u * 1024u;
  // Bytes a send may leave waiting for the kernel, the same bound as the receive side's: a
  // peer that lets this much pile up has stopped reading, and the connection ends as lost.
  static constexpr unsigned int kSendBufferCap = kReceiveBufferCap;

  // Neither the manager nor the delegate is owned.
  ZVSocket(ZVSocketMgr* manager, ZVSocketDelegate* delegate);
  ~ZVSocket() override;

  // Starts an outgoing connection to host (name or dotted IPv4) and port; timeout in seconds.
  // True while the attempt is under way (or when this socket was already started). On an
  // immediate failure the delegate's ZVSocketConnectFailed is called before this returns
  // false; the caller may have released the socket by then and must not use it again.
  bool InitWithConnect(char const* host, unsigned short port, float timeout);
  // Adopts an accepted descriptor; false (and the descriptor closed) when it cannot be used.
  bool InitWithSocket(int descriptor);

  // Main thread. Sends all `length` bytes, in order after those of earlier calls: what the
  // kernel does not take at once waits in the outgoing queue for the receive thread to write
  // (the delegate's ZVSocketSendMessage is told). False when not connected, when the
  // connection broke, or when the bytes would take the queue past kSendBufferCap; the last
  // prints one diagnostic line and ends the connection as lost (status 4).
  bool SendMessageInfo(void const* data, int length);
  // Receive thread: one read of at most kReceiveScratchSize bytes.
  bool RevMessage();  // true when bytes were read
  // Receive thread: writes as much of the outgoing queue as the kernel takes now; a send
  // error ends the connection as lost. True when bytes went out.
  bool FlushOutgoing();
  // Bytes waiting in the outgoing queue.
  unsigned int QueuedSendBytes();
  // Main thread: delivers up to the delivery limit of the queued bytes and the oldest queued
  // status in the order they arose: the connected status before the bytes, an end status
  // only once no bytes wait. An ended socket delivers all it holds. True when anything was
  // delivered.
  bool DealSocketInfoOnce();
  // Main thread: the most bytes one delivery step hands on; 0 holds them (and the statuses
  // queued behind them) until the limit is raised again.
  void SetDeliveryLimit(unsigned int bytes) { deliveryLimit_ = bytes; }
  // Received bytes not yet delivered.
  unsigned int PendingBytes();
  // Receive thread: true while the received bytes have reached kReceiveBufferCap.
  bool IsReceiveBufferFull();

  // Closes the connection and drops the outgoing queue; a connected socket reports status 5.
  void StopConnect();
  // Moves to an end status, closes the descriptor and queues the status once.
  void ChangeUnConnectStatue(int status);
  bool IsEndConnectStatus() const { return isEndStatus(status_.load()); }
  void CallBackConnectStatus(int status);
  void CallBackConnectFailed();
  // Drops received bytes and queued statuses without delivering them.
  void CleanBuffer();
  // Connect-watch thread: settles a connecting socket after a probe.
  void JudgeAndDealConWithCurTime(double now, bool probeSucceeded);

  // Connect-watch thread: a zero-length send on the descriptor; 0 or the error number.
  int ProbeConnection();
  // Connect-watch thread: a probe failed with an unexpected error; the socket is handed to
  // the receive thread, whose reads settle it.
  void TreatAsConnectedAfterProbeError();

  int GetStatus() const { return status_.load(); }
  // The delegate may be cleared by an owner that goes away before the socket does.
  void SetDelegate(ZVSocketDelegate* delegate);
  void ResetProbeCounter() { probeCounter_ = 0; }
  void CountProbe() { ++probeCounter_; }
  // The descriptor, or -1; for polling only (reads and sends go through the methods).
  int GetDescriptor() const { return descriptor_.load(); }

 private:
  void configureDescriptor(int descriptor);
  // Publishes a configured descriptor in `status` and hands the socket to the manager's threads.
  void start(int descriptor, int status);
  void queueEvent(int status);
  // Under mutex_: hands the kernel what it takes of the bytes now. The count taken, or -1
  // with `error` set for a failure other than would-block (which takes 0).
  long writeSome(unsigned char const* bytes, unsigned int length, int& error);
  ZVSocketDelegate* currentDelegate();

  std::atomic<int> probeCounter_{0};  // informational: unanswered connection checks
  std::atomic<int> descriptor_{-1};
  char scratch_[kReceiveScratchSize];
  std::atomic<int> status_{kSocketNotStarted};
  ZVSocketDelegate* delegate_;
  ZVSocketMgr* manager_;
  double connectDeadline_ = 0.0;
  int receiveErrors_ = 0;
  unsigned int deliveryLimit_ = kDefaultDeliveryLimit;  // main thread only
  ZVMutableData* received_;
  // Bytes accepted by SendMessageInfo that the kernel has not taken yet, oldest first.
  ZVMutableData outgoing_;
  // received_, outgoing_, events_, delegate_ and closing the descriptor
  std::recursive_mutex mutex_;
  std::deque<int> events_;
};

}  // namespace ZVSocketN
