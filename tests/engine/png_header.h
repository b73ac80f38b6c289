#pragma once
// The bytes of a PNG signature and header of the given size: all the headless image decoder
// reads, so tests and fuzz targets make pictures of any size from these few bytes.

#include <cstdint>
#include <string>

inline std::string pngHeader(uint32_t width, uint32_t height) {
  std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
  }
  return bytes + std::string(5, '\0');
}
