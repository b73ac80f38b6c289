#pragma once
// One HTTP connection's bytes without its socket: one request is gathered, answered through the
// HTTP side and the connection ends once the response is sent.
#include <string>
#include <string_view>

#include "byte_queue.h"
#include "http_exchange.h"
#include "storage.h"

namespace server {

// Request bytes an HTTP connection reads at most: the largest body and its headers.
inline constexpr std::size_t kMaxHttpInput = kMaxHttpBody + kMaxHttpHeaderBytes;

class HttpStream {
 public:
  // Appends bytes read from the peer and answers the request once it is whole (or broken).
  void receive(std::string_view bytes, Storage& storage);

  // True once the response is queued: nothing more is read and the connection closes when
  // output() is empty.
  bool answered() const { return answered_; }
  std::size_t unreadInput() const { return input_.size(); }
  ByteQueue& output() { return output_; }
  const ByteQueue& output() const { return output_; }

 private:
  std::string input_;
  ByteQueue output_;
  bool continueSent_ = false;
  bool answered_ = false;
};

}  // namespace server
