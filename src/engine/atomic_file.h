#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the new content,
// never a damaged or empty file: write a temporary file beside it, flush it to the disk,
// rename it over the old one, then flush the folder so that the rename itself is kept.
// On failure errno says why.

#include <cstddef>
#include <string>

namespace engine {

// The temporary file that stands beside `path` while it is replaced.
std::string temporaryPathFor(const std::string& path);

// First step: writes and flushes the temporary file. False when it cannot be written (the
// half-written temporary file is removed).
bool writeTemporaryFile(const std::string& path, const void* bytes, size_t size);

// Second step: renames the temporary file over `path` and flushes the folder.
bool replaceWithTemporaryFile(const std::string& path);

// Flushes the folder holding `path` to the disk; false when it cannot be opened or flushed.
bool syncFolderOf(const std::string& path);

// Both steps.
bool replaceFileAtomically(const std::string& path, const void* bytes, size_t size);

}  // namespace engine
