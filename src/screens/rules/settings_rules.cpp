/*
 * Converts between knob position and volume and toggles the language, keeping no state.
 */
#include "screens/rules/settings_rules.h"

#include <algorithm>

namespace settings_rules {

VolumeKnob dragKnob(float wantedX, float barX, float barWidth) {
  if (barWidth <= 0) return {barX, 0};
  const float x = std::clamp(wantedX, barX, barX + barWidth);
  // A knob at 150 on a bar from 100 to 300 gives volume 0.25.
  return {x, (x - barX) / barWidth};
}

float knobXForVolume(float volume, float barX, float barWidth) {
  return barX + std::clamp(volume, 0.0f, 1.0f) * std::max(barWidth, 0.0f);
}

int nextLanguageType(int current) {
  return current == kLanguageEnglish ? kLanguageChinese : kLanguageEnglish;
}

}  // namespace settings_rules
