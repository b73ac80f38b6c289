#pragma once
// One HTTP connection's bytes without its socket: one request is gathered, answered through the
// HTTP side and the connection ends once the response is sent. Its headers are read once, when
// their blank line arrives; its body then needs room in the shared upload budget.
#include <string>
#include <string_view>

#include "byte_queue.h"
#include "diagnostics.h"
#include "http_exchange.h"
#include "storage.h"
#include "upload_budget.h"

namespace server {

class HttpStream {
 public:
  // `uploads` is shared by every HTTP connection and must outlive this one; null sets no bound
  // beyond the body cap of one request. Lines about refused requests go to `refusalLine`, or
  // when it is empty are written as diagnostics.
  explicit HttpStream(UploadBudget* uploads = nullptr, DiagnosticSink refusalLine = {})
      : uploads_(uploads), refusalLine_(std::move(refusalLine)) {}
  ~HttpStream();
  HttpStream(const HttpStream&) = delete;
  HttpStream& operator=(const HttpStream&) = delete;

  // Appends bytes read from the peer and answers the request once it is whole (or broken).
  void receive(std::string_view bytes, Storage& storage);

  // True once the response is queued: nothing more is read and the connection closes when
  // output() is empty.
  bool answered() const { return answered_; }
  // True once the request's headers are read (or it was answered without them).
  bool headRead() const { return bodyStart_ > 0 || answered_; }
  // How many more bytes the request may still take: the rest of the cap on headers, then the
  // rest of the declared body; 0 once answered.
  std::size_t wanted() const;
  std::size_t unreadInput() const { return input_.size(); }
  ByteQueue& output() { return output_; }
  const ByteQueue& output() const { return output_; }

 private:
  void answer(std::string response);
  void readHead(std::size_t searchFrom);
  void refuse(const std::string& line) const;

  UploadBudget* uploads_;
  DiagnosticSink refusalLine_;
  std::string input_;
  HttpHead head_;
  std::size_t bodyStart_ = 0;  // where the body begins in input_, once the head is read
  std::size_t reserved_ = 0;   // taken from the upload budget
  ByteQueue output_;
  bool continueSent_ = false;
  bool answered_ = false;
};

}  // namespace server
