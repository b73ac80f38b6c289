#pragma once
// What a real reply needs, and no more: the bounds that keep the work of one received message
// (inflating it, parsing it) small whatever a server sends, so a tick stays within its budget.
#include <cstddef>

// The longest JSON text a reply may have, inflated for the two compressed lists. The game's
// largest replies, a page of the ranking or of the recommended apps, are about 2 KiB.
inline constexpr size_t kMaxReplyTextBytes = 16u * 1024u;

// True when a reply text of `length` bytes is short enough to parse; otherwise one diagnostic
// line names the message and its size, and the caller drops the reply unread.
bool NetReplyTextWithinBound(int messageId, size_t length);
