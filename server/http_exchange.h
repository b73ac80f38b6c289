#pragma once
// The server's HTTP side: photo upload at "/puf", photo downloads at "/head/<account>.jpg" and
// app icons at "/icon/<app>.png". Requests are parsed from raw bytes so the event loop stays
// in control of reading and writing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "storage.h"

namespace server {

inline constexpr std::size_t kMaxHttpBody = 4 * 1024 * 1024;
// A request line and headers longer than this, blank line included, end the request as broken,
// as do more header lines than kMaxHttpHeaderLines.
inline constexpr std::size_t kMaxHttpHeaderBytes = 16 * 1024;
inline constexpr int kMaxHttpHeaderLines = 64;

struct HttpRequest {
  std::string method;
  std::string path;
  std::string contentType;
  std::string body;
};

// The request line and headers of a request, read before its body.
struct HttpHead {
  HttpRequest request;  // without its body
  std::size_t contentLength = 0;
  bool expectContinue = false;
  std::string problem;  // empty when the head is one we serve
  int status = 400;     // the refusal's status when `problem` is set
};

// Reads `head`: the bytes of a request up to and without the blank line that ends its headers.
HttpHead parseHttpHead(std::string_view head);

enum class HttpParse { kNeedMore, kNeedContinue, kComplete, kBroken };

struct HttpParseOutcome {
  HttpParse state = HttpParse::kNeedMore;
  HttpRequest request;  // valid for kComplete
  std::string reason;   // valid for kBroken
  int status = 400;     // valid for kBroken: the refusal's status
};

// Parses one request from the bytes read so far. kNeedContinue asks the caller to send
// "100 Continue" once (the client waits for it before sending a large upload).
HttpParseOutcome parseHttpRequest(const std::string& bytes, bool continueSent);

// Where the blank line that ends the headers begins in `bytes`, searching from `from`, or npos.
std::size_t httpHeadEnd(std::string_view bytes, std::size_t from = 0);

// The whole response (status line, headers, body) for a request.
std::string respondHttp(const HttpRequest& request, Storage& storage);

// An HTTP response with the given status and body.
std::string httpResponse(int status, const std::string& contentType, const std::string& body);

}  // namespace server
