#pragma once
// The server's HTTP side: photo upload at "/puf", photo downloads at "/head/<account>.jpg" and
// app icons at "/icon/<app>.png". Requests are parsed from raw bytes so the event loop stays
// in control of reading and writing.
#include <cstddef>
#include <optional>
#include <string>

#include "storage.h"

namespace server {

inline constexpr std::size_t kMaxHttpBody = 4 * 1024 * 1024;
// Headers longer than this without their blank line end the request as broken.
inline constexpr std::size_t kMaxHttpHeaderBytes = 16 * 1024;

struct HttpRequest {
  std::string method;
  std::string path;
  std::string contentType;
  std::string body;
};

enum class HttpParse { kNeedMore, kNeedContinue, kComplete, kBroken };

struct HttpParseOutcome {
  HttpParse state = HttpParse::kNeedMore;
  HttpRequest request;  // valid for kComplete
  std::string reason;   // valid for kBroken
};

// Parses one request from the bytes read so far. kNeedContinue asks the caller to send
// "100 Continue" once (the client waits for it before sending a large upload).
HttpParseOutcome parseHttpRequest(const std::string& bytes, bool continueSent);

// The whole response (status line, headers, body) for a request.
std::string respondHttp(const HttpRequest& request, Storage& storage);

// An HTTP response with the given status and body.
std::string httpResponse(int status, const std::string& contentType, const std::string& body);

}  // namespace server
