#pragma once
// Stepping through UTF-8 text byte-wise without decoding tables. Broken text never makes a
// caller loop or read past the end: a byte that does not start a complete sequence counts
// as a character of one byte.

#include <cstddef>
#include <string>

namespace engine {

// Bytes of the sequence that `lead` announces: 1 for ASCII and for bytes that cannot start
// a sequence (continuation bytes, 0xF8 and above), else 2, 3 or 4.
size_t utf8LeadLength(unsigned char lead);

// Bytes of the character at `at` (< s.size()): the announced length when the whole sequence
// is present and well formed, else 1.
size_t utf8SequenceLength(const std::string& s, size_t at);

// The start of the character that holds byte `at`: steps back over continuation bytes,
// stopping at 0.
size_t utf8CharacterStart(const std::string& s, size_t at);

}  // namespace engine
