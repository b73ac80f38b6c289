// libFuzzer target: zlib inflate of reply bodies on its own. Byte 0 picks the size limit
// (0: the replies' own), the rest is the compressed stream. Whatever the stream, the result
// is either everything within the limit or nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "net/inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t limit = data[0] == 0 ? kMaxInflatedBytes : size_t{1} << (data[0] % 24);
  std::string out = "left over from before";
  const bool inflated = NetInflate(data + 1, size - 1, out, limit);
  if (inflated ? out.size() > limit : !out.empty()) __builtin_trap();
  return 0;
}
