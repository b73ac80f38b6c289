/*
 * Carries one TCP connection from resolving the host to handing over its end status. A descriptor,
 * opened here or adopted, is published with a status and passed to the manager. Received bytes
 * gather in received_ and statuses in events_ until DealSocketInfoOnce gives both to the delegate
 * in order; sends go straight to the kernel, or behind outgoing_ when bytes already wait there.
 * mutex_ is recursive because methods that hold it call others that lock it again, such as a
 * failed send that ends the connection.
 */
#include "net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "data/mutable_data.h"
#include "engine/diagnostics.h"
#include "net/socket_mgr.h"

namespace ZVSocketN {

namespace {

// EINTR counts as would-block, so an interrupted call is simply tried again on a later round and
// does not end the connection.
bool isWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

// The numeric form of an IPv4 or IPv6 socket address; empty for any other family.
std::string addressText(const sockaddr_storage& address) {
  if (address.ss_family != AF_INET && address.ss_family != AF_INET6) return {};
  const void* bytes =
      address.ss_family == AF_INET6
          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
  char text[INET6_ADDRSTRLEN] = {};
  return inet_ntop(address.ss_family, bytes, text, sizeof text) ? text : "";
}

// Resolves a host name or an IPv4 or IPv6 address with the port: the last IPv4 address found,
// else the last IPv6 one.
bool resolveHost(char const* host, unsigned short port, sockaddr_storage& peer, socklen_t& size) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  int result = getaddrinfo(host, std::to_string(port).c_str(), &hints, &found);
  if (result != 0) {
    engine::diagnostic(std::string("gethostbyname: ") + gai_strerror(result) + " (" + host + ")");
    return false;
  }
  const addrinfo* chosen = nullptr;
  for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
    // An IPv4 entry replaces whatever was chosen, an IPv6 one only a non-IPv4 choice. For the list
    // IPv4 A, IPv6 B, IPv4 C the choice goes A, A, C.
    const bool better = entry->ai_family == AF_INET || !chosen || chosen->ai_family != AF_INET;
    if ((entry->ai_family == AF_INET || entry->ai_family == AF_INET6) && better) chosen = entry;
  }
  if (chosen) {
    std::memcpy(&peer, chosen->ai_addr, chosen->ai_addrlen);
    size = chosen->ai_addrlen;
  }
  freeaddrinfo(found);
  return chosen != nullptr;
}

bool makeNonBlocking(int descriptor) {
  int flags = fcntl(descriptor, F_GETFL, 0);
  return flags >= 0 && fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string localAddressOf(int descriptor) {
  sockaddr_storage local{};
  socklen_t size = sizeof local;
  if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size) != 0) return {};
  return addressText(local);
}

}  // namespace

ZVSocket::ZVSocket(ZVSocketMgr* manager, ZVSocketDelegate* delegate)
    : delegate_(delegate), manager_(manager), received_(new ZVMutableData) {
  std::memset(scratch_, 0, sizeof scratch_);
}

// The order matters: stopping queues the closing status of a connected socket, the loop hands the
// remaining bytes and statuses to a delegate that is still set, and received_ is freed only after
// the manager has been told to remove the socket.
ZVSocket::~ZVSocket() {
  StopConnect();
  while (DealSocketInfoOnce()) {
  }
  if (manager_) manager_->RemoveNormalSocket(this, false);
  delete received_;
}

void ZVSocket::SetDelegate(ZVSocketDelegate* delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = delegate;
}

// Copies the pointer under the lock so that the callback itself can run without it.
ZVSocketDelegate* ZVSocket::currentDelegate() {
  std::lock_guard lock(mutex_);
  return delegate_;
}

void ZVSocket::configureDescriptor(int descriptor) {
  int on = 1;
  setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  unsigned char noDelay = 1;
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  // A zero linger resets the connection on close instead of lingering in TIME_WAIT.
  linger noLinger{1, 0};
  setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
}

// The address, descriptor and status are set before the manager learns of the socket, because its
// threads may use them from then on.
void ZVSocket::start(int descriptor, int status) {
  selfIp_ = localAddressOf(descriptor);
  descriptor_.store(descriptor);
  status_.store(status);
  if (manager_) manager_->AddNormalSocket(this);
}

