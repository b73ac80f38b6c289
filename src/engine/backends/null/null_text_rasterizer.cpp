/*
 * Computes a picture size from text in one pass over its bytes, adding advances to the current
 * line and then taking the widest line and the line count. The call is recorded before the font
 * check, so failed renders count too.
 */
#include "engine/backends/null/null_text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/utf8.h"

namespace engine {

bool NullTextRasterizer::render(const std::string& text, const TextStyle& style, Image& out,
                                std::string& error) {
  out = Image();
  ++renders_;
  lastText_ = text;
  lastStyle_ = style;
  if (missingFonts_.count(style.fontName)) {
    error = "font '" + style.fontName + "' is not installed";
    return false;
  }
  // A size of zero or less is measured as 1, which keeps every advance positive.
  const float size = style.fontSize > 0 ? style.fontSize : 1;
  std::vector<float> lines{0};
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      lines.push_back(0);
      ++i;
      continue;
    }
    // Step over one UTF-8 sequence as its lead byte announces it.
    const size_t length = utf8LeadLength(c);
    const float advance = c < 0x80 ? size / 2 : size;
    // At size 20 and box width 50, five ASCII characters of 10 fit and the sixth starts a new
    // line. An empty line takes its character even when too wide, so no blank line is added.
    if (style.boxWidth > 0 && lines.back() > 0 && lines.back() + advance > style.boxWidth)
      lines.push_back(0);
    lines.back() += advance;
    // A sequence cut off by the end of the text advances only over the bytes left.
    i += std::min(length, text.size() - i);
  }
  const float widest = *std::max_element(lines.begin(), lines.end());
  const float width = style.boxWidth > 0 ? style.boxWidth : widest;
  const float height = style.boxHeight > 0 ? style.boxHeight : lines.size() * size * 1.25f;
  out.width = std::max(1, static_cast<int>(std::ceil(width)));
  out.height = std::max(1, static_cast<int>(std::ceil(height)));
  return true;
}

}  // namespace engine
