#pragma once
// A check of a PNG's chunks before SDL_image decodes it. SDL_image's reader ignores short
// reads, so libpng, asked for a chunk that runs past the end of the bytes, reads the same
// stale bytes for ever: an 800-byte file hangs the game. A PNG is decoded only when its
// chunks lie whole within its bytes up to IEND.

#include <cstdint>
#include <vector>

namespace engine::sdl {

// Whether `bytes` start with the PNG signature, followed by chunks (length, type, data, CRC)
// that each end within the bytes, the last of them IEND. Bytes after IEND are allowed.
bool pngChunksComplete(const std::vector<uint8_t>& bytes);

}  // namespace engine::sdl
