/*
 * Cuts length-prefixed requests off the front of a byte stream and builds frames for both
 * directions. cutRequest() keeps no state: after kNeedMore the caller tries again with the same
 * bytes and more behind them, after kFrame it drops frameSize bytes first. The body is copied out,
 * so the request does not depend on the stream's buffer.
 */
#include "wire_frame.h"

namespace server {
namespace {

// The caller makes sure that four bytes exist at `at`. The uint8_t casts keep a byte of 0x80 or
// more from sign-extending over the higher ones.
std::uint32_t readU32(std::string_view s, std::size_t at) {
  return (std::uint32_t(std::uint8_t(s[at])) << 24) |
         (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

std::uint16_t readU16(std::string_view s, std::size_t at) {
  return std::uint16_t((std::uint8_t(s[at]) << 8) | std::uint8_t(s[at + 1]));
}

void putU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

void putU16(std::string& out, std::uint16_t v) {
  out.push_back(char(v >> 8));
  out.push_back(char(v & 0xff));
}

}  // namespace

CutOutcome cutRequest(std::string_view stream) {
  CutOutcome out;
  if (stream.size() < 4) return out;
  const std::uint32_t length = readU32(stream, 0);
  if (length < kRequestHeaderSize) {
    out.result = CutResult::kBroken;
    out.reason = "frame length " + std::to_string(length) + " is below the header size";
    return out;
  }
  // Judged before the rest has arrived, so an oversized length is refused after four bytes instead
  // of being buffered for.
  if (length > kMaxRequestFrame) {
    out.result = CutResult::kBroken;
    out.reason = "frame length " + std::to_string(length) + " is above the cap";
    return out;
  }
  // Past this point at least 13 bytes are present, which covers the header reads below.
  if (stream.size() < length) return out;
  const int version = std::uint8_t(stream[4]);
  const int command = readU16(stream, 5);
  const std::uint32_t protocol = readU32(stream, 7);
  const std::uint16_t bodyLength = readU16(stream, 11);
  if (version != 1 || protocol != 1) {
    out.result = CutResult::kBroken;
    out.reason = "command " + std::to_string(command) + ": bad version or protocol word";
    return out;
  }
  // A shorter body is accepted: a 20-byte frame with body length 5 yields those 5 bytes, and
  // frameSize skips the 2 left over.
  if (kRequestHeaderSize + bodyLength > length) {
    out.result = CutResult::kBroken;
    out.reason = "command " + std::to_string(command) + ": body length points past the frame";
    return out;
  }
  out.result = CutResult::kFrame;
  out.request.command = command;
  out.request.body = std::string(stream.substr(kRequestHeaderSize, bodyLength));
  out.frameSize = length;
  return out;
}

std::string encodeReply(int command, std::string_view body, std::uint8_t versionByte) {
  std::string out;
  out.reserve(kReplyHeaderSize + body.size());
  // The length word counts its own four bytes: a 2-byte body gives 17.
  putU32(out, std::uint32_t(kReplyHeaderSize + body.size()));
  out.push_back(char(versionByte));
  putU16(out, std::uint16_t(command));
  putU32(out, 1);
  putU16(out, 0);
  putU16(out, std::uint16_t(body.size()));
  out.append(body);
  return out;
}

std::string encodeRequest(int command, std::string_view body) {
  std::string out;
  putU32(out, std::uint32_t(kRequestHeaderSize + body.size() % 65536));
  out.push_back(1);
  putU16(out, std::uint16_t(command));
  putU32(out, 1);
  putU16(out, std::uint16_t(body.size()));
  out.append(body);
  return out;
}

}  // namespace server
