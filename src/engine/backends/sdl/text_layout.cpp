#include "engine/backends/sdl/text_layout.h"

namespace engine::sdl {
namespace {

// Length of the UTF-8 sequence starting at `lead`; broken sequences count as one byte so a
// bad string still lays out instead of looping or reading past its end.
size_t sequenceLength(const std::string& s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  size_t len = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
  if (at + len > s.size()) return 1;
  for (size_t i = 1; i < len; ++i) {
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
  }
  return len;
}

// Pieces that must not be split when they fit: a run of non-space ASCII is a word; every
// other character (Chinese, punctuation beyond ASCII) and every space is a piece of its own.
std::vector<std::string> splitPieces(const std::string& paragraph) {
  std::vector<std::string> pieces;
  size_t i = 0;
  while (i < paragraph.size()) {
    const auto c = static_cast<unsigned char>(paragraph[i]);
    if (c < 0x80 && c != ' ') {
      size_t end = i;
      while (end < paragraph.size() && static_cast<unsigned char>(paragraph[end]) < 0x80 &&
             paragraph[end] != ' ') {
        ++end;
      }
      pieces.push_back(paragraph.substr(i, end - i));
      i = end;
    } else {
      const size_t len = sequenceLength(paragraph, i);
      pieces.push_back(paragraph.substr(i, len));
      i += len;
    }
  }
  return pieces;
}

std::vector<std::string> splitCharacters(const std::string& word) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < word.size();) {
    const size_t len = sequenceLength(word, i);
    chars.push_back(word.substr(i, len));
    i += len;
  }
  return chars;
}

void trimTrailingSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

void wrapParagraph(const std::string& paragraph, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  auto flush = [&] {
    trimTrailingSpaces(line);
    lines.push_back(line);
    line.clear();
  };
  for (const std::string& piece : splitPieces(paragraph)) {
    if (piece == " " && line.empty() && !lines.empty()) continue;  // no leading space after a wrap
    if (measure(line + piece) <= maxWidth) {
      line += piece;
      continue;
    }
    if (!line.empty()) {
      flush();
      if (piece == " ") continue;
      if (measure(piece) <= maxWidth) {
        line = piece;
        continue;
      }
    }
    // The piece alone is too wide: cut it between characters.
    for (const std::string& ch : splitCharacters(piece)) {
      if (!line.empty() && measure(line + ch) > maxWidth) flush();
      line += ch;
    }
  }
  trimTrailingSpaces(line);
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                    const MeasureText& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find('\n', start);
    const std::string paragraph =
        text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    if (maxWidth > 0) {
      std::vector<std::string> wrapped;
      wrapParagraph(paragraph, maxWidth, measure, wrapped);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    } else {
      lines.push_back(paragraph);
    }
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace engine::sdl
