/*
 * Wraps one UI layer in a frame that its owner opens, feeds with touches and closes. Both init
 * methods build the content and end in finishInit, which makes the frame the content's delegate
 * and the whole window touchable; SetTouchAbleRectByTag can change that area later. Touches go on
 * to the content, while moveStatus_ records their direction and beganOutside_ where they started.
 * The close button and a touch outside both end in CloseAction, which leaves the closing itself to
 * the delegate.
 */
#include "screens/pop_up_frame.h"

#include <cmath>

#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/director.h"
#include "logic/sound_mgr.h"
#include "platform/platform_services.h"

namespace {
constexpr float kCloseDelay = 0.05f;
constexpr float kDragThreshold = 3.5f;
constexpr uint8_t kShadeOpacity = 170;
const engine::Vec2 kNowhere{-100, -100};
const char* const kCloseKey = "ZVDialogFrameBase.close";
}  // namespace

bool ZVDialogFrameBase::initWithFile(const char* file, bool dimmed) {
  if (!engine::Layer::init()) return false;
  content_ = ZVUILayer::create();
  if (!content_ || !content_->InitWithFile(file, nullptr)) return false;
  return finishInit(dimmed);
}

bool ZVDialogFrameBase::initWithData(ZVUIFileDataRoot* root, bool dimmed) {
  if (!engine::Layer::init()) return false;
  content_ = ZVUILayer::create();
  if (!content_ || !content_->InitWithFile(root, nullptr)) return false;
  return finishInit(dimmed);
}

bool ZVDialogFrameBase::finishInit(bool dimmed) {
  const engine::Size win = engine::Director::instance().getWinSize();
  touchRect_ = {0, 0, win.width, win.height};
  content_->setIgnoreAnchorPointForPosition(false);
  content_->setAnchorPoint({0.5f, 0.5f});
  content_->setDelegate(this);
  const engine::Size own = getContentSize();
  content_->setPosition(own.width * 0.5f, own.height * 0.5f);
  addChild(content_.get());
  ShowUiFileInfo();
  content_->SetUiScaleType(2);
  if (dimmed) {
    // The shade belongs to the frame, not to the content, so the pop-in does not scale it; -1 puts
    // it behind.
    auto shade = engine::LayerColor::create({0, 0, 0, kShadeOpacity}, win.width, win.height);
    if (shade) addChild(shade.get(), -1);
  }
  return true;
}

void ZVDialogFrameBase::ShowUiFileInfo() {
  if (content_) content_->ShowAllUiInfo();
}

void ZVDialogFrameBase::StartShowDialogOut() {
  if (!content_) return;
  // A pop-in still running is dropped, so two never work on the scale together; the dropped one
  // does not reach ShowDialogEnd.
  content_->stopAllActions();
  // The actions set the node's real scale; the fit-mode base scale is folded in here.
  const float bx = content_->GetBaseScaleX();
  const float by = content_->GetBaseScaleY();
  // The qualified calls go to the node's own setters, past any override in ZVUILayer.
  content_->engine::Node::setScaleX(0);
  content_->engine::Node::setScaleY(0);
  // With a base scale of 0.8 the content grows to 0.84, then settles at 0.8.
  content_->runAction(
      engine::Sequence::create({engine::ScaleTo::create(0.25f, 1.05f * bx, 1.05f * by),
                                engine::ScaleTo::create(0.07f, bx, by),
                                engine::CallFunc::create([this] { ShowDialogEnd(); })}));
}

void ZVDialogFrameBase::ZVUIButtonCallBack(ZVUILayer*, engine::Node*, int tag) {
  if (tag == closeButtonTag_) {
    // A second press within the delay starts it again, so the two lead to one close request.
    unschedule(kCloseKey);
    scheduleOnce(
        kCloseKey, [this](float) { CloseAction(); }, kCloseDelay);
  }
  ZVSoundMgr::ShareMgr()->PlayEffectClickBtn();
}

void ZVDialogFrameBase::CloseAction() {
  // The owner may release the frame in this call; a caller that goes on using it must hold a
  // reference. Without a delegate the frame stays open.
  if (delegate_) delegate_->ZVDialogClose(this);
}

void ZVDialogFrameBase::DlbTouchBegan(const engine::Vec2& point) {
  beganOutside_ = !touchRect_.containsPoint(point);
  if (content_) content_->ZVUITouchBegan(point);
  touchStart_ = point;
  if (moveStatus_ != kNoDrags) moveStatus_ = kUndecided;
}

void ZVDialogFrameBase::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2&) {
  if (moveStatus_ == kUndecided) {
    const float dx = now.x - touchStart_.x;
    const float dy = now.y - touchStart_.y;
    // Decided once per touch; later moves do not change it. A move of 3 across and 2 up is about
    // 3.6 long and counts as horizontal, while equal distances count as vertical.
    if (std::sqrt(dx * dx + dy * dy) >= kDragThreshold) {
      moveStatus_ = std::fabs(dx) > std::fabs(dy) ? kHorizontal : kVertical;
    }
  }
  if (content_) content_->ZVUITouchMoved(now);
}

void ZVDialogFrameBase::DlbTouchEnded(const engine::Vec2& now, const engine::Vec2&) {
  // Reset before the content hears of the end, so a subclass that needs the drag's direction must
  // read it before calling this method.
  if (moveStatus_ != kNoDrags) moveStatus_ = kUndecided;
  // One end inside is enough for an ordinary touch: dragging out of the area, or into it, does not
  // close the frame.
  if (!beganOutside_ || touchRect_.containsPoint(now)) {
    if (content_) content_->ZVUITouchEnded(now);
    return;
  }
  // Began and ended outside: no button may fire, and the frame closes at once.
  engine::RefPtr<ZVDialogFrameBase> keep(this);
  if (content_) content_->ZVUITouchEnded(kNowhere);
  CloseAction();
}

void ZVDialogFrameBase::SetTouchAbleRectByTag(int tagA, int tagB) {
  if (!content_) return;
  const engine::Rect a = content_->GetNodeAbsShowRect(tagA);
  const engine::Rect b = content_->GetNodeAbsShowRect(tagB);
  // The lower left corner comes from tagA and the upper right from tagB, so swapped tags can give
  // a negative size. From (10, 20) to (300, 400) the area is 290 wide and 380 high, plus the
  // margin.
  touchRect_ = {a.minX(), a.minY(), b.maxX() - a.minX(),
                b.maxY() - a.minY() + PlatformConverIpadHeightToCurrentHeight(26)};
}
