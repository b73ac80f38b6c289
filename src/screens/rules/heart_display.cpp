/*
 * Turns a life count and a countdown into what the lives row shows; the functions keep no state
 * and can be called in any order.
 */
#include "screens/rules/heart_display.h"

#include <algorithm>
#include <cstdio>

#include "data/heart_clock.h"

namespace heart_display {

float iconFill(int icon, int hearts, float countdownSeconds) {
  if (icon < hearts) return 1.0f;
  if (icon > hearts) return 0.0f;
  // The clamp keeps the share within 0 to 1: with 120 of 480 seconds left the icon shows 1 - 0.25
  // = 0.75.
  const float left = std::clamp(countdownSeconds, 0.0f, kSecondsPerHeart);
  return 1.0f - left / kSecondsPerHeart;
}

std::string countdownText(int hearts, float countdownSeconds) {
  char text[32];
  if (hearts < kMaxRegeneratedHearts) {
    const int seconds = static_cast<int>(std::max(countdownSeconds, 0.0f));
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
  } else if (hearts == kMaxRegeneratedHearts) {
    return "";
  } else {
    std::snprintf(text, sizeof text, "+ %d", hearts - kMaxRegeneratedHearts);
  }
  return text;
}

int flightStartIcon(int heartsLeft) { return std::clamp(heartsLeft, 0, kHeartIcons); }

}  // namespace heart_display
