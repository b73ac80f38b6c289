#pragma once
// A label drawn with a system font (Chinese and Latin) by the backend's text rasterizer.
// Sizes are points: the text is rendered at font size x content scale factor pixels and shown
// at its point size. Without dimensions the label is as large as its text; with dimensions the
// text is laid out (wrapped, aligned) in that box. A missing font prints one diagnostic line
// and leaves the label empty (size zero, or its dimensions), never broken.

#include <string>

#include "engine/sprite.h"
#include "engine/text_rasterizer.h"

namespace engine {

class LabelTTF : public Sprite {
 public:
  static RefPtr<LabelTTF> create(const std::string& text, const std::string& fontName,
                                 float fontSize);
  static RefPtr<LabelTTF> create(const std::string& text, const std::string& fontName,
                                 float fontSize, Size dimensions, TextHAlign hAlign,
                                 TextVAlign vAlign = TextVAlign::kTop);
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                      Size dimensions = {}, TextHAlign hAlign = TextHAlign::kCenter,
                      TextVAlign vAlign = TextVAlign::kTop);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float fontSize);
  float getFontSize() const { return fontSize_; }
  // Zero width: one line as wide as the text; zero height: as tall as the lines need.
  void setDimensions(Size dimensions);
  Size getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlign align);
  TextHAlign getHorizontalAlignment() const { return hAlign_; }
  void setVerticalAlignment(TextVAlign align);
  TextVAlign getVerticalAlignment() const { return vAlign_; }

  // For labels whose text changes during play (a score, a clock): setString then only keeps
  // the text, and its pixels are rendered once, when the label is next drawn or its size is
  // asked for, so a tick never waits on the font and two changes between frames cost one
  // rendering. Off by default: the texture follows every setString at once.
  void setRenderedWhenDrawn(bool deferred);
  bool isRenderedWhenDrawn() const { return deferred_; }
  // Brings a deferred label's texture and size up to its text's.
  Size getContentSize() const override;
  void visit(Renderer& renderer) override;

  // Size in points that `text` would take as a label (wrapped at `maxWidth` when > 0), or
  // zero when no rasterizer or font is available.
  static Size measure(const std::string& text, const std::string& fontName, float fontSize,
                      float maxWidth = 0);

 private:
  // Renders the text now, or marks it for the next drawing when deferred.
  void textChanged();
  void refresh();

  std::string text_;
  std::string fontName_;
  float fontSize_ = 20;
  Size dimensions_;
  TextHAlign hAlign_ = TextHAlign::kCenter;
  TextVAlign vAlign_ = TextVAlign::kTop;
  bool initialised_ = false;
  bool deferred_ = false;
  bool pending_ = false;  // deferred: the texture shows an older text than text_
};

}  // namespace engine
