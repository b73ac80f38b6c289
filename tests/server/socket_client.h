#pragma once
// A test's side of a loopback connection to the server: plain blocking sockets with safety
// time-outs far above the normal time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "wire_frame.h"

namespace server::testing {

// A connected socket, or -1. `receiveBuffer` > 0 fixes the socket's receive buffer (bytes)
// before connecting, so a peer that does not read fills it quickly. `from` is the local address
// to connect from (any of 127.0.0.0/8 works on loopback), so one test can be several peers.
inline int connectTo(int port, int receiveBuffer = 0, const char* from = nullptr) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (receiveBuffer > 0)
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  if (from) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      close(fd);
      return -1;
    }
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(std::uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

inline void sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

// Whether a read on `fd` would not block (data, end of stream or an error).
inline bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

// Reads until `count` bytes arrived, the peer closed or 20 s passed without data.
inline std::string readBytes(int fd, std::size_t count, bool* closed = nullptr) {
  std::string out;
  char buffer[4096];
  while (out.size() < count) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) break;
    const ssize_t n = recv(fd, buffer, std::min(sizeof buffer, count - out.size()), 0);
    if (n <= 0) {
      if (closed) *closed = true;
      break;
    }
    out.append(buffer, std::size_t(n));
  }
  return out;
}

inline std::uint32_t frameLength(const std::string& header) {
  return (std::uint32_t(std::uint8_t(header[0])) << 24) |
         (std::uint32_t(std::uint8_t(header[1])) << 16) |
         (std::uint32_t(std::uint8_t(header[2])) << 8) | std::uint8_t(header[3]);
}

// One whole reply frame (shorter when the peer closed or went quiet).
inline std::string readFrame(int fd) {
  std::string frame = readBytes(fd, 4);
  if (frame.size() < 4) return frame;
  return frame + readBytes(fd, frameLength(frame) - 4);
}

// Reads every whole reply frame that has arrived, without waiting; `pending` keeps a partial one.
inline int readWaitingFrames(int fd, std::string& pending) {
  char buffer[65536];
  ssize_t n;
  while ((n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
    pending.append(buffer, std::size_t(n));
  int frames = 0;
  while (pending.size() >= 4 && frameLength(pending) >= 4 &&
         pending.size() >= frameLength(pending)) {
    pending.erase(0, frameLength(pending));
    ++frames;
  }
  return frames;
}

// Whether the server has closed or reset the connection, without consuming anything.
inline bool closedByPeer(int fd) {
  pollfd p{fd, POLLRDHUP, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

}  // namespace server::testing
