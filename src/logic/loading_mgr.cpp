/*
 * Shows a shaded overlay with blinking text while a request runs, and tells a delegate when it
 * times out and stops. ShowLoadingType raises the overlay, the StartToStop calls only arm a stop,
 * and LoadingLoop, fed with time, carries out both the time-out and the stop. loadingType_ is 0
 * while nothing is shown, and otherwise keeps a second request from replacing the first. init must
 * come before the first show, as it builds the shade and label.
 */
#include "logic/loading_mgr.h"

#include "data/language_dictionary.h"
#include "engine/actions_composite.h"
#include "engine/actions_interval.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/utf8.h"
#include "logic/loading_protocol.h"
#include "platform/platform_services.h"

namespace {

constexpr uint8_t kShadeOpacity = 140;
constexpr float kDefaultTimeOut = 30;
constexpr float kPurchaseTimeOut = 400;
// A stop always waits this much more than asked, so a stop with delay 0 still lets the
// overlay show for at least one tick.
constexpr float kStopGrace = 0.05f;
constexpr size_t kTextBufferSize = 200;  // the text is kept to what a 200-byte buffer holds
constexpr float kBlinkHalfPeriod = 0.5f;

ZVLoadingMgr* g_shared = nullptr;

// Cuts at a UTF-8 character boundary so a long word never ends in half a character.
std::string fitTextBuffer(std::string text) {
  // Text of 199 bytes passes whole; longer text is cut to at most 199, leaving room for a
  // terminating zero.
  if (text.size() < kTextBufferSize) return text;
  text.resize(engine::utf8CharacterStart(text, kTextBufferSize - 1));
  return text;
}

}  // namespace

ZVLoadingMgr* ZVLoadingMgr::shareLdMgr() {
  if (!g_shared) {
    g_shared = new ZVLoadingMgr();
    g_shared->retain();
  }
  return g_shared;
}

void ZVLoadingMgr::ReleaseShareLdMgr() {
  if (!g_shared) return;
  ZVLoadingMgr* shared = g_shared;
  // Cleared before the release, so code run by the destruction cannot reach the dying object
  // through the shared pointer.
  g_shared = nullptr;
  shared->release();
}

bool ZVLoadingMgr::init(const GameStatus* sharedStatus, const GameStatus* previousStatus,
                        ZVLoadingProtocol* delegate) {
  if (!engine::Layer::init()) return false;
  sharedStatus_ = sharedStatus;
  previousStatus_ = previousStatus;
  delegate_ = delegate;
  if (sharedStatus_) ownStatus_ = *sharedStatus_;

  // A repeated init keeps the existing shade and label and only renews the pointers and the status
  // copy.
  if (!shade_) {
    const engine::Size window = engine::Director::instance().getWinSize();
    auto shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, kShadeOpacity}, window.width,
                                            window.height);
    auto label = engine::LabelTTF::create(text_, "HelveticaNeue-Bold",
                                          PlatformConverIpadHeightToCurrentHeight(50));
    if (!shade || !label) return false;
    label->setPosition(window.width / 2, window.height / 2);
    shade->addChild(label.get());
    shade->setVisible(false);
    addChild(shade.get());
    shade_ = shade.get();
    label_ = label.get();
  }
  return true;
}

bool ZVLoadingMgr::isShadeShown() const { return shade_ && shade_->isVisible(); }

void ZVLoadingMgr::ShowLoadingType(int type) {
  // A call while an overlay is up changes only the time-out, which starts again at 30 seconds.
  timeOutLeft_ = kDefaultTimeOut;
  if (loadingType_ != 0 || type == 0) return;

  if (previousStatus_) ownStatus_ = *previousStatus_;
  const bool purchase = type == 2 || type == 3;
  text_ = fitTextBuffer(GC_GetLanguageWord(purchase ? "购买中" : "网络连接中"));
  if (purchase) timeOutLeft_ = kPurchaseTimeOut;

  if (shade_) {
    shade_->stopAllActions();
    shade_->setVisible(true);
  }
  if (label_) {
    label_->setString(text_);
    label_->stopAllActions();
    label_->setOpacity(255);
    label_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(kBlinkHalfPeriod, 0),
                                  engine::FadeTo::create(kBlinkHalfPeriod, 255)})));
  }
  loadingType_ = type;
  stopping_ = false;
  stopStarted_ = false;
  stopElapsed_ = 0;
  stopDelay_ = 0;
}

void ZVLoadingMgr::StartToStopLoading(float delay) {
  stopDelay_ = delay + kStopGrace;
  stopping_ = true;
  stopStarted_ = false;
  stopElapsed_ = 0;
}

void ZVLoadingMgr::StartToStopLoadingType(int type, float delay) {
  // A late stop for one type leaves an overlay of another type standing.
  if (type == loadingType_) StartToStopLoading(delay);
}

void ZVLoadingMgr::ForceStopLoading(float) {
  StartToStopLoading(0);
  LoadingLoop(0.1f);  // more than the grace, so the stop completes in this one step
}

void ZVLoadingMgr::LoadingLoop(float dt) {
  // The time-out only informs the delegate; the overlay stays until a stop is asked for, and one
  // asked for inside that call begins in this same step.
  if (timeOutLeft_ > 0) {
    timeOutLeft_ -= dt;
    if (timeOutLeft_ <= 0) {
      if (shade_) shade_->stopAllActions();
      timeOutLeft_ = 0;
      if (delegate_) delegate_->LoadingHadTimeOut(loadingType_, &ownStatus_);
    }
  }

  if (!stopping_) return;
  stopElapsed_ += dt;
  if (!stopStarted_) {
    stopStarted_ = true;
    if (delegate_) delegate_->LoadingStartStop(loadingType_, &ownStatus_);
    timeOutLeft_ = -1;
  }
  if (stopElapsed_ >= stopDelay_) {
    if (shade_) shade_->stopAllActions();
    // The delegate is called before the type and status are reset, so it still gets those of the
    // overlay that is ending.
    if (delegate_) delegate_->LoadingHadStop(loadingType_, &ownStatus_);
    timeOutLeft_ = -1;
    if (shade_) shade_->setVisible(false);
    if (label_) label_->stopAllActions();
    loadingType_ = 0;
    stopElapsed_ = 0;
    stopDelay_ = 0;
    if (sharedStatus_) ownStatus_ = *sharedStatus_;
    stopping_ = false;
  }
}
