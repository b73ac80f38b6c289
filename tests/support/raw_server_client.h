#pragma once
// A plain client of the game server for tests that look at what a run left on the server: one
// request, its reply's JSON body.

#include <json/json.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "net/loopback_peer.h"
#include "wire_frame.h"

namespace test_support {

// A plain client of the server: one request, its reply's JSON body.
class RawClient {
 public:
  explicit RawClient(unsigned short port) : fd_(net_test::connectRaw(port)) {
    // A safety net only: the local server answers at once.
    timeval limit{20, 0};
    if (fd_ >= 0) setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  }
  ~RawClient() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return fd_ >= 0; }

  Json::Value ask(int command, const Json::Value& body) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string frame = server::encodeRequest(command, Json::writeString(writer, body));
    net_test::sendAll(fd_, frame);
    std::string header = readBytes(4);
    if (header.size() < 4) return {};
    const uint32_t length = uint32_t(uint8_t(header[0])) << 24 |
                            uint32_t(uint8_t(header[1])) << 16 | uint32_t(uint8_t(header[2])) << 8 |
                            uint8_t(header[3]);
    const std::string rest = readBytes(length - 4);
    if (rest.size() + 4 < server::kReplyHeaderSize) return {};
    Json::Value reply;
    std::istringstream text(rest.substr(server::kReplyHeaderSize - 4));
    Json::CharReaderBuilder reader;
    std::string errors;
    Json::parseFromStream(reader, text, &reply, &errors);
    return reply;
  }

 private:
  std::string readBytes(size_t count) {
    std::string out;
    char buffer[4096];
    while (out.size() < count) {
      const ssize_t n = recv(fd_, buffer, std::min(sizeof buffer, count - out.size()), 0);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
    }
    return out;
  }
  int fd_ = -1;
};

}  // namespace test_support
