#pragma once
// Colour figures of a screenshot, for tests that check what a run drew.
#include <cmath>
#include <cstddef>

#include "engine/render_device.h"

struct ColourStats {
  double mean[3] = {0, 0, 0};
  double spread = 0;  // mean absolute deviation over the three channels
};

// Over the rows from `top` (a share of the height, 0 the top) to `bottom`.
inline ColourStats statsOf(const engine::Image& image, double top = 0, double bottom = 1) {
  ColourStats stats;
  const size_t first = static_cast<size_t>(top * image.height) * image.width;
  const size_t last = static_cast<size_t>(bottom * image.height) * image.width;
  const double pixels = static_cast<double>(last - first);
  for (size_t i = first; i < last; ++i) {
    for (int c = 0; c < 3; ++c) stats.mean[c] += image.rgba[i * 4 + c];
  }
  for (double& m : stats.mean) m /= pixels;
  for (size_t i = first; i < last; ++i) {
    for (int c = 0; c < 3; ++c) stats.spread += std::fabs(image.rgba[i * 4 + c] - stats.mean[c]);
  }
  stats.spread /= pixels * 3;
  return stats;
}

inline double distance(const ColourStats& a, const ColourStats& b) {
  double sum = 0;
  for (int c = 0; c < 3; ++c) sum += std::fabs(a.mean[c] - b.mean[c]);
  return sum / 3;
}
