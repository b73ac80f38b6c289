#pragma once
// How large a request body may be, command by command, checked before the body is parsed: the
// game's bodies are small and fixed in shape, so anything far beyond them is refused unread.
#include <cstddef>
#include <optional>

namespace server {

// The largest body the game sends for `command`, with room to spare (long nicknames written as
// \u escapes, purchase identities), or nullopt for a command the game never sends.
std::optional<std::size_t> requestBodyLimit(int command);

}  // namespace server
