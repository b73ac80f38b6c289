#pragma once
// The game's TCP framing as the server sees it: requests carry a 13-byte header, replies a
// 15-byte one. All integers are big-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t kRequestHeaderSize = 13;
inline constexpr std::size_t kReplyHeaderSize = 15;
// A request larger than this is a framing error; real requests are a few hundred bytes.
inline constexpr std::uint32_t kMaxRequestFrame = 64 * 1024;

struct Request {
  int command = 0;
  std::string body;
};

enum class CutResult { kNeedMore, kFrame, kBroken };

struct CutOutcome {
  CutResult result = CutResult::kNeedMore;
  Request request;            // valid for kFrame
  std::size_t frameSize = 0;  // valid for kFrame: the bytes the request took from the stream
  std::string reason;         // valid for kBroken
};

// Reads the first whole request at the front of `stream`; the caller consumes frameSize bytes.
// A broken frame (length below the header, above the cap, body length past the frame, wrong
// version or protocol word) is reported and the caller drops the connection.
CutOutcome cutRequest(std::string_view stream);

// Builds a reply frame. `versionByte` is 1 except in the bad-version fault mode.
std::string encodeReply(int command, std::string_view body, std::uint8_t versionByte = 1);

// Builds a request frame; the tests use it to talk to the server as the game does.
std::string encodeRequest(int command, std::string_view body);

}  // namespace server
