/*
 * Estimates the box a wrapped text needs. The text is split at line feeds, each line is cut into
 * pieces small enough for one label, and the measured piece widths add up to the line's width.
 * Wrapping is then worked out by dividing that width by the maximum, not by looking for word
 * breaks. Measuring goes through the installed LabelMeasurer, or a column estimate without one.
 */
#include "data/text_size.h"

#include <algorithm>
#include <cmath>

#include "data/text_helpers.h"
#include "platform/platform_services.h"

namespace {

constexpr float kMaxSide = 1024.0f;

LabelMeasurer& measurerStorage() {
  static LabelMeasurer measurer;
  return measurer;
}

engine::Size measureLabel(const std::string& text, const std::string& fontName, int fontSize) {
  if (measurerStorage()) return measurerStorage()(text, fontName, fontSize);
  std::string copy = text;
  // Three columns at size 20 come out 30 wide and 20 tall.
  return {GC_GetStringWordLength(copy) * fontSize * 0.5f, static_cast<float>(fontSize)};
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', start)) {
    lines.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  // A closing line feed adds no extra line: "a\n" gives one line, while "a\n\nb" gives three with
  // an empty one between.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

void setLabelMeasurer(LabelMeasurer measurer) { measurerStorage() = std::move(measurer); }

engine::Size GC_GetStringSize(const std::string& text, float maxWidth, int fontSize,
                              const std::string& fontName, engine::Vec2* lastLineEnd) {
  if (text.empty() || fontSize <= 0) return {0, 0};
  // Labels are drawn in pieces that stay within the largest texture a label may use.
  const int chunkColumns = static_cast<int>(1024.0f / (fontSize * 0.7f));
  const float linePad = PlatformConverIpadHeightToCurrentHeight(4);
  float width = 0;
  float height = 0;
  for (const std::string& line : splitLines(text)) {
    float lineWidth = 0;
    float labelHeight = 0;
    std::string rest = line;
    while (!rest.empty()) {
      std::string piece;
      GC_GetStringByMaxLen(rest, chunkColumns, piece);
      if (piece.empty()) {
        // A character wider than a whole piece (a very large font) still has to advance.
        piece = rest.substr(
            0, static_cast<size_t>(GC_GetUtf8WordLenByChar(static_cast<unsigned char>(rest[0]))));
      }
      engine::Size label = measureLabel(piece, fontName, fontSize);
      lineWidth += label.width;
      labelHeight = std::max(labelHeight, label.height);
      // The piece is never empty by now, so `rest` shrinks on each pass and the loop ends.
      rest.erase(0, piece.size());
    }
    // An empty line has no labels, so it adds only the padding.
    const float lineHeight = labelHeight + linePad;
    if (maxWidth > 0 && lineWidth > maxWidth) {
      // A 250 wide line at maximum 100 takes 3 rows, and its last row ends at 250 - 200 = 50.
      const float rows = std::ceil(lineWidth / maxWidth);
      width = maxWidth;
      height += lineHeight * rows;
      if (lastLineEnd != nullptr) {
        *lastLineEnd = {lineWidth - maxWidth * (rows - 1), lineHeight * (rows - 1)};
      }
    } else {
      height += lineHeight;
      width = std::max(width, lineWidth);
      if (lastLineEnd != nullptr) *lastLineEnd = {lineWidth, 0};
    }
  }
  return {std::min(width, kMaxSide), std::min(height, kMaxSide)};
}
