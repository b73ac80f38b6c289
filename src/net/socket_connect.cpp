#include "net/socket_connect.h"

#include <chrono>
#include <thread>

#include "net/socket.h"
#include "net/socket_mgr.h"

using ZVSocketN::ZVSocket;

ZVSocketConnect::ZVSocketConnect(ZVSocketN::ZVSocketDelegate* delegate)
    : manager_(new ZVSocketN::ZVSocketMgr),
      delegate_(delegate),
      deliveryLimit_(ZVSocketN::ZVSocket::kDefaultDeliveryLimit) {}

ZVSocketConnect::~ZVSocketConnect() {
  if (socket_) {
    // Nothing may be delivered to this wrapper once it is gone.
    socket_->SetDelegate(nullptr);
    socket_->StopConnect();
    forgetSocket();
  }
  // The manager joins its threads before anything they use is freed, so no grace sleep is
  // needed here.
  delete manager_;
}

void ZVSocketConnect::forgetSocket() {
  ZVSocket* socket = socket_;
  socket_ = nullptr;
  ZVSocketN::releaseSocket(socket);
}

void ZVSocketConnect::ConnectSocket(char const* host, unsigned short port, float timeout) {
  if (socket_) {
    int status = socket_->GetStatus();
    if (status == ZVSocketN::kSocketConnecting || status == ZVSocketN::kSocketConnected) return;
    // A replaced socket must not report into the new connection's stream.
    socket_->SetDelegate(nullptr);
    forgetSocket();
  }
  auto* socket = new ZVSocket(manager_, this);
  socket->SetDeliveryLimit(deliveryLimit_);
  socket_ = socket;
  // The failure callback releases the wrapper's reference while InitWithConnect still runs;
  // this one keeps the object alive until it returns.
  socket->RetainSocket();
  if (socket->InitWithConnect(host, port, timeout)) idle_ = false;
  socket->ReleaseSocket();
}

bool ZVSocketConnect::SendMessageInfo(void const* data, int length) {
  return socket_ && socket_->SendMessageInfo(data, length);
}

void ZVSocketConnect::SetDeliveryLimit(unsigned int bytes) {
  deliveryLimit_ = bytes;
  if (socket_) socket_->SetDeliveryLimit(bytes);
}

int ZVSocketConnect::GetSocketStatus() const { return socket_ ? socket_->GetStatus() : 0; }

unsigned int ZVSocketConnect::PendingBytes() const { return socket_ ? socket_->PendingBytes() : 0; }

unsigned int ZVSocketConnect::QueuedSendBytes() const {
  return socket_ ? socket_->QueuedSendBytes() : 0;
}

void ZVSocketConnect::UpdateSocket(float) {
  if (!idle_) manager_->DealSocketInfoOnce();
}

void ZVSocketConnect::StopConnect() {
  UpdateSocket(0.0f);
  if (!socket_) return;
  socket_->StopConnect();
  // The socket's closing status is still delivered by the manager on the next update, but
  // no longer to this wrapper's current connection.
  forgetSocket();
}

void ZVSocketConnect::ZVSocketRevMessage(ZVSocket* socket, int errorCode, char const* data,
                                         int length) {
  if (delegate_) delegate_->ZVSocketRevMessage(socket, errorCode, data, length);
}

void ZVSocketConnect::ZVSocketSendMessage(ZVSocket* socket, int errorCode) {
  if (delegate_) delegate_->ZVSocketSendMessage(socket, errorCode);
}

void ZVSocketConnect::ZVSocketConnectTarget(ZVSocket* socket, int status) {
  if (ZVSocketN::isEndStatus(status)) {
    if (socket == socket_) forgetSocket();
    if (!socket_) idle_ = true;
  }
  if (delegate_) delegate_->ZVSocketConnectTarget(socket_, status);
}

void ZVSocketConnect::ZVSocketConnectFailed(ZVSocket* socket) {
  if (delegate_) delegate_->ZVSocketConnectFailed(socket_);
  if (socket == socket_) forgetSocket();
}
