#pragma once
// A system-font text label that can carry a drop shadow: a second label drawn behind the text
// at the shadow offset. The text is rendered by the host's text rasterizer into a texture of
// the label's size (font sizes in points; pixels = points x the content scale factor).

#include <string>

#include "engine/sprite.h"
#include "engine/text_rasterizer.h"

class ZVLabel : public engine::Sprite {
 public:
  // Zero dimensions, centred horizontally, top-aligned. Null when it cannot be initialised.
  static engine::RefPtr<ZVLabel> create(const char* text, const char* font, float size);
  static engine::RefPtr<ZVLabel> create(const char* text, const char* font, float size,
                                        engine::Size dimensions, engine::TextHAlign hAlign,
                                        engine::TextVAlign vAlign = engine::TextVAlign::kTop);

  // Empty text, font "Helvetica", size 12.
  bool init() override;
  // Also sets up the shadow label, when there is one, with the same values. Without
  // dimensions: zero size, left, top. A null text or font reads as "".
  bool initWithString(const char* text, const char* font, float size,
                      engine::Size dimensions = {},
                      engine::TextHAlign hAlign = engine::TextHAlign::kLeft,
                      engine::TextVAlign vAlign = engine::TextVAlign::kTop);

  // Each applies to the label and to its shadow label.
  void setString(const char* text);
  void setString(const std::string& text) { setString(text.c_str()); }
  const std::string& getString() const { return text_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setFontName(const char* font);
  const std::string& getFontName() const { return fontName_; }
  void setDimensions(engine::Size dimensions);
  engine::Size getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(engine::TextHAlign align);
  engine::TextHAlign getHorizontalAlignment() const { return hAlign_; }
  void setVerticalAlignment(engine::TextVAlign align);
  engine::TextVAlign getVerticalAlignment() const { return vAlign_; }

  // Offsets of 0.2 points or less on both axes remove the shadow; otherwise it is created
  // (behind the text, z -1) or moved.
  void setShadowOffset(float dx, float dy);
  // The shadow label's position, or (0, 0) without a shadow.
  engine::Vec2 getShadowOffset() const;
  void setShadowColor(engine::Color3B color);
  engine::Color3B getShadowColor() const { return shadowColor_; }
  void setShadowOpacity(uint8_t opacity);
  uint8_t getShadowOpacity() const { return shadowOpacity_; }
  // The shadow label, or null.
  ZVLabel* getShadowLabel() const { return shadow_.get(); }

 private:
  using engine::Sprite::init;
  void render();

  std::string text_;
  std::string fontName_ = "Helvetica";
  float fontSize_ = 12;
  engine::Size dimensions_;
  engine::TextHAlign hAlign_ = engine::TextHAlign::kLeft;
  engine::TextVAlign vAlign_ = engine::TextVAlign::kTop;
  engine::RefPtr<ZVLabel> shadow_;
  engine::Color3B shadowColor_{0, 0, 0};
  uint8_t shadowOpacity_ = 255;
};
