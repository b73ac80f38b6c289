#pragma once
// The upload bytes all HTTP connections together may hold: each upload reserves its declared
// body once its headers are read and gives it back when its connection ends, so a crowd of
// uploads that never finish holds at most this much memory.
#include <cstddef>

namespace server {

class UploadBudget {
 public:
  explicit UploadBudget(std::size_t limit) : limit_(limit) {}
  // Takes `bytes` when they fit under the limit; false (nothing taken) when they do not.
  bool reserve(std::size_t bytes);
  void release(std::size_t bytes);
  std::size_t used() const { return used_; }
  std::size_t limit() const { return limit_; }

 private:
  std::size_t limit_;
  std::size_t used_ = 0;
};

}  // namespace server
