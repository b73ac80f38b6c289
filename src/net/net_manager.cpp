#include "net/net_manager.h"

#include <algorithm>
#include <string>

#include "data/mutable_data.h"
#include "engine/diagnostics.h"
#include "net/net_data_manager.h"
#include "net/net_settings.h"
#include "net/socket_base.h"
#include "net/socket_connect.h"

namespace {

constexpr unsigned char kVersionByte = 1;
// Handled frames kept for reuse: enough for a burst of typical replies, and none larger than
// a typical reply, so the spares hold at most about a megabyte.
constexpr size_t kSpareFrames = 1024;
constexpr unsigned int kLargestSpareFrame = 1024;
constexpr unsigned int kProtocolWord = 1;

unsigned int readBig32(unsigned char const* p) {
  return (static_cast<unsigned int>(p[0]) << 24) | (static_cast<unsigned int>(p[1]) << 16) |
         (static_cast<unsigned int>(p[2]) << 8) | p[3];
}

unsigned short readBig16(unsigned char const* p) {
  return static_cast<unsigned short>((p[0] << 8) | p[1]);
}

void writeBig32(ZVMutableData* out, unsigned int value) {
  unsigned char bytes[4] = {
      static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
      static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
  out->AppenData(bytes, 4u);
}

void writeBig16(ZVMutableData* out, unsigned int value) {
  unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8),
                            static_cast<unsigned char>(value)};
  out->AppenData(bytes, 2u);
}

// Sends the newest queued frame. A send that fails puts it back and stops the flush: it
// goes out after the next successful connection instead of being lost.
bool flushNewest(std::deque<ZVMutableData*>& queue, ZVSocketConnect* connection) {
  if (queue.empty()) return false;
  ZVMutableData* frame = queue.back();
  queue.pop_back();
  if (!frame->Empty() &&
      !connection->SendMessageInfo(frame->Get(), static_cast<int>(frame->Length()))) {
    queue.push_back(frame);
    return false;
  }
  delete frame;
  return true;
}

}  // namespace

NetManager::NetManager()
    : connection_(new ZVSocketConnect(this)), http_(new ZVHttpClient), stream_(new ZVMutableData) {
  http_->init(this);
}

NetManager::~NetManager() {
  // The connection goes first: its threads stop before the buffers they feed are freed.
  delete connection_;
  delete http_;
  delete stream_;
  RemoveAllCurMessage();
  RemoveAllWaitMessage();
  RemoveDelayMessage();
  for (ZVMutableData* frame : spareFrames_) delete frame;
}

bool NetManager::init(NetDataManager* content) {
  content_ = content;
  return true;
}

void NetManager::Connect() {
  NetServerSettings const& settings = sharedNetServerSettings();
  connection_->ConnectSocket(settings.host.c_str(), settings.port, settings.connectTimeoutSeconds);
}

void NetManager::StopConnect() { connection_->StopConnect(); }

int NetManager::SocketStatus() const { return connection_->GetSocketStatus(); }

unsigned int NetManager::BufferedBytes() const { return stream_->Length(); }

