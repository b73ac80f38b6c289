/*
 * Advances the read offset and reclaims the bytes behind it.
 */
#include "byte_queue.h"

#include <algorithm>

namespace server {

// Clamped so offset_ never passes the end, where size() would wrap.
void ByteQueue::consume(std::size_t count) { offset_ += std::min(count, size()); }

void ByteQueue::compact() {
  if (offset_ == 0) return;
  if (offset_ == bytes_.size()) {
    bytes_.clear();
  } else {
    bytes_.erase(0, offset_);
  }
  offset_ = 0;
}

}  // namespace server
