#pragma once
// The settings pop-up's two rules with numbers: where the volume knob may go on its bar and
// which language a press on the language button switches to.

namespace settings_rules {

// Language types of the player's record: 0 and 1 Chinese, 2 English.
inline constexpr int kLanguageChinese = 0;
inline constexpr int kLanguageEnglish = 2;

struct VolumeKnob {
  float x = 0;       // knob position, in the bar's parent's coordinates
  float volume = 0;  // 0..1
};
// The knob moved to `wantedX` on a bar starting at `barX` whose texture is `barWidth` wide:
// clamped to the bar, with the volume it stands for. A bar without width gives volume 0.
VolumeKnob dragKnob(float wantedX, float barX, float barWidth);
// Where the knob stands for a stored volume (clamped to 0..1).
float knobXForVolume(float volume, float barX, float barWidth);

// English switches to Chinese; every other type (Chinese 0 or 1, or anything unknown) to
// English.
int nextLanguageType(int current);

}  // namespace settings_rules
