#pragma once
// Builds server frames byte by byte for the framing tests and the fuzz seeds.
#include <cstdint>
#include <string>

namespace net_test {

inline void putBig(std::string& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

struct ServerFrame {
  int command = 1001;
  std::string body;
  int version = 1;
  uint32_t protocol = 1;
  // Overrides of the two length fields; negative means "the true value".
  int64_t frameLength = -1;
  int64_t bodyLength = -1;

  std::string bytes() const {
    std::string out;
    putBig(out,
           frameLength >= 0 ? static_cast<uint32_t>(frameLength)
                            : static_cast<uint32_t>(15 + body.size()),
           4);
    out.push_back(static_cast<char>(version));
    putBig(out, static_cast<uint32_t>(command), 2);
    putBig(out, protocol, 4);
    putBig(out, 0, 2);
    putBig(out,
           bodyLength >= 0 ? static_cast<uint32_t>(bodyLength) : static_cast<uint32_t>(body.size()),
           2);
    return out + body;
  }
};

inline std::string frame(int command, std::string const& body) {
  return ServerFrame{command, body}.bytes();
}

}  // namespace net_test