bool ZVSocket::InitWithConnect(char const* host, unsigned short port, float timeout) {
  // Any earlier start counts, even one whose connection has since ended: a socket object is used
  // for one connection only.
  if (status_.load() != kSocketNotStarted) return true;
  if (!host) return false;

  sockaddr_storage peer{};
  socklen_t peerSize = 0;
  if (!resolveHost(host, port, peer, peerSize)) {
    // The delegate may release the socket in this callback, so no member is touched after it; the
    // same holds for the other failure exits below.
    CallBackConnectFailed();
    return false;
  }
  socketType_ = 1;
  int descriptor = socket(peer.ss_family, SOCK_STREAM, 0);
  if (descriptor < 0) {
    engine::diagnostic(std::string("socket: ") + std::strerror(errno));
    CallBackConnectFailed();
    return false;
  }
  if (!makeNonBlocking(descriptor)) {
    engine::diagnostic(std::string("socket: cannot make non-blocking: ") + std::strerror(errno));
    close(descriptor);
    CallBackConnectFailed();
    return false;
  }
  configureDescriptor(descriptor);

  int result = connect(descriptor, reinterpret_cast<sockaddr*>(&peer), peerSize);
  // EINPROGRESS is the normal answer of a non-blocking connect. An immediate success also starts
  // as connecting, and JudgeAndDealConWithCurTime settles both.
  if (result != 0 && errno != EINPROGRESS) {
    engine::diagnostic(std::string("connect ") + host + ":" + std::to_string(port) + ": " +
                       std::strerror(errno));
    close(descriptor);
    CallBackConnectFailed();
    return false;
  }
  // Set before start, since the manager's threads compare the deadline as soon as they have the
  // socket. A timeout of 5 at clock time 100.0 gives 105.0.
  connectDeadline_ = GetCurrentSysTime() + timeout;
  otherIp_ = host;
  start(descriptor, kSocketConnecting);
  return true;
}

// An adopted descriptor is already connected, so the socket starts in that status and no connected
// event is queued. If the peer's address cannot be read, otherIp_ stays empty and the connection
// still starts.
bool ZVSocket::InitWithSocket(int descriptor) {
  if (descriptor < 0) return false;
  if (!makeNonBlocking(descriptor)) {
    close(descriptor);
    return false;
  }
  configureDescriptor(descriptor);
  socketType_ = 2;
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0)
    otherIp_ = addressText(peer);
  start(descriptor, kSocketConnected);
  return true;
}

long ZVSocket::writeSome(unsigned char const* bytes, unsigned int length, int& error) {
  // MSG_NOSIGNAL: a peer that went away must end the connection, not the process.
  ssize_t sent = send(descriptor_.load(), bytes, length, MSG_NOSIGNAL);
  if (sent >= 0) return static_cast<long>(sent);
  // The error is also set when 0 is returned for would-block, which lets SendMessageInfo pass the
  // actual number to the delegate.
  error = errno;
  return isWouldBlock(error) ? 0 : -1;
}

bool ZVSocket::SendMessageInfo(void const* data, int length) {
  std::unique_lock lock(mutex_);
  if (status_.load() != kSocketConnected || descriptor_.load() < 0) return false;
  if (length <= 0) return true;
  auto const* bytes = static_cast<unsigned char const*>(data);
  auto size = static_cast<unsigned int>(length);
  int error = 0;
  unsigned int taken = 0;
  // Bytes already waiting go first: a direct send now would overtake them.
  if (outgoing_.Empty()) {
    long sent = writeSome(bytes, size, error);
    if (sent < 0) {
      ChangeUnConnectStatue(kSocketLost);
      return false;
    }
    taken = static_cast<unsigned int>(sent);
  }
  // If the kernel takes 600 of 1000 bytes, the last 400 are queued. When older bytes were waiting,
  // taken is 0 and the whole message is queued.
  unsigned int rest = size - taken;
  if (rest == 0) return true;
  // The cap is 262144 bytes: with 262000 waiting, a rest of 144 still fits and 145 ends the
  // connection. Part of the message may already be sent, so the stream could not go on after
  // dropping the rest.
  if (outgoing_.Length() + rest > kSendBufferCap) {
    engine::diagnostic("net: connection to " + otherIp_ + " lost: the peer has not read " +
                       std::to_string(outgoing_.Length()) + " queued bytes and " +
                       std::to_string(rest) + " more would pass the " +
                       std::to_string(kSendBufferCap) + "-byte send queue");
    ChangeUnConnectStatue(kSocketLost);
    return false;
  }
  outgoing_.AppenData(bytes + taken, rest);
  ZVSocketDelegate* delegate = delegate_;
  // The manager and the delegate are called without the lock, so neither can hold up a thread
  // waiting for this socket.
  lock.unlock();
  if (manager_) manager_->WakeForOutgoing();
  // error is still 0 after a partial send or when no direct send was tried; EWOULDBLOCK then
  // stands in for it.
  if (delegate) delegate->ZVSocketSendMessage(this, error != 0 ? error : EWOULDBLOCK);
  return true;
}

