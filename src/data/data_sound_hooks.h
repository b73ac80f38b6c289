#pragma once
// The data layer sits below the sound manager, so the sounds and volume changes it causes go
// through these hooks. The logic layer installs them once at start; unset hooks do nothing.

#include <functional>

struct DataSoundHooks {
  std::function<void()> playAddHeart;           // ZVSoundMgr::PlayEffectAddHeart
  std::function<void(float volume)> setVolume;  // music and effect volume, 0..1
};

void setDataSoundHooks(DataSoundHooks hooks);
const DataSoundHooks& dataSoundHooks();
