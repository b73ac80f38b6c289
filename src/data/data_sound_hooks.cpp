/*
 * Keeps one set of hooks in a function-local static, constructed on first use.
 */
#include "data/data_sound_hooks.h"

namespace {
DataSoundHooks& storage() {
  static DataSoundHooks hooks;
  return hooks;
}
}  // namespace

void setDataSoundHooks(DataSoundHooks hooks) { storage() = std::move(hooks); }
const DataSoundHooks& dataSoundHooks() { return storage(); }
