#pragma once
// Callback interface of a connection. Everything but receive errors arrives on the main
// thread, inside the owner's UpdateSocket.

namespace ZVSocketN {

class ZVSocket;

class ZVSocketDelegate {
 public:
  virtual ~ZVSocketDelegate() = default;
  // Received bytes (errorCode 0, data, length), or a receive error (errorCode = errno,
  // length negative). Receive errors arrive on the receive thread with the manager's lock
  // held: receivers must not touch anything the main thread uses.
  virtual void ZVSocketRevMessage(ZVSocket* socket, int errorCode, char const* data,
                                  int length) = 0;
  // The kernel would not take all of a send at once (errorCode EAGAIN, EWOULDBLOCK or EINTR):
  // the rest waits in the socket's outgoing queue and goes out in order. Nothing is lost;
  // this only tells the owner that the peer is behind.
  virtual void ZVSocketSendMessage(ZVSocket* socket, int errorCode) = 0;
  // A status change (see SocketStatus).
  virtual void ZVSocketConnectTarget(ZVSocket* socket, int status) {}
  // The connect attempt failed before it started; called synchronously by InitWithConnect.
  virtual void ZVSocketConnectFailed(ZVSocket* socket) {}
};

}  // namespace ZVSocketN
