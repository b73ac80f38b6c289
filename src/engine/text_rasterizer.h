#pragma once
// Renders system-font text (Chinese and Latin) to pixels for labels. Implemented by backends.

#include <string>

#include "engine/render_device.h"

namespace engine {

enum class TextHAlign : uint8_t { kLeft, kCenter, kRight };
enum class TextVAlign : uint8_t { kTop, kCenter, kBottom };

struct TextStyle {
  std::string fontName;  // a family name or a font file; empty picks the default CJK font
  float fontSize = 20;   // pixels
  // Box to lay the text out in; 0 width means one line as wide as the text needs, 0 height
  // means as tall as the lines need. Text wider than a non-zero width wraps.
  float boxWidth = 0;
  float boxHeight = 0;
  TextHAlign hAlign = TextHAlign::kLeft;
  TextVAlign vAlign = TextVAlign::kTop;
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // Renders UTF-8 `text` white on transparent (labels tint it); the image's size is the
  // label's content size in pixels. Returns false with a reason when no font can be used.
  virtual bool render(const std::string& text, const TextStyle& style, Image& out,
                      std::string& error) = 0;
};

}  // namespace engine
