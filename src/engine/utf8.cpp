/*
 * Finds where UTF-8 characters begin and end from the top bits of their bytes, checking the
 * announced bytes before counting them.
 */
#include "engine/utf8.h"

namespace engine {
namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t utf8LeadLength(unsigned char lead) {
  return lead < 0x80           ? 1
         : (lead >> 5) == 0x6  ? 2
         : (lead >> 4) == 0xE  ? 3
         : (lead >> 3) == 0x1E ? 4
                               : 1;
}

size_t utf8SequenceLength(const std::string& s, size_t at) {
  const size_t len = utf8LeadLength(static_cast<unsigned char>(s[at]));
  // Text cut off in mid-character: 0xE5 announces three bytes, so with only two left it counts
  // alone.
  if (at + len > s.size()) return 1;
  for (size_t i = 1; i < len; ++i) {
    if (!isContinuation(s[at + i])) return 1;
  }
  return len;
}

size_t utf8CharacterStart(const std::string& s, size_t at) {
  while (at > 0 && isContinuation(s[at])) --at;
  return at;
}

}  // namespace engine
