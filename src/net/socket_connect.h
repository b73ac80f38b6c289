#pragma once
// The game's client connection: one socket manager and at most one connection at a time.
// Owned by the message layer, which is its delegate.
#include "net/socket_delegate.h"

namespace ZVSocketN {
class ZVSocketMgr;
}

class ZVSocketConnect : public ZVSocketN::ZVSocketDelegate {
 public:
  // delegate is not owned and receives everything this connection reports.
  explicit ZVSocketConnect(ZVSocketN::ZVSocketDelegate* delegate);
  ~ZVSocketConnect() override;
  ZVSocketConnect(ZVSocketConnect const&) = delete;
  ZVSocketConnect& operator=(ZVSocketConnect const&) = delete;

  // Starts a connection unless one is being opened or is open; timeout in seconds.
  void ConnectSocket(char const* host, unsigned short port, float timeout);
  // Sends all the bytes in order (see ZVSocket::SendMessageInfo); false when there is no
  // connection or the send failed.
  bool SendMessageInfo(void const* data, int length);
  // The current connection's status, 0 when there is none.
  int GetSocketStatus() const;
  // Received bytes of the current connection not yet delivered; 0 when there is none.
  unsigned int PendingBytes() const;
  // Bytes sent on the current connection that the kernel has not taken yet; 0 when there is none.
  unsigned int QueuedSendBytes() const;
  // Main thread, every tick: delivers what the socket threads gathered, at most the delivery
  // limit of received bytes; the rest waits for the next tick.
  void UpdateSocket(float dt);
  // The most received bytes one UpdateSocket hands on (ZVSocket::kDefaultDeliveryLimit at
  // first); 0 holds them, and the statuses behind them, while the owner is behind.
  void SetDeliveryLimit(unsigned int bytes);
  // Delivers what is pending, then closes and forgets the connection.
  void StopConnect();

  void ZVSocketRevMessage(ZVSocketN::ZVSocket* socket, int errorCode, char const* data,
                          int length) override;
  void ZVSocketSendMessage(ZVSocketN::ZVSocket* socket, int errorCode) override;
  void ZVSocketConnectTarget(ZVSocketN::ZVSocket* socket, int status) override;
  void ZVSocketConnectFailed(ZVSocketN::ZVSocket* socket) override;

 private:
  void forgetSocket();

  ZVSocketN::ZVSocket* socket_ = nullptr;
  ZVSocketN::ZVSocketMgr* manager_;
  ZVSocketN::ZVSocketDelegate* delegate_;
  unsigned int deliveryLimit_;
  bool idle_ = true;
};
