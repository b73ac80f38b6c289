#include "http_stream.h"

#include "diagnostics.h"

namespace server {

HttpStream::~HttpStream() {
  if (uploads_) uploads_->release(reserved_);
}

std::size_t HttpStream::wanted() const {
  if (answered_) return 0;
  if (bodyStart_ == 0)
    return kMaxHttpHeaderBytes + 1 - std::min(input_.size(), kMaxHttpHeaderBytes + 1);
  return bodyStart_ + head_.contentLength -
         std::min(input_.size(), bodyStart_ + head_.contentLength);
}

void HttpStream::refuse(const std::string& line) const {
  refusalLine_ ? refusalLine_(line) : diagnostic(line);
}

void HttpStream::answer(std::string response) {
  output_.append(response);
  answered_ = true;
  input_ = std::string();
  if (uploads_) uploads_->release(reserved_);
  reserved_ = 0;
}

void HttpStream::readHead(std::size_t searchFrom) {
  const std::size_t end = httpHeadEnd(input_, searchFrom);
  if (end == std::string::npos) {
    if (input_.size() > kMaxHttpHeaderBytes) {
      refuse("server: rejecting an HTTP request: headers too long");
      answer(httpResponse(431, "text/plain", "headers too long"));
    }
    return;
  }
  head_ = parseHttpHead(std::string_view(input_).substr(0, end));
  if (!head_.problem.empty()) {
    refuse("server: rejecting an HTTP request: " + head_.problem);
    answer(httpResponse(head_.status, "text/plain", head_.problem));
    return;
  }
  if (uploads_ && !uploads_->reserve(head_.contentLength)) {
    refuse("server: refusing an upload of " + std::to_string(head_.contentLength) +
           " bytes: " + std::to_string(uploads_->used()) + " of the " +
           std::to_string(uploads_->limit()) + " bytes uploads may hold are taken");
    answer(httpResponse(503, "text/plain", "too many uploads at once; try again later"));
    return;
  }
  reserved_ = uploads_ ? head_.contentLength : 0;
  bodyStart_ = end + 4;
  // Room for the whole body at once: grown step by step the buffer would pass twice its size.
  input_.reserve(bodyStart_ + head_.contentLength);
}

void HttpStream::receive(std::string_view bytes, Storage& storage) {
  if (answered_) return;
  const std::size_t before = input_.size();
  if (bodyStart_ == 0) {
    input_.append(bytes.substr(0, wanted()));
    // The blank line may straddle two reads: the search starts a little before the new bytes.
    readHead(before < 3 ? 0 : before - 3);
    if (answered_ || bodyStart_ == 0) return;
    // What came after the head in the same read is the body's start, and is kept already.
    bytes.remove_prefix(input_.size() - before);
  }
  input_.append(bytes.substr(0, wanted()));
  if (input_.size() < bodyStart_ + head_.contentLength) {
    if (head_.expectContinue && !continueSent_) {
      output_.append("HTTP/1.1 100 Continue\r\n\r\n");
      continueSent_ = true;
    }
    return;
  }
  HttpRequest request = std::move(head_.request);
  input_.erase(0, bodyStart_);
  input_.resize(head_.contentLength);
  request.body = std::move(input_);
  answer(respondHttp(request, storage));
}

}  // namespace server
