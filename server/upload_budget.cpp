/*
 * Counts reserved upload bytes; used_ stays between 0 and limit_, so neither subtraction can wrap.
 */
#include "upload_budget.h"

#include <algorithm>

namespace server {

bool UploadBudget::reserve(std::size_t bytes) {
  if (bytes > limit_ - used_) return false;
  used_ += bytes;
  return true;
}

void UploadBudget::release(std::size_t bytes) { used_ -= std::min(bytes, used_); }

}  // namespace server
