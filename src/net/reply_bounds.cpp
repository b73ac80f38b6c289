/*
 * Checks a received length against a fixed cap before the caller spends work on the body. A length
 * equal to the cap still passes; one byte more, 16385 for text or 2097153 for a picture, prints a
 * diagnostic and returns false.
 */
#include "net/reply_bounds.h"

#include <string>

#include "engine/diagnostics.h"

bool NetReplyTextWithinBound(int messageId, size_t length) {
  if (length <= kMaxReplyTextBytes) return true;
  engine::diagnostic("net: reply " + std::to_string(messageId) + ": body of " +
                     std::to_string(length) + " bytes is longer than any reply needs (" +
                     std::to_string(kMaxReplyTextBytes) + "); dropped unread");
  return false;
}

bool NetImageWithinBound(int messageId, size_t length) {
  if (length <= kMaxImageBytes) return true;
  engine::diagnostic("net: http reply " + std::to_string(messageId) + ": picture of " +
                     std::to_string(length) + " bytes is larger than any the game shows (" +
                     std::to_string(kMaxImageBytes) + "); ignored");
  return false;
}
