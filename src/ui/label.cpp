/*
 * Draws a text with an optional shadow copy and shrinks the font until the text fits a given box.
 * Each setter passes its value to the engine label and to the shadow, so both render alike.
 * Changes of text, font, size or box then run fit(), which measures the drawn label again. The
 * wanted size is stored apart from the drawn one, so a shorter text can grow back.
 */
#include "ui/label.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kShadowThreshold = 0.2f;
constexpr float kSmallestReadableFont = 6;
constexpr float kSmallestShareOfWanted = 0.5f;
}  // namespace

engine::RefPtr<ZVLabel> ZVLabel::create(const char* text, const char* font, float size) {
  return create(text, font, size, {}, engine::TextHAlign::kCenter, engine::TextVAlign::kTop);
}

engine::RefPtr<ZVLabel> ZVLabel::create(const char* text, const char* font, float size,
                                        engine::Size dimensions, engine::TextHAlign hAlign,
                                        engine::TextVAlign vAlign) {
  auto label = engine::makeRef<ZVLabel>();
  return label->initWithString(text, font, size, dimensions, hAlign, vAlign) ? label : nullptr;
}

bool ZVLabel::init() { return initWithString("", "Helvetica", 12); }

bool ZVLabel::initWithString(const char* text, const char* font, float size,
                             engine::Size dimensions, engine::TextHAlign hAlign,
                             engine::TextVAlign vAlign) {
  // A std::string must not be built from a null pointer.
  const std::string t = text ? text : "";
  const std::string f = font ? font : "";
  wantedFontSize_ = size;
  if (!engine::LabelTTF::initWithString(t, f, size, dimensions, hAlign, vAlign)) return false;
  if (shadow_) shadow_->initWithString(t, f, size, dimensions, hAlign, vAlign);
  // A fit box set earlier survives a new initialisation and applies to the new text at once.
  fit();
  return true;
}

void ZVLabel::setString(const char* text) {
  const std::string t = text ? text : "";
  // A clock writes the same text every frame: it must not be measured again each time.
  if (t == getString()) return;
  engine::LabelTTF::setString(t);
  if (shadow_) shadow_->setString(t);
  fit();
}

void ZVLabel::setFontSize(float size) {
  wantedFontSize_ = size;
  fit();
}

void ZVLabel::setFontName(const char* font) {
  const std::string f = font ? font : "";
  engine::LabelTTF::setFontName(f);
  if (shadow_) shadow_->setFontName(f);
  fit();
}

void ZVLabel::setFitBox(engine::Size box, ZVLabelFit fit) {
  const engine::Size kept{std::max(0.0f, box.width), std::max(0.0f, box.height)};
  // A list refills its rows with the box they already have: nothing to measure again.
  if (kept == fitBox_ && fit == fitMode_) return;
  // Read before the members are overwritten: only a label that leaves wrapping has its dimensions
  // reset, so dimensions a caller gave to a one-line label stay.
  const bool wrapped = fitMode_ == ZVLabelFit::kWrap && (fitBox_.width > 0 || fitBox_.height > 0);
  fitBox_ = kept;
  fitMode_ = fit;
  const bool wraps = fitMode_ == ZVLabelFit::kWrap && (fitBox_.width > 0 || fitBox_.height > 0);
  if (wrapped && !wraps) setDimensions({});
  // The parameter hides the method of the same name, hence the explicit this.
  this->fit();
}

float ZVLabel::fitFloor() const {
  // Wanted 20 gives 10, wanted 8 gives 6, and wanted 5 stays 5, because the floor may not exceed
  // the wanted size.
  return std::min(wantedFontSize_,
                  std::max(kSmallestReadableFont, wantedFontSize_ * kSmallestShareOfWanted));
}

