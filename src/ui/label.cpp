#include "ui/label.h"

#include <cmath>

#include "engine/director.h"
#include "engine/texture.h"

namespace {
constexpr float kShadowThreshold = 0.2f;
}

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
  if (!engine::Sprite::init()) return false;
  text_ = text ? text : "";
  fontName_ = font ? font : "";
  fontSize_ = size;
  dimensions_ = dimensions;
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  render();
  if (shadow_) shadow_->initWithString(text, font, size, dimensions, hAlign, vAlign);
  return true;
}

void ZVLabel::render() {
  engine::Director& director = engine::Director::instance();
  engine::TextRasterizer* rasterizer = director.getBackend().text;
  const float scale = director.getContentScaleFactor();
  engine::Image image;
  std::string error;
  engine::TextStyle style;
  style.fontName = fontName_;
  style.fontSize = fontSize_ * scale;
  style.boxWidth = dimensions_.width * scale;
  style.boxHeight = dimensions_.height * scale;
  style.hAlign = hAlign_;
  style.vAlign = vAlign_;
  if (text_.empty() || !rasterizer || !rasterizer->render(text_, style, image, error) ||
      image.empty()) {
    setTexture(nullptr);
    setTextureRect({0, 0, 0, 0});
    return;
  }
  auto texture = engine::Texture2D::createWithImage(image, "label:" + text_);
  setTexture(texture.get());
  const engine::Size size = texture->getContentSize();
  setTextureRect({0, 0, size.width, size.height});
}

void ZVLabel::setString(const char* text) {
  const std::string value = text ? text : "";
  if (value != text_) {
    text_ = value;
    render();
  }
  if (shadow_) shadow_->setString(text);
}

void ZVLabel::setFontSize(float size) {
  fontSize_ = size;
  render();
  if (shadow_) shadow_->setFontSize(size);
}

void ZVLabel::setFontName(const char* font) {
  fontName_ = font ? font : "";
  render();
  if (shadow_) shadow_->setFontName(font);
}

void ZVLabel::setDimensions(engine::Size dimensions) {
  dimensions_ = dimensions;
  render();
  if (shadow_) shadow_->setDimensions(dimensions);
}

void ZVLabel::setHorizontalAlignment(engine::TextHAlign align) {
  hAlign_ = align;
  render();
  if (shadow_) shadow_->setHorizontalAlignment(align);
}

void ZVLabel::setVerticalAlignment(engine::TextVAlign align) {
  vAlign_ = align;
  render();
  if (shadow_) shadow_->setVerticalAlignment(align);
}

void ZVLabel::setShadowOffset(float dx, float dy) {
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
  shadow_ = engine::makeRef<ZVLabel>();
  shadow_->initWithString(text_.c_str(), fontName_.c_str(), fontSize_, dimensions_, hAlign_,
                          vAlign_);
  shadow_->setColor(shadowColor_);
  shadow_->setOpacity(shadowOpacity_);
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
