/*
 * Computes a burst's start point from the window, the panel and two random draws.
 */
#include "screens/rules/star_burst_origin.h"

#include <cmath>

namespace {

float offsetIn(float span, uint32_t random) {
  const float whole = std::floor(span);
  // The modulo below needs a divisor of at least 1; a span of 192.7 gives offsets from 0 to 191.
  if (!(whole >= 1.0f)) return 0.0f;
  return static_cast<float>(random % static_cast<uint32_t>(whole));
}

}  // namespace

StarBurstOrigin starBurstOrigin(float winWidth, float winHeight, float panelY, uint32_t randomX,
                                uint32_t randomY) {
  return {winWidth / 5 + offsetIn(3 * winWidth / 5, randomX),
          panelY + offsetIn((winHeight - panelY) / 2, randomY)};
}
