/*
 * Draws an app's icon by arithmetic and packs it as a PNG in memory, keeping each result for later
 * calls. appIconPng looks the id up under a mutex and, on a miss, has drawIcon build the bytes.
 * drawIcon tests sample points of each pixel against the rounded tile and, through inSymbol and
 * the shape tests, against the picture; the counts become colour and alpha. zlib then compresses
 * the rows, and chunk frames them in the order PNG requires.
 */
#include "icon_image.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <vector>

namespace server {
namespace {

// PNG stores integers most significant byte first: 96 goes out as hex 00 00 00 60.
void putU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

// The length field counts `data` alone, but the CRC covers the type bytes too, hence the joined
// copy. `type` needs at least four characters.
void chunk(std::string& png, const char* type, const std::string& data) {
  putU32(png, std::uint32_t(data.size()));
  std::string typed(type, 4);
  typed += data;
  png += typed;
  putU32(png,
         std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

struct Point {
  double x, y;
};

// Even-odd test: each edge crossed by a ray from p towards greater x flips `inside`, so corners
// may go round either way.
bool inPolygon(Point p, std::initializer_list<Point> corners) {
  bool inside = false;
  const Point* c = corners.begin();
  const std::size_t n = corners.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    // Requiring the ends to lie on different sides of p.y also keeps the divisor from being zero.
    if ((c[i].y > p.y) != (c[j].y > p.y) &&
        p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x) {
      inside = !inside;
    }
  }
  return inside;
}

bool inCircle(Point p, double cx, double cy, double r) {
  return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r;
}

bool inEllipse(Point p, double cx, double cy, double rx, double ry) {
  const double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

bool inBox(Point p, double x0, double y0, double x1, double y1) {
  return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

bool inStar(Point p, double cx, double cy, double outer) {
  const double inner = outer * 0.42;
  Point c[10];
  for (int k = 0; k < 10; ++k) {
    // Starts at -90 degrees, the top since y points down, and steps by 36.
    const double a = -3.14159265 / 2 + k * 3.14159265 / 5;
    const double r = k % 2 == 0 ? outer : inner;
    c[k] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  return inPolygon(p, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]});
}

// The white picture of each of the twelve apps, in the icon's own square from -1 to 1 (y
// down), after its name: pebbles, a night moon, a comet, a tea cup, a leaf, a lantern, a kite,
// a paper boat, a ringed planet, a fish, a gear and a star.
bool inSymbol(int appId, Point p) {
  // Ids 1 and 13 both give 0; 12 gives 11 and takes the default, as does 0, whose remainder is -1.
  switch ((appId - 1) % 12) {
    case 0:
      return inCircle(p, -0.3, 0.25, 0.26) || inCircle(p, 0.32, 0.3, 0.2) ||
             inCircle(p, 0.05, -0.25, 0.3);
    case 1:
      return inCircle(p, 0, 0, 0.55) && !inCircle(p, 0.28, -0.18, 0.45);
    case 2:
      return inCircle(p, 0.28, -0.28, 0.26) ||
             inPolygon(p, {{0.1, -0.46}, {0.46, -0.1}, {-0.62, 0.62}});
    case 3:
      return inBox(p, -0.45, -0.2, 0.3, 0.25) || inEllipse(p, -0.075, 0.25, 0.375, 0.25) ||
             (inCircle(p, 0.35, 0.05, 0.22) && !inCircle(p, 0.35, 0.05, 0.11)) ||
             inBox(p, -0.6, 0.5, 0.45, 0.58);
    case 4:
      return (inCircle(p, -0.25, 0.25, 0.6) && inCircle(p, 0.25, -0.25, 0.6)) ||
             inPolygon(p, {{-0.35, 0.3}, {-0.3, 0.35}, {-0.62, 0.67}, {-0.67, 0.62}});
    case 5:
      return inEllipse(p, 0, 0, 0.42, 0.5) || inBox(p, -0.22, -0.62, 0.22, -0.45) ||
             inBox(p, -0.22, 0.45, 0.22, 0.62);
    case 6:
      return inPolygon(p, {{0, -0.7}, {0.42, -0.15}, {0, 0.4}, {-0.42, -0.15}}) ||
             inPolygon(p, {{-0.03, 0.38}, {0.03, 0.38}, {0.25, 0.75}, {0.19, 0.75}});
    case 7:
      return inPolygon(p, {{-0.7, 0.2}, {0.7, 0.2}, {0.45, 0.55}, {-0.45, 0.55}}) ||
             inPolygon(p, {{0.0, -0.65}, {0.0, 0.12}, {0.5, 0.12}});
    case 8:
      return inCircle(p, 0, 0, 0.38) ||
             (inEllipse(p, 0, 0, 0.75, 0.22) && !inEllipse(p, 0, 0, 0.55, 0.12) &&
              !(p.y < 0 && inCircle(p, 0, 0, 0.38)));
    case 9:
      return inEllipse(p, -0.12, 0, 0.48, 0.3) ||
             inPolygon(p, {{0.3, 0}, {0.7, -0.32}, {0.7, 0.32}});
    case 10: {
      const double r = std::sqrt(p.x * p.x + p.y * p.y);
      const double a = std::atan2(p.y, p.x);
      // The cosine peaks eight times in a full turn, which makes eight teeth.
      const bool tooth = std::cos(8 * a) > 0.2;
      return r <= (tooth ? 0.62 : 0.48) && r >= 0.2;
    }
    default:
      return inStar(p, 0, 0.06, 0.68);
  }
}

std::string drawIcon(int appId) {
  constexpr int kSize = 96;
  constexpr int kSamples = 4;  // per side of a pixel, for smooth edges
  // 47 and 360 share no factor, so ids 1 to 360 get different hues: id 1 gets 47 degrees, id 8
  // gets 376 - 360 = 16.
  const double hue = (appId * 47 % 360) / 360.0 * 6.2831853;
  const auto channel = [&](double shift, double light) {
    // Near the top a channel can reach 240 * 1.15 = 276, too much for a byte without the clamp.
    return std::clamp((150 + 90 * std::cos(hue + shift)) * light, 0.0, 255.0);
  };
  std::string raw;
  raw.reserve(std::size_t(kSize * (kSize * 4 + 1)));
  for (int y = 0; y < kSize; ++y) {
    raw.push_back(0);                              // filter: none
    const double light = 1.15 - 0.45 * y / kSize;  // lighter at the top
    for (int x = 0; x < kSize; ++x) {
      int inTile = 0, inMark = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          const Point p{px / kSize * 2 - 1, py / kSize * 2 - 1};
          // A rounded square tile, the picture in white on it.
          const double corner = 0.36;
          // How far p lies beyond the inner square of half-width 0.6. At (0.9, 0.9) both are 0.3,
          // and 0.18 exceeds 0.1296, so the corner is cut; (0.9, 0) stays inside.
          const double qx = std::max(std::abs(p.x) - (0.96 - corner), 0.0);
          const double qy = std::max(std::abs(p.y) - (0.96 - corner), 0.0);
          if (qx * qx + qy * qy > corner * corner) continue;
          ++inTile;
          if (inSymbol(appId, {p.x * 1.15, p.y * 1.15})) ++inMark;
        }
      }
      // Divided by the samples inside the tile, not all 16, so edge pixels keep their full colour
      // and only alpha fades. The max avoids 0 / 0 outside the tile.
      const double mark = double(inMark) / std::max(inTile, 1);
      const double rgb[3] = {channel(0, light), channel(2.1, light), channel(4.2, light)};
      for (double c : rgb) raw.push_back(char(std::uint8_t(c + (255 - c) * mark)));
      raw.push_back(char(std::uint8_t(255 * inTile / (kSamples * kSamples))));
    }
  }
  // `size` goes in as the worst-case capacity and comes back as the length used, to which `packed`
  // is then cut.
  uLongf size = compressBound(uLong(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6);
  packed.resize(size);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putU32(header, kSize);
  putU32(header, kSize);
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return png;
}

}  // namespace

const std::string& appIconPng(int appId) {
  static std::mutex guard;
  static std::map<int, std::string> drawn;
  // Held while drawing too, so an id is drawn once. The returned reference outlives the lock
  // because map entries never move and none is erased.
  const std::lock_guard<std::mutex> lock(guard);
  auto found = drawn.find(appId);
  if (found == drawn.end()) found = drawn.emplace(appId, drawIcon(appId)).first;
  return found->second;
}

}  // namespace server
