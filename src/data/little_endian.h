#pragma once
// Integers in the app's own binary files (language files, the photo version list), least
// significant byte first, independent of the machine's byte order.

#include <cstdint>
#include <vector>

// The unsigned value of `bytes` (1..8) bytes at `p`.
inline uint64_t readLittleEndian(const unsigned char* p, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// Writes the low `bytes` (1..8) bytes of `value` to `out`.
inline void putLittleEndian(unsigned char* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline void appendLittleEndian(std::vector<unsigned char>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
