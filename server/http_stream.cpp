#include "http_stream.h"

#include "diagnostics.h"

namespace server {

void HttpStream::receive(std::string_view bytes, Storage& storage) {
  if (answered_) return;
  input_.append(bytes);
  const HttpParseOutcome parsed = parseHttpRequest(input_, continueSent_);
  switch (parsed.state) {
    case HttpParse::kNeedMore: break;
    case HttpParse::kNeedContinue:
      output_.append("HTTP/1.1 100 Continue\r\n\r\n");
      continueSent_ = true;
      break;
    case HttpParse::kBroken:
      diagnostic("server: rejecting an HTTP request: " + parsed.reason);
      output_.append(httpResponse(parsed.reason.find("cap") != std::string::npos ? 413 : 400, "text/plain",
                                  parsed.reason));
      answered_ = true;
      break;
    case HttpParse::kComplete:
      output_.append(respondHttp(parsed.request, storage));
      answered_ = true;
      break;
  }
  if (answered_) input_ = std::string();
}

}  // namespace server