void ZVLabel::fit() {
  if (fitBox_.width <= 0 && fitBox_.height <= 0) {
    drawAtSize(wantedFontSize_);
    return;
  }
  // Must come before the first measurement. Height 0 leaves the number of lines open, so the
  // height fitsBox() reads is that of the wrapped text.
  if (fitMode_ == ZVLabelFit::kWrap && fitBox_.width > 0) setDimensions({fitBox_.width, 0});
  const float floor = fitFloor();
  float size = wantedFontSize_;
  drawAtSize(size);
  // Each try redraws and measures. Wanted 13 has the floor 6.5, so the sizes run 13, 12 and so on
  // to 7, then 6.5, where the loop ends even if the text is still too large.
  while (!fitsBox() && size > floor) {
    size = std::max(floor, size - 1);
    drawAtSize(size);
  }
}

bool ZVLabel::fitsBox() const {
  const engine::Size shown = getContentSize();
  // Rasterizers round sizes to whole pixels.
  constexpr float kSlack = 0.5f;
  // Width is checked for one line only; under kWrap the dimensions already hold it. A box 100 wide
  // accepts up to 100.5.
  if (fitMode_ == ZVLabelFit::kOneLine && fitBox_.width > 0 && shown.width > fitBox_.width + kSlack)
    return false;
  return fitBox_.height <= 0 || shown.height <= fitBox_.height + kSlack;
}

void ZVLabel::drawAtSize(float size) {
  // The engine's setter is named explicitly: this class's own would overwrite the wanted size and
  // call fit() again without end.
  engine::LabelTTF::setFontSize(size);
  if (shadow_) shadow_->setFontSize(size);
}

// Does not refit, since fit() itself calls it.
void ZVLabel::setDimensions(engine::Size dimensions) {
  engine::LabelTTF::setDimensions(dimensions);
  if (shadow_) shadow_->setDimensions(dimensions);
}

void ZVLabel::setHorizontalAlignment(engine::TextHAlign align) {
  engine::LabelTTF::setHorizontalAlignment(align);
  if (shadow_) shadow_->setHorizontalAlignment(align);
}

void ZVLabel::setVerticalAlignment(engine::TextVAlign align) {
  engine::LabelTTF::setVerticalAlignment(align);
  if (shadow_) shadow_->setVerticalAlignment(align);
}

void ZVLabel::setRenderedWhenDrawn(bool deferred) {
  engine::LabelTTF::setRenderedWhenDrawn(deferred);
  if (shadow_) shadow_->setRenderedWhenDrawn(deferred);
}

void ZVLabel::setShadowOffset(float dx, float dy) {
  // Both axes must be small: (0, 3) still makes a shadow.
  if (std::fabs(dx) <= kShadowThreshold && std::fabs(dy) <= kShadowThreshold) {
    if (shadow_) {
      removeChild(shadow_.get(), true);
      shadow_ = nullptr;
    }
    return;
  }
  if (shadow_) {
    shadow_->setPosition(dx, dy);
    return;
  }
  // Copies the label as it is now. getFontSize() is the drawn size, so the shadow of a shrunken
  // text matches it from the start.
  shadow_ = engine::LabelTTF::create(getString(), getFontName(), getFontSize(), getDimensions(),
                                     getHorizontalAlignment(), getVerticalAlignment());
  if (!shadow_) return;
  shadow_->setRenderedWhenDrawn(isRenderedWhenDrawn());
  // Colour and opacity may have been set while there was no shadow; the members kept them for this
  // moment.
  shadow_->setColor(shadowColor_);
  shadow_->setOpacity(shadowOpacity_);
  // Anchored at the bottom-left, its position in the label's space is exactly the offset from the
  // text.
  shadow_->setAnchorPoint({0, 0});
  shadow_->setPosition(dx, dy);
  addChild(shadow_.get(), -1);
}

engine::Vec2 ZVLabel::getShadowOffset() const {
  return shadow_ ? shadow_->getPosition() : engine::Vec2{};
}

void ZVLabel::setShadowColor(engine::Color3B color) {
  shadowColor_ = color;
  if (shadow_) shadow_->setColor(color);
}

void ZVLabel::setShadowOpacity(uint8_t opacity) {
  shadowOpacity_ = opacity;
  if (shadow_) shadow_->setOpacity(opacity);
}
