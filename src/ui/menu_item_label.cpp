/*
 * Shows a button as one text label whose text, colour and scale come from a record per state:
 * normal, selected or disabled. Press, release and enable changes pick a record, apply it at once
 * if the shown state differs, and then run a scale and tint action towards it. A state without its
 * own text falls back to the normal record. The setters edit a record and refresh the label when
 * needed.
 */
#include "ui/menu_item_label.h"

#include <cmath>

#include "engine/actions_composite.h"
#include "engine/actions_interval.h"

namespace {
constexpr float kStateTime = 0.1f;
enum { kNormal = 0, kSelected = 1, kDisabled = 2 };
}  // namespace

engine::RefPtr<ZVMenuItemLabel> ZVMenuItemLabel::create(const char* text, const char* font,
                                                        float size) {
  auto item = engine::makeRef<ZVMenuItemLabel>();
  return item->init(text, font, size) ? item : nullptr;
}

bool ZVMenuItemLabel::init(const char* text, const char* font, float size) {
  if (!ZVMenuItem::init()) return false;
  fontSize_ = size;
  label_ = engine::LabelTTF::create(text ? text : "", font ? font : "", size);
  if (!label_) return false;
  label_->setAnchorPoint({0.5f, 0.5f});
  addChild(label_.get());
  states_[kNormal].text = text ? text : "";
  // Forced, because the shown state already starts as normal and an unforced call would return
  // without applying anything.
  ResetShowLabel(kNormal, true);
  return true;
}

void ZVMenuItemLabel::ResetSize() {
  if (!label_) return;
  const engine::Size size = label_->getContentSize();
  setContentSize(size);
  const engine::Vec2 anchor = label_->getAnchorPoint();
  // Puts the label's anchor point where its box fills the item exactly: a centred 80 x 20 label
  // goes to (40, 10).
  label_->setPosition(size.width * anchor.x, size.height * anchor.y);
}

void ZVMenuItemLabel::ResetShowLabel(int state, bool force) {
  if (!label_ || (state == shownState_ && !force)) return;
  // A scale or tint still running would overwrite the values set below on its next step.
  label_->stopAllActions();
  const State& s = states_[state];
  label_->setString(s.text.value_or(""));
  label_->setColor(s.color);
  label_->setScale(s.scale);
  ResetSize();
  shownState_ = state;
}

// Scales the time by the distance left, so a press cut short returns sooner. With normal 1.0 and
// selected 1.2, a label at 1.1 has half the way to go and takes 0.05 s. Equal scales would divide
// by zero, hence the fixed time.
float ZVMenuItemLabel::durationTowards(float target) const {
  const float normal = states_[kNormal].scale;
  const float selected = states_[kSelected].scale;
  if (selected == normal) return kStateTime;
  return kStateTime * std::fabs(label_->getScaleX() - target) / std::fabs(selected - normal);
}

void ZVMenuItemLabel::animateTo(const State& state, float duration) {
  // Only the previous state action is stopped, found by its tag, so two of them never pull the
  // label to different targets.
  label_->stopActionByTag(kStateActionTag);
  auto change = engine::Spawn::create(
      {engine::ScaleTo::create(duration, state.scale),
       engine::TintTo::create(duration, state.color.r, state.color.g, state.color.b)});
  change->setTag(kStateActionTag);
  label_->runAction(change);
}

void ZVMenuItemLabel::SelectedItem() {
  ZVMenuItem::SelectedItem();
  if (!enabled_ || !label_) return;
  const bool hasSelected = states_[kSelected].text.has_value();
  const int target = hasSelected ? kSelected : kNormal;
  // Must be taken before ResetShowLabel, which may set the label's scale and so change the
  // distance measured.
  const float t = durationTowards(states_[kSelected].scale);
  ResetShowLabel(target, false);
  animateTo(states_[target], t);
}

void ZVMenuItemLabel::UnselectedItem() {
  ZVMenuItem::UnselectedItem();
  // While disabled, the selected flag is still cleared above but the look stays as it is.
  if (!enabled_ || !label_) return;
  const float t = durationTowards(states_[kNormal].scale);
  ResetShowLabel(kNormal, false);
  animateTo(states_[kNormal], t);
}

void ZVMenuItemLabel::DisabledItem() {
  // SetEnable calls this for both values of the flag, so an enabled item goes back to its normal
  // look here.
  if (enabled_) {
    UnselectedItem();
    return;
  }
  ZVMenuItem::DisabledItem();
  if (!label_) return;
  const int target = states_[kDisabled].text.has_value() ? kDisabled : kNormal;
  ResetShowLabel(target, false);
  animateTo(states_[target], kStateTime);
}

void ZVMenuItemLabel::SetNormalInfo(float scale, engine::Color3B color) {
  states_[kNormal].scale = scale;
  states_[kNormal].color = color;
  if (shownState_ == kNormal) ResetShowLabel(kNormal, true);
}

void ZVMenuItemLabel::SetSelectedInfo(float scale, engine::Color3B color) {
  // Having a text is what makes a state count as defined, so the first call copies the text now
  // shown; without it SelectedItem would keep using the normal record. A text set earlier is kept.
  if (!states_[kSelected].text && label_) states_[kSelected].text = label_->getString();
  states_[kSelected].scale = scale;
  states_[kSelected].color = color;
  if (shownState_ == kSelected) ResetShowLabel(kSelected, true);
}

void ZVMenuItemLabel::SetDisabledInfo(float scale, engine::Color3B color) {
  if (!states_[kDisabled].text && label_) states_[kDisabled].text = label_->getString();
  states_[kDisabled].scale = scale;
  states_[kDisabled].color = color;
  if (shownState_ == kDisabled) ResetShowLabel(kDisabled, true);
}

void ZVMenuItemLabel::SetNormalText(const char* text) {
  states_[kNormal].text = text ? text : "";
  // Forced, since the state number is unchanged while its text may not be. Applies the shown
  // state's record, whichever that is.
  ResetShowLabel(shownState_, true);
}

void ZVMenuItemLabel::SetSelectedText(const char* text) {
  states_[kSelected].text = text ? text : "";
  ResetShowLabel(shownState_, true);
}

void ZVMenuItemLabel::SetDisabledText(const char* text) {
  states_[kDisabled].text = text ? text : "";
  ResetShowLabel(shownState_, true);
}

void ZVMenuItemLabel::setFlipX(bool flip) {
  if (label_) label_->setFlipX(flip);
  ZVMenuItem::setFlipX(flip);
}

void ZVMenuItemLabel::setFlipY(bool flip) {
  if (label_) label_->setFlipY(flip);
  ZVMenuItem::setFlipY(flip);
}

void ZVMenuItemLabel::setColor(engine::Color3B color) {
  engine::Node::setColor(color);
  for (const auto& child : getChildren()) {
    // The label is left out because its colour belongs to the state records; other children take
    // the new colour.
    if (child.get() != label_.get()) child->setColor(color);
  }
}

void ZVMenuItemLabel::setOpacityModifyRGB(bool modify) {
  engine::Node::setOpacityModifyRGB(modify);
  for (const auto& child : getChildren()) {
    if (child.get() != label_.get()) child->setOpacityModifyRGB(modify);
  }
}
