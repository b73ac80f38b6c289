/*
 * Holds one factory for the process in a function-local static, empty until the first install and
 * replaced by later ones.
 */
#include "logic/screen_logic_factory.h"

#include "logic/logic_base.h"

namespace {
ScreenLogicFactory& installed() {
  static ScreenLogicFactory factory;
  return factory;
}
}  // namespace

void installScreenLogicFactory(ScreenLogicFactory factory) { installed() = std::move(factory); }
const ScreenLogicFactory& screenLogicFactory() { return installed(); }