void NetManager::TransIntType(unsigned int* value, int) {
  if (!value) return;
  unsigned int v = *value;
  *value = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

void NetManager::TransShortType(unsigned short* value, int) {
  if (!value) return;
  *value = static_cast<unsigned short>((*value >> 8) | (*value << 8));
}

void NetManager::EncodeHeader(ZVMutableData* body, int commandId, ZVMutableData* out) {
  if (!out) return;
  out->RemoveAllData();
  unsigned int bodyLength = body ? body->Length() % 65536u : 0u;
  writeBig32(out, kClientHeaderSize + bodyLength);
  out->AppenData(&kVersionByte, 1u);
  writeBig16(out, static_cast<unsigned int>(commandId));
  writeBig32(out, kProtocolWord);
  writeBig16(out, bodyLength);
  if (body) out->AppenData(body->Get(), bodyLength);
}

bool NetManager::DecodeHeader(ZVMutableData* frame, int& commandId, ZVMutableData* body) {
  if (!frame || !body || frame->Length() < kServerHeaderSize) return false;
  unsigned char const* p = frame->Get();
  unsigned int version = p[4];
  unsigned int protocol = readBig32(p + 7);
  if (version != kVersionByte || protocol != kProtocolWord) {
    engine::diagnostic("net: frame of command " + std::to_string(readBig16(p + 5)) +
                       ": version byte " + std::to_string(version) + ", protocol word " +
                       std::to_string(protocol) + "; stream emptied");
    stream_->RemoveAllData();
    return false;
  }
  unsigned int bodyLength = readBig16(p + 13);
  // SplitMessage only queues frames whose body fits; this guards frames built elsewhere.
  if (kServerHeaderSize + bodyLength > frame->Length()) return false;
  body->RemoveAllData();
  if (bodyLength > 0) body->AppenData(p + kServerHeaderSize, bodyLength);
  commandId = readBig16(p + 5);
  return true;
}

void NetManager::framingError(int commandId, char const* reason) {
  engine::diagnostic("net: frame of command " + std::to_string(commandId) + ": " + reason + "; " +
                     std::to_string(stream_->Length()) + " buffered bytes dropped");
  stream_->RemoveAllData();
}

unsigned int NetManager::cutFrames(unsigned char const* bytes, unsigned int size,
                                   FramingProblem& problem) {
  unsigned int used = 0;
  while (size - used > 7) {
    unsigned char const* p = bytes + used;
    unsigned int frameLength = readBig32(p);
    problem.commandId = readBig16(p + 5);
    if (frameLength < kServerHeaderSize) {
      problem.reason = "length below the 15-byte header";
      return used;
    }
    if (frameLength > kMaxFrameSize) {
      problem.reason = "length above the 1 MiB limit";
      return used;
    }
    if (size - used < frameLength) return used;
    unsigned int bodyLength = readBig16(p + 13);
    if (kServerHeaderSize + bodyLength > frameLength) {
      problem.reason = "body length past the end of the frame";
      return used;
    }
    ZVMutableData* frame = takeSpareFrame();
    frame->AppenData(p, frameLength);
    received_.push_front(frame);
    used += frameLength;
  }
  return used;
}

void NetManager::SplitMessage(char const* data, int length) {
  if (!data || length <= 0) return;
  auto const* bytes = reinterpret_cast<unsigned char const*>(data);
  auto size = static_cast<unsigned int>(length);
  FramingProblem problem;
  // Only a frame begun in an earlier chunk is gathered in the stream buffer, and only up to
  // its end; the whole frames after it are cut from the chunk in place and its unfinished
  // tail is kept. Most bytes are so copied once, into their frame.
  while (!stream_->Empty() && size > 0 && !problem.reason) {
    unsigned int held = stream_->Length();
    unsigned int wanted = held < 8 ? 8 : readBig32(stream_->Get());
    // A length the cutter refuses is taken with the whole chunk, which its error then drops.
    unsigned int take =
        wanted > held && wanted <= kMaxFrameSize ? std::min(size, wanted - held) : size;
    stream_->AppenData(bytes, take);
    bytes += take;
    size -= take;
    stream_->Pop(cutFrames(stream_->Get(), stream_->Length(), problem));
  }
  if (!problem.reason && size > 0) {
    unsigned int used = cutFrames(bytes, size, problem);
    bytes += used;
    size -= used;
  }
  stream_->AppenData(bytes, size);
  if (problem.reason) framingError(problem.commandId, problem.reason);
}

bool NetManager::sendFrame(ZVMutableData* frame) {
  return connection_->SendMessageInfo(frame->Get(), static_cast<int>(frame->Length()));
}

void NetManager::SendMessage(int commandId, ZVMutableData* body, bool wait) {
  if (body && body->Length() > kMaxBodySize) {
    // The 16-bit body length cannot describe it; a frame with a wrapped length would
    // desynchronise the stream for every later message.
    engine::diagnostic("net: request " + std::to_string(commandId) + " not sent: body of " +
                       std::to_string(body->Length()) + " bytes exceeds " +
                       std::to_string(kMaxBodySize));
    return;
  }
  auto* frame = new ZVMutableData;
  EncodeHeader(body, commandId, frame);
  if (connection_->GetSocketStatus() != ZVSocketN::kSocketConnected) {
    if (wait) {
      RemoveAllWaitMessage();
      waiting_.push_back(frame);
    } else {
      raiseEvent(kNetEventNoConnection);
      delayed_.push_back(frame);
    }
    return;
  }
  if (sendFrame(frame)) {
    delete frame;
  } else {
    delayed_.push_back(frame);
  }
}

void NetManager::SendHttpMessage(int commandId, ZVMutableData* record) {
  if (record && !record->Empty()) {
    http_->AddOneMessage(commandId, record->Get(), static_cast<int>(record->Length()));
  } else {
    http_->AddOneMessage(commandId, nullptr, 0);
  }
}

bool NetManager::DealMessageListOnce() {
  if (received_.empty()) return false;
  if (content_ && content_->IsNotDealOrReDealInfo()) return false;
  ZVMutableData* frame = received_.back();
  int commandId = 0;
  // The content layer does not keep the body past the call, so one buffer serves every frame.
  ZVMutableData* body = &body_;
  if (!DecodeHeader(frame, commandId, body)) {
    commandId = 0;
    body->RemoveAllData();
  }
  bool done =
      content_ ? content_->ReceiveMessage(commandId, body->Empty() ? nullptr : body) : false;
  body->RemoveAllData();
  // The content layer may have emptied the queue meanwhile (a reconnect clears it).
  if (done && !received_.empty() && received_.back() == frame) {
    received_.pop_back();
    keepSpareFrame(frame);
  }
  return true;
}

ZVMutableData* NetManager::takeSpareFrame() {
  if (spareFrames_.empty()) return new ZVMutableData;
  ZVMutableData* frame = spareFrames_.back();
  spareFrames_.pop_back();
  return frame;
}

void NetManager::keepSpareFrame(ZVMutableData* frame) {
  if (spareFrames_.size() >= kSpareFrames || frame->capacity() > kLargestSpareFrame) {
    delete frame;
    return;
  }
  frame->RemoveAllData();
  spareFrames_.push_back(frame);
}

bool NetManager::DealWaitMessageOnce() { return flushNewest(waiting_, connection_); }

bool NetManager::DealDelayMessageOnce() { return flushNewest(delayed_, connection_); }

void NetManager::deleteAll(std::deque<ZVMutableData*>& queue) {
  for (ZVMutableData* frame : queue) delete frame;
  queue.clear();
}

void NetManager::RemoveAllCurMessage() { deleteAll(received_); }
void NetManager::RemoveAllWaitMessage() { deleteAll(waiting_); }
void NetManager::RemoveDelayMessage() { deleteAll(delayed_); }

void NetManager::NetMgrLoop(float dt) {
  // The work of a tick stays bounded however fast the server sends: a flood waits in the
  // socket and in TCP instead of in this process.
  connection_->SetDeliveryLimit(received_.size() < kMaxQueuedFrames ? kDeliveryBytesPerTick : 0u);
  connection_->UpdateSocket(dt);
  DealMessageListOnce();
  http_->UpdateMessage(dt);
  // Handlers may raise new events (a reconnect that fails at once); those wait for the next
  // tick instead of being lost when the list is emptied.
  std::vector<int> events;
  events.swap(events_);
  for (int event : events) {
    if (event == kNetEventClearReceived) {
      RemoveAllCurMessage();
    } else if (content_) {
      content_->ReceiveMessage(event, nullptr);
    }
  }
}

void NetManager::ZVSocketRevMessage(ZVSocketN::ZVSocket*, int errorCode, char const* data,
                                    int length) {
  // Receive errors arrive on the receive thread: nothing here may be touched from there.
  if (errorCode != 0) return;
  SplitMessage(data, length);
}

void NetManager::ZVSocketSendMessage(ZVSocketN::ZVSocket*, int) {}

void NetManager::ZVSocketConnectTarget(ZVSocketN::ZVSocket*, int status) {
  if (status == ZVSocketN::kSocketConnected) {
    stream_->RemoveAllData();
    retryCounter_ = 3;
    while (DealWaitMessageOnce()) {
    }
    if (waiting_.empty()) {
      while (DealDelayMessageOnce()) {
      }
    }
    return;
  }
  if (!ZVSocketN::isEndStatus(status)) return;
  // The bytes of a frame cut off by the loss belong to no frame of the next connection:
  // kept, they would be glued to its first reply and corrupt it.
  stream_->RemoveAllData();
  events_.clear();
  if (retryCounter_ > 0) --retryCounter_;
  switch (status) {
    case ZVSocketN::kSocketTimedOut:
      raiseEvent(kNetEventNoConnection);
      break;
    case ZVSocketN::kSocketClosedLocally:
      raiseEvent(kNetEventClosedLocally);
      break;
    case ZVSocketN::kSocketRefused:
      raiseEvent(kNetEventRefused);
      break;
    default:
      raiseEvent(retryCounter_ > 0 ? kNetEventLostWithRetry : kNetEventNoConnection);
      break;
  }
  raiseEvent(kNetEventClearReceived);
}

void NetManager::ZVSocketConnectFailed(ZVSocketN::ZVSocket*) {
  retryCounter_ = 3;
  raiseEvent(kNetEventConnectFailed);
  RemoveAllWaitMessage();
  raiseEvent(kNetEventClearReceived);
}

void NetManager::zvHttpMessageGetInfo(int commandId, ZVMutableData* request, ZVMutableData* body,
                                      int transferResult, int httpStatus) {
  if (content_) content_->ReceiveHttpMessage(commandId, request, body, transferResult, httpStatus);
}
