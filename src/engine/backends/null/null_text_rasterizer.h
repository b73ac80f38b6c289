#pragma once
// Measures text with fixed metrics instead of a font, so label sizes are predictable in
// tests: every ASCII character advances half the font size, every other character (Chinese)
// the full font size; a line is 1.25 x the font size tall. Lines break at '\n' and, with a box
// width, before a character that would overflow it. No pixels are produced.

#include <set>
#include <string>

#include "engine/text_rasterizer.h"

namespace engine {

class NullTextRasterizer : public TextRasterizer {
 public:
  bool render(const std::string& text, const TextStyle& style, Image& out,
              std::string& error) override;

  // Makes `fontName` behave like a font that is not installed.
  void addMissingFont(const std::string& fontName) { missingFonts_.insert(fontName); }
  int renderCount() const { return renders_; }
  const std::string& lastText() const { return lastText_; }
  const TextStyle& lastStyle() const { return lastStyle_; }

 private:
  std::set<std::string> missingFonts_;
  int renders_ = 0;
  std::string lastText_;
  TextStyle lastStyle_;
};

}  // namespace engine
