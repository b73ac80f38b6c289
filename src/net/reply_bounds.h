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

// The largest picture (a player's photo, an app icon) written to a file in the tick that
// receives it; the game server keeps photos up to 2 MiB, icons are a few kilobytes.
inline constexpr size_t kMaxImageBytes = 2u << 20;

// True when a downloaded picture of `length` bytes is small enough to keep; otherwise one
// diagnostic line, and the caller treats the reply as no picture.
bool NetImageWithinBound(int messageId, size_t length);
