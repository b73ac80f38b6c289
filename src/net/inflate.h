#pragma once
// Inflating the zlib-compressed reply bodies (commands 1010 and 2012).
#include <cstddef>
#include <string>

#include "net/reply_bounds.h"

// Replies never inflate beyond this; a stream that would is treated as broken as soon as its
// output passes it, so a stream that would inflate to gigabytes costs no more than a real reply.
inline constexpr size_t kMaxInflatedBytes = kMaxReplyTextBytes;

// Inflates a whole zlib stream into `out`. False (and `out` empty) for an empty, broken or
// truncated stream, or one that inflates past `limit` bytes.
bool NetInflate(unsigned char const* data, size_t length, std::string& out,
                size_t limit = kMaxInflatedBytes);
