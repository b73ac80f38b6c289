#pragma once
// The layouts' text label: the engine's system-font label that can carry a drop shadow, a
// second label drawn behind the text at the shadow offset. The setters below apply to both
// labels; call them through a ZVLabel pointer (the engine label's own are not virtual).

#include <string>

#include "engine/label_ttf.h"

// How a label with a fit box keeps its text inside it.
enum class ZVLabelFit : uint8_t {
  kOneLine,  // one line, the font lowered until it is no wider (nor taller) than the box
  kWrap,     // lines of the box's width, the font lowered until they are no taller than it
};

class ZVLabel : public engine::LabelTTF {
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
  bool initWithString(const char* text, const char* font, float size, engine::Size dimensions = {},
                      engine::TextHAlign hAlign = engine::TextHAlign::kLeft,
                      engine::TextVAlign vAlign = engine::TextVAlign::kTop);

  void setString(const char* text);
  void setString(const std::string& text) { setString(text.c_str()); }
  // The size the text is wanted at; with a fit box the label may draw it smaller
  // (getFontSize is the size it is drawn at).
  void setFontSize(float size);
  float getWantedFontSize() const { return wantedFontSize_; }
  void setFontName(const char* font);
  void setDimensions(engine::Size dimensions);
  void setHorizontalAlignment(engine::TextHAlign align);
  void setVerticalAlignment(engine::TextVAlign align);
  void setRenderedWhenDrawn(bool deferred);

  // Keeps this and every later text inside `box` (the label's own units, before its scale; a
  // zero side does not limit): the text is drawn at the wanted size when it fits, else one
  // point smaller at a time until it fits or reaches fitFloor(), where a text still too large
  // stays. kWrap also makes the box's width the label's dimensions. A zero box (or
  // clearFitBox) ends the fitting: the wanted size again, and one line after kWrap.
  void setFitBox(engine::Size box, ZVLabelFit fit = ZVLabelFit::kOneLine);
  void clearFitBox() { setFitBox({}); }
  engine::Size getFitBox() const { return fitBox_; }
  // The smallest size fitting lowers the wanted size to: half of it, and never below 6
  // points, under which the system font stops being readable on a phone.
  float fitFloor() const;

  // Offsets of 0.2 points or less on both axes remove the shadow; otherwise it is created
  // (behind the text, z -1, anchored at its bottom-left) or moved.
  void setShadowOffset(float dx, float dy);
  // The shadow label's position, or (0, 0) without a shadow.
  engine::Vec2 getShadowOffset() const;
  void setShadowColor(engine::Color3B color);
  engine::Color3B getShadowColor() const { return shadowColor_; }
  void setShadowOpacity(uint8_t opacity);
  uint8_t getShadowOpacity() const { return shadowOpacity_; }
  // The shadow label, or null.
  engine::LabelTTF* getShadowLabel() const { return shadow_.get(); }

 private:
  // Draws the text at the size the fit box allows (the wanted size without one).
  void fit();
  void drawAtSize(float size);
  bool fitsBox() const;

  engine::RefPtr<engine::LabelTTF> shadow_;
  float wantedFontSize_ = 12;
  engine::Size fitBox_;
  ZVLabelFit fitMode_ = ZVLabelFit::kOneLine;
  engine::Color3B shadowColor_{0, 0, 0};
  uint8_t shadowOpacity_ = 255;
};
