#pragma once
// The message layer: frames requests onto the one TCP connection to the game server, cuts
// the reply stream into whole frames and hands them, one per tick, to the content layer. It
// turns connection statuses into the event codes below and owns the HTTP client. Main thread.
//
// Client frame: length(4) version(1)=1 command(2) protocol(4)=1 bodyLength(2) body.
// Server frame: length(4) version(1)=1 command(2) protocol(4)=1 reserved(2) bodyLength(2) body.
// All integers big-endian.
#include <deque>
#include <vector>

#include "data/mutable_data.h"
#include "net/http_client.h"
#include "net/socket_delegate.h"

class NetDataManager;
class ZVSocketConnect;

// Connection events, delivered to the content layer as messages without a body.
enum NetEventCode : int {
  kNetEventLostWithRetry = 6000,  // lost or failed after starting; automatic retries remain
  kNetEventClosedLocally = 6001,  // closed locally while open
  kNetEventNoConnection = 6002,   // timed out, retries exhausted, or sent while offline
  kNetEventConnectFailed = 6003,  // failed at once (lookup, socket, immediate refusal)
  kNetEventRefused = 6005,        // refused or reset while being established
  kNetEventClearReceived = 6006,  // follows each of the above: the receive queue is emptied
};

class NetManager : public ZVSocketN::ZVSocketDelegate, public ZVHttpClientDelegate {
 public:
  static constexpr unsigned int kClientHeaderSize = 13;
  static constexpr unsigned int kServerHeaderSize = 15;
  // A server frame longer than this is a framing error; it is never buffered or waited for.
  static constexpr unsigned int kMaxFrameSize = 1u << 20;
  static constexpr unsigned int kMaxBodySize = 65535;
  // Whole frames are handed on one a tick. While this many wait, no received bytes are taken
  // from the socket: its buffer fills, it stops reading and TCP holds the server back.
  static constexpr size_t kMaxQueuedFrames = 64;
  // Received bytes taken from the socket in one tick while the queue has room.
  static constexpr unsigned int kDeliveryBytesPerTick = 64u * 1024u;

  NetManager();
  ~NetManager() override;
  NetManager(NetManager const&) = delete;
  NetManager& operator=(NetManager const&) = delete;

  // The content layer is not owned; null is allowed (messages then stay queued).
  virtual bool init(NetDataManager* content);
  // Every tick, before the logic manager: socket delivery (at most kDeliveryBytesPerTick, none
  // while kMaxQueuedFrames wait), one received frame, one HTTP result, then the connection
  // events.
  virtual void NetMgrLoop(float dt);

  // Connects to the configured game server unless a connection is open or being opened.
  void Connect();
  void StopConnect();
  // Frames and sends one request, or queues it while offline: with `wait` it replaces the
  // one waiting request, without it joins the delay queue and raises 6002. A request the open
  // connection refuses (it broke, or the server stopped reading and the send queue is full)
  // joins the delay queue too and goes out whole after the next connection. The body stays the
  // caller's; null sends no body.
  void SendMessage(int commandId, ZVMutableData* body, bool wait);
  // Queues an HTTP request record (the body's bytes) for command 9000 to 9002.
  void SendHttpMessage(int commandId, ZVMutableData* record);

  // Writes the 13-byte client header and the body into `out` (emptied first). Null `out`
  // does nothing; a null body writes the header alone.
  static void EncodeHeader(ZVMutableData* body, int commandId, ZVMutableData* out);
  // Checks and reads one whole server frame. A bad version byte or protocol word empties the
  // stream buffer and fails.
  bool DecodeHeader(ZVMutableData* frame, int& commandId, ZVMutableData* body);
  // Appends received bytes and queues every whole frame they complete. A frame shorter than
  // its header, longer than kMaxFrameSize or with a body past its end empties the stream
  // buffer with one diagnostic line.
  void SplitMessage(char const* data, int length);

  bool DealMessageListOnce();
  bool DealWaitMessageOnce();
  bool DealDelayMessageOnce();
  void RemoveAllCurMessage();
  void RemoveAllWaitMessage();
  void RemoveDelayMessage();

  // Reverse the bytes of a 32- or 16-bit value in place (the wire is big-endian).
  static void TransIntType(unsigned int* value, int unused);
  static void TransShortType(unsigned short* value, int unused);

  // Inspection, for the owner and tests.
  size_t ReceivedCount() const { return received_.size(); }
  size_t WaitingCount() const { return waiting_.size(); }
  size_t DelayedCount() const { return delayed_.size(); }
  unsigned int BufferedBytes() const;
  int RetryCounter() const { return retryCounter_; }
  int SocketStatus() const;

  void ZVSocketRevMessage(ZVSocketN::ZVSocket* socket, int errorCode, char const* data,
                          int length) override;
  void ZVSocketSendMessage(ZVSocketN::ZVSocket* socket, int errorCode) override;
  void ZVSocketConnectTarget(ZVSocketN::ZVSocket* socket, int status) override;
  void ZVSocketConnectFailed(ZVSocketN::ZVSocket* socket) override;
  void zvHttpMessageGetInfo(int commandId, ZVMutableData* request, ZVMutableData* body,
                            int transferResult, int httpStatus) override;

 private:
  void raiseEvent(int code) { events_.push_back(code); }
  void framingError(int commandId, char const* reason);
  struct FramingProblem {
    int commandId = 0;
    char const* reason = nullptr;  // null while the bytes frame well
  };
  // Queues the whole frames at the start of `bytes` and returns how many bytes they took.
  // Stops at the first frame that cannot be cut, with `problem` saying why.
  unsigned int cutFrames(unsigned char const* bytes, unsigned int size, FramingProblem& problem);
  bool sendFrame(ZVMutableData* frame);
  static void deleteAll(std::deque<ZVMutableData*>& queue);
  // Handled frames of typical size are kept and refilled by the cutter instead of being
  // allocated anew for every frame.
  ZVMutableData* takeSpareFrame();
  void keepSpareFrame(ZVMutableData* frame);

  NetDataManager* content_ = nullptr;
  ZVSocketConnect* connection_;
  ZVHttpClient* http_;
  ZVMutableData* stream_;
  int retryCounter_ = 0;
  std::deque<ZVMutableData*> received_;  // newest at the front, oldest at the back
  std::deque<ZVMutableData*> delayed_;   // oldest at the front; sent from the back
  std::deque<ZVMutableData*> waiting_;   // at most one frame
  std::vector<int> events_;
  std::vector<ZVMutableData*> spareFrames_;
  ZVMutableData body_;  // the body being handed to the content layer
};