bool ZVSocket::FlushOutgoing() {
  std::lock_guard lock(mutex_);
  if (status_.load() != kSocketConnected || descriptor_.load() < 0) return false;
  bool wrote = false;
  while (!outgoing_.Empty()) {
    int error = 0;
    long sent = writeSome(outgoing_.Get(), outgoing_.Length(), error);
    if (sent < 0) {
      ChangeUnConnectStatue(kSocketLost);
      return wrote;
    }
    // The kernel takes no more for now; the rest keeps its place at the front of the queue for the
    // next call.
    if (sent == 0) break;
    outgoing_.Pop(static_cast<unsigned int>(sent));
    wrote = true;
  }
  return wrote;
}

unsigned int ZVSocket::QueuedSendBytes() {
  std::lock_guard lock(mutex_);
  return outgoing_.Length();
}

bool ZVSocket::RevMessage() {
  std::unique_lock lock(mutex_);
  int descriptor = descriptor_.load();
  if (status_.load() != kSocketConnected || descriptor < 0) return false;
  // The cap is tested before the read, not after it, so the buffer can pass it by one read: at
  // most 262143 + 2049 = 264192 bytes.
  if (received_->Length() >= kReceiveBufferCap) return false;
  std::memset(scratch_, 0, sizeof scratch_);
  ssize_t count = recv(descriptor, scratch_, sizeof scratch_, 0);
  // Zero means the peer closed its side. Bytes already in received_ are still delivered before the
  // lost status.
  if (count == 0) {
    ChangeUnConnectStatue(kSocketLost);
    receiveErrors_ = 0;
    return false;
  }
  if (count > 0) {
    received_->AppenData(scratch_, static_cast<unsigned int>(count));
    receiveErrors_ = 0;
    return true;
  }
  int error = errno;
  if (isWouldBlock(error)) {
    // Each would-block takes one error off the count and a successful read clears it, so only
    // errors that keep coming add up to the limit.
    if (receiveErrors_ > 0) --receiveErrors_;
    return false;
  }
  ZVSocketDelegate* delegate = delegate_;
  lock.unlock();
  if (delegate) delegate->ZVSocketRevMessage(this, error, scratch_, static_cast<int>(count));
  lock.lock();
  // The sixth counted error ends the connection. The status may have changed while the lock was
  // released; ChangeUnConnectStatue leaves a socket that has already ended as it is.
  if (++receiveErrors_ > 5) ChangeUnConnectStatue(kSocketLost);
  return false;
}

unsigned int ZVSocket::PendingBytes() {
  std::lock_guard lock(mutex_);
  return received_->Length();
}

bool ZVSocket::IsReceiveBufferFull() { return PendingBytes() >= kReceiveBufferCap; }

// Takes bytes and at most one status out under the lock, then calls the delegate without it. With
// 100000 bytes waiting on an open connection and the default limit, the first call delivers 65536.
// If the peer then closes, the next call delivers the other 34464 followed by status 4.
bool ZVSocket::DealSocketInfoOnce() {
  ZVMutableData* data = nullptr;
  bool hasEvent = false;
  int event = 0;
  {
    std::lock_guard lock(mutex_);
    // What an ended socket holds is bounded by the receive cap and must all go out before
    // its end status does.
    unsigned int limit = IsEndConnectStatus() ? received_->Length() : deliveryLimit_;
    unsigned int take = std::min(limit, received_->Length());
    if (take > 0) {
      data = new ZVMutableData;
      received_->GetBytes(data, 0, take);
      received_->Pop(take);
    }
    // Statuses keep their place among the bytes: the connected status was queued before the
    // first byte could be read, an end status after the last one.
    if (!events_.empty() && (received_->Empty() || !isEndStatus(events_.front()))) {
      hasEvent = true;
      event = events_.front();
      events_.pop_front();
    }
  }
  const bool statusFirst = hasEvent && !isEndStatus(event);
  if (statusFirst) CallBackConnectStatus(event);
  if (data) {
    // The delegate is fetched anew for each callback, because the one before may have cleared it.
    // Without a delegate the bytes are discarded, yet the step still counts as a delivery.
    if (ZVSocketDelegate* delegate = currentDelegate()) {
      delegate->ZVSocketRevMessage(this, 0, reinterpret_cast<char const*>(data->Get()),
                                   static_cast<int>(data->Length()));
    }
    delete data;
  }
  if (hasEvent && !statusFirst) CallBackConnectStatus(event);
  return data || hasEvent;
}

