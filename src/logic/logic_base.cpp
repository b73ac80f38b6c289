/*
 * Sets up what the screen logics share and switches the pop-up shade, whose pointer also tells
 * whether touches are locked.
 */
#include "logic/logic_base.h"

#include "engine/director.h"

namespace {
constexpr int kPopUpShadeZOrder = 10;
constexpr uint8_t kPopUpShadeOpacity = 127;
}  // namespace

bool LogicBase::init(DisplayManager* displayManager, GameStatus* gameStatus,
                     DataManager* dataManager) {
  if (!engine::Layer::init()) return false;
  displayManager_ = displayManager;
  gameStatus_ = gameStatus;
  dataManager_ = dataManager;
  // Without a shared status the own copy keeps its defaults.
  if (gameStatus_) ownStatus_ = *gameStatus_;
  return true;
}

void LogicBase::addUIAlphaLayerWithPopOutBox() {
  if (popUpShade_) return;
  const engine::Size window = engine::Director::instance().getWinSize();
  auto shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, kPopUpShadeOpacity},
                                          window.width, window.height);
  // Leaves touches enabled: with no shade, removeUIAlphaLayer would return early and never unlock
  // them.
  if (!shade) return;
  addChild(shade.get(), kPopUpShadeZOrder);
  popUpShade_ = shade.get();
  touchEnabled_ = false;
}

void LogicBase::removeUIAlphaLayer() {
  if (!popUpShade_) return;
  popUpShade_->removeFromParent(true);
  // Must be null again, or the next pop-up would get no shade.
  popUpShade_ = nullptr;
  touchEnabled_ = true;
}
