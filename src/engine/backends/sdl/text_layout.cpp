#include "engine/backends/sdl/text_layout.h"

#include <string>
#include <utility>

#include "engine/utf8.h"

namespace engine::sdl {
namespace {

// Full-width punctuation that closes a phrase: a line never starts with it, so it stays with
// the character before it.
bool closesPhrase(const std::string& ch) {
  static const char* const kClosing[] = {"。", "，", "、", "；", "：", "？", "！",
                                         "）", "」", "』", "》", "”",  "’"};
  for (const char* c : kClosing) {
    if (ch == c) return true;
  }
  return false;
}

// Pieces that must not be split when they fit: a run of non-space ASCII is a word; every
// other character (Chinese, punctuation beyond ASCII) and every space is a piece of its own,
// except closing punctuation, which joins the piece before it.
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
      const size_t len = utf8SequenceLength(paragraph, i);
      std::string ch = paragraph.substr(i, len);
      if (closesPhrase(ch) && !pieces.empty() && pieces.back() != " ") {
        pieces.back() += ch;
      } else {
        pieces.push_back(std::move(ch));
      }
      i += len;
    }
  }
  return pieces;
}

std::vector<std::string> splitCharacters(const std::string& word) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < word.size();) {
    const size_t len = utf8SequenceLength(word, i);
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
