#include "icon_image.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace server {
namespace {

void putU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

void chunk(std::string& png, const char* type, const std::string& data) {
  putU32(png, std::uint32_t(data.size()));
  std::string typed(type, 4);
  typed += data;
  png += typed;
  putU32(png, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

std::string drawIcon(int appId) {
  constexpr int kSize = 96;
  const double hue = (appId * 47 % 360) / 360.0 * 6.2831853;
  std::string raw;
  raw.reserve(std::size_t(kSize * (kSize * 3 + 1)));
  for (int y = 0; y < kSize; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < kSize; ++x) {
      const double dx = x - kSize / 2.0, dy = y - kSize / 2.0;
      const double ring = std::sin(std::sqrt(dx * dx + dy * dy) / (3.0 + appId % 4) + hue);
      const double shade = 0.55 + 0.35 * ring - 0.002 * (y);
      raw.push_back(char(std::uint8_t(std::clamp(shade * (150 + 100 * std::cos(hue)), 0.0, 255.0))));
      raw.push_back(char(std::uint8_t(std::clamp(shade * (150 + 100 * std::cos(hue + 2.1)), 0.0, 255.0))));
      raw.push_back(char(std::uint8_t(std::clamp(shade * (150 + 100 * std::cos(hue + 4.2)), 0.0, 255.0))));
    }
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), 6);
  packed.resize(size);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putU32(header, kSize);
  putU32(header, kSize);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return png;
}

}  // namespace

const std::string& appIconPng(int appId) {
  static std::mutex guard;
  static std::map<int, std::string> drawn;
  const std::lock_guard<std::mutex> lock(guard);
  auto found = drawn.find(appId);
  if (found == drawn.end()) found = drawn.emplace(appId, drawIcon(appId)).first;
  return found->second;
}

}  // namespace server