void ZVSocket::StopConnect() {
  if (status_.load() == kSocketNotStarted) return;
  std::lock_guard lock(mutex_);
  // Swapping in -1 makes a repeated call find nothing to close, so a descriptor number the system
  // has since reused is not closed by mistake.
  int descriptor = descriptor_.exchange(-1);
  if (descriptor >= 0) {
    shutdown(descriptor, SHUT_RDWR);
    close(descriptor);
  }
  // Bytes of a closed connection belong to no stream any more.
  outgoing_.RemoveAllData();
  // Only a connected socket becomes closed locally. When ChangeUnConnectStatue calls this the end
  // status is already stored, so the exchange fails and no second status is queued.
  int expected = kSocketConnected;
  if (status_.compare_exchange_strong(expected, kSocketClosedLocally))
    queueEvent(kSocketClosedLocally);
}

void ZVSocket::ChangeUnConnectStatue(int status) {
  std::lock_guard lock(mutex_);
  int old = status_.load();
  // Each socket reports exactly one end status: a later failure cannot overwrite it.
  if (isEndStatus(old)) return;
  // Stored before StopConnect, which would otherwise find a connected socket and report status 5
  // as well.
  status_.store(status);
  StopConnect();
  queueEvent(status);
}

void ZVSocket::CallBackConnectStatus(int status) {
  if (ZVSocketDelegate* delegate = currentDelegate()) delegate->ZVSocketConnectTarget(this, status);
}

void ZVSocket::CallBackConnectFailed() {
  if (ZVSocketDelegate* delegate = currentDelegate()) delegate->ZVSocketConnectFailed(this);
}

// Leaves the status and outgoing_ alone. An end status dropped here is not queued again, since
// ChangeUnConnectStatue ignores a socket that has ended.
void ZVSocket::CleanBuffer() {
  std::lock_guard lock(mutex_);
  received_->RemoveAllData();
  events_.clear();
}

void ZVSocket::queueEvent(int status) {
  std::lock_guard lock(mutex_);
  events_.push_back(status);
}

int ZVSocket::ProbeConnection() {
  std::lock_guard lock(mutex_);
  int descriptor = descriptor_.load();
  if (descriptor < 0) return EBADF;
  return send(descriptor, "", 0, MSG_NOSIGNAL) == 0 ? 0 : errno;
}

// Only a socket that has not ended is moved, so a late probe error cannot reopen a closed one.
void ZVSocket::TreatAsConnectedAfterProbeError() {
  std::lock_guard lock(mutex_);
  int status = status_.load();
  if (status == kSocketNotStarted || status == kSocketConnecting) status_.store(kSocketConnected);
}

void ZVSocket::JudgeAndDealConWithCurTime(double now, bool probeSucceeded) {
  std::lock_guard lock(mutex_);
  if (status_.load() != kSocketConnecting) return;
  if (!probeSucceeded) {
    // The deadline counts only while the probe has no success to show; a successful probe is
    // judged even after it. Reaching the deadline exactly is already a timeout.
    if (now >= connectDeadline_) ChangeUnConnectStatue(kSocketTimedOut);
    return;
  }
  // The zero-length send decides the outcome: 0 means connected, EPIPE or ENOTCONN means refused,
  // and any other error, including EBADF for a descriptor already closed, gives status 3.
  int error = ProbeConnection();
  if (error == 0) {
    status_.store(kSocketConnected);
    queueEvent(kSocketConnected);
  } else if (error == EPIPE || error == ENOTCONN) {
    ChangeUnConnectStatue(kSocketRefused);
  } else {
    ChangeUnConnectStatue(kSocketConnectError);
  }
}

}  // namespace ZVSocketN
