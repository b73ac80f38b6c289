#pragma once
// A first-in, first-out run of bytes that is consumed from the front by moving a read offset.
// Consumed bytes stay in memory until compact(), so cutting many frames out of one read costs
// one move of the remainder instead of one per frame.
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

class ByteQueue {
 public:
  void append(std::string_view bytes) { bytes_.append(bytes); }
  // The bytes not yet consumed; valid until the next append() or compact().
  std::string_view unread() const { return std::string_view(bytes_).substr(offset_); }
  std::size_t size() const { return bytes_.size() - offset_; }
  bool empty() const { return size() == 0; }
  // Marks the first `count` unread bytes as consumed (at most size()).
  void consume(std::size_t count);
  // Drops the consumed bytes from memory. Call once per read or write, not once per frame.
  void compact();
  // Bytes held in memory: the unread ones and those consumed since the last compact().
  std::size_t held() const { return bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t offset_ = 0;
};

}  // namespace server
