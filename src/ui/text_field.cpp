/*
 * Draws a field's text or placeholder through one label and hands editing to the host's text
 * input, whose answer comes back through a static callback. The constructor puts a field on the
 * live list, and the destructor takes it off all three lists and cancels its pending input. Touch
 * lookup and the host's answer both check the live list before they use a pointer. Changes of text
 * or placeholder end in refreshShown, which keeps the label in step.
 */
#include "ui/text_field.h"

#include <algorithm>

#include "platform/host_bridge.h"

namespace {
// Placeholders are drawn dimmer than entered text.
constexpr uint8_t kPlaceHolderOpacity = 140;
constexpr float kTextInset = 4;  // points between the field's ends and its text
}  // namespace

std::vector<ZVTextField*> g_pAllTextField;
std::vector<ZVTextField*> g_pAllForceHideTextField;
std::vector<ZVTextField*> g_pAllForceNotAbleTextField;

namespace {

void eraseFrom(std::vector<ZVTextField*>& list, ZVTextField* field) {
  list.erase(std::remove(list.begin(), list.end(), field), list.end());
}

bool isIn(const std::vector<ZVTextField*>& list, const ZVTextField* field) {
  return std::find(list.begin(), list.end(), field) != list.end();
}

}  // namespace

// Removes a field from every list; the answer of an input it opened is not delivered to it.
static void RemoveZVTextField(ZVTextField* field) {
  eraseFrom(g_pAllTextField, field);
  eraseFrom(g_pAllForceHideTextField, field);
  eraseFrom(g_pAllForceNotAbleTextField, field);
  cancelTextFieldJNI(field);
}

engine::RefPtr<ZVTextField> ZVTextField::create(engine::Size size, int borderType) {
  auto field = engine::makeRef<ZVTextField>();
  return field->initWithSize(size, borderType) ? field : nullptr;
}

ZVTextField::ZVTextField() { g_pAllTextField.push_back(this); }

ZVTextField::~ZVTextField() { RemoveZVTextField(this); }

bool ZVTextField::initWithSize(engine::Size size, int borderType) {
  if (!engine::Node::init()) return false;
  borderType_ = borderType;
  setContentSize(size);
  setAnchorPoint({0.5f, 0.5f});
  // Text takes 60% of the height but at least 8 points: a height of 30 gives 18, a height of 10
  // gives 8 instead of 6.
  const float fontSize = std::max(8.0f, size.height * 0.6f);
  label_ = ZVLabel::create("", "", fontSize);
  if (!label_) return false;
  label_->setAnchorPoint({0, 0.5f});
  label_->setPosition(kTextInset, size.height * 0.5f);
  // A long name (or placeholder) is drawn smaller rather than past the field's end.
  label_->setFitBox({std::max(1.0f, size.width - 2 * kTextInset), size.height});
  addChild(label_.get());
  refreshShown();
  return true;
}

void ZVTextField::setFontColor(engine::Color3B color) {
  fontColor_ = color;
  if (label_) label_->setColor(color);
}

void ZVTextField::setPlaceHolder(const char* text) {
  placeHolder_ = text ? text : "";
  refreshShown();
}

void ZVTextField::setText(const char* text) {
  text_ = text ? text : "";
  refreshShown();
}

const std::string& ZVTextField::getShownText() const {
  return text_.empty() ? placeHolder_ : text_;
}

void ZVTextField::refreshShown() {
  if (!label_) return;
  label_->setString(getShownText());
  label_->setColor(fontColor_);
  label_->setOpacity(text_.empty() ? kPlaceHolderOpacity : 255);
}

bool ZVTextField::isTouchable() const {
  if (!isRunning() || isIn(g_pAllForceHideTextField, this) ||
      isIn(g_pAllForceNotAbleTextField, this)) {
    return false;
  }
  // A hidden ancestor hides the field too, so the whole parent chain has to be visible.
  for (const engine::Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

void ZVTextField::startEditing() {
  // The delegate is told before the text is read, so text it sets here is what the host receives.
  if (delegate_) delegate_->textFieldEditingDidBegin(this);
  const engine::Size size = getContentSize();
  showTextFieldJNI(text_.c_str(), placeHolder_.c_str(), static_cast<int>(size.width),
                   static_cast<int>(size.height), borderType_, 0, &ZVTextField::textEntered, this);
}

void ZVTextField::textEntered(const std::string& text, void* opaque) {
  auto* field = static_cast<ZVTextField*>(opaque);
  // The opaque pointer may outlive its field, so it is only compared with the live list until it
  // is found there.
  if (!isIn(g_pAllTextField, field)) return;
  // A delegate call below may drop the last other reference; this one keeps the field alive to the
  // end.
  engine::RefPtr<ZVTextField> keep(field);
  // Must be compared before setText overwrites the old text. An unchanged answer skips the change
  // call but still reports the end and the return.
  const bool changed = field->text_ != text;
  field->setText(text.c_str());
  if (changed && field->delegate_) field->delegate_->textFieldTextChanged(field);
  if (field->delegate_) field->delegate_->textFieldEditingDidEnd(field);
  if (field->delegate_) field->delegate_->textFieldReturn(field);
}

bool ZVTextField::TouchTextFieldByLocation(engine::Vec2 location) {
  // Copy: a delegate may create or destroy fields.
  const std::vector<ZVTextField*> fields = g_pAllTextField;
  // Fields are tried in the order they were created, so the older of two overlapping fields takes
  // the touch.
  for (ZVTextField* field : fields) {
    if (!isIn(g_pAllTextField, field) || !field->isTouchable()) continue;
    const engine::Vec2 local = field->convertToNodeSpace(location);
    const engine::Size size = field->getContentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
      field->startEditing();
      return true;
    }
  }
  return false;
}

void ZVTextField::ForceHideAllTextField(bool hide) {
  // Starting from an empty list keeps a repeated call from entering a field twice.
  g_pAllForceHideTextField.clear();
  for (ZVTextField* field : g_pAllTextField) {
    field->setVisible(!hide);
    if (hide) g_pAllForceHideTextField.push_back(field);
  }
}

void ZVTextField::ForceNotAbleAllTextField(bool notAble) {
  g_pAllForceNotAbleTextField.clear();
  if (notAble) g_pAllForceNotAbleTextField = g_pAllTextField;
}
