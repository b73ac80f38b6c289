/*
 * Locates each letter and digit in the font's atlas picture. create() loads the image through
 * initWord(), while rectangles are computed on request from two tables: kRows gives the order of
 * the characters and kGlyphs their sizes. Every character in kRows needs an entry in kGlyphs,
 * since the rectangle search relies on finding one.
 */
#include "ui/dazuro_word.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

struct Glyph {
  char c;
  int w, h;
};

// The atlas rows, left to right, as drawn into "DazuRO_Font.png".
constexpr std::array<std::string_view, 8> kRows = {
    "012345678", "9ABCDEFG", "HIJKLMNO", "PQRSTUV", "WXYZabcd", "efghijklmn", "opqrstuvw", "xyz"};
// Pixel sizes only. A wider entry shifts the characters to its right, and a new tallest height in
// a row shifts every later row.
constexpr Glyph kGlyphs[] = {
    {'0', 56, 53}, {'1', 28, 53}, {'2', 54, 53}, {'3', 54, 53}, {'4', 56, 53}, {'5', 54, 53},
    {'6', 56, 53}, {'7', 56, 53}, {'8', 56, 53}, {'9', 56, 53}, {'A', 69, 74}, {'B', 61, 74},
    {'C', 61, 76}, {'D', 67, 74}, {'E', 55, 74}, {'F', 55, 74}, {'G', 67, 74}, {'H', 67, 74},
    {'I', 33, 74}, {'J', 37, 76}, {'K', 63, 74}, {'L', 53, 74}, {'M', 73, 74}, {'N', 67, 74},
    {'O', 71, 76}, {'P', 63, 74}, {'Q', 71, 76}, {'R', 61, 74}, {'S', 45, 76}, {'T', 57, 74},
    {'U', 63, 74}, {'V', 63, 74}, {'W', 81, 74}, {'X', 59, 74}, {'Y', 63, 74}, {'Z', 53, 74},
    {'a', 58, 57}, {'b', 58, 75}, {'c', 46, 59}, {'d', 58, 75}, {'e', 52, 59}, {'f', 42, 75},
    {'g', 56, 65}, {'h', 56, 75}, {'i', 30, 73}, {'j', 36, 81}, {'k', 58, 75}, {'l', 32, 73},
    {'m', 72, 57}, {'n', 54, 57}, {'o', 54, 57}, {'p', 58, 65}, {'q', 58, 67}, {'r', 42, 57},
    {'s', 40, 61}, {'t', 44, 69}, {'u', 56, 57}, {'v', 54, 57}, {'w', 72, 57}, {'x', 52, 57},
    {'y', 56, 65}, {'z', 50, 57}};

constexpr int kMargin = 2;

const Glyph* glyphOf(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

}  // namespace

engine::RefPtr<ZVDazuROWord> ZVDazuROWord::create(bool batched) {
  auto word = engine::makeRef<ZVDazuROWord>();
  return word->initWord(batched) ? word : nullptr;
}

bool ZVDazuROWord::initWord(bool batched) { return initWithImage("DazuRO_Font.png", batched); }

engine::Rect ZVDazuROWord::GetOneAscIIWordRect(char c) const {
  // Each row starts at x = 2, characters 2 apart; a row lies 2 below the tallest of the last.
  int y = kMargin;
  // For 'A': the first row is 53 tall, so y = 2 + 53 + 2 = 57; '9' is 56 wide, so x = 2 + 56 + 2 =
  // 60, giving (60, 57, 69, 74).
  for (std::string_view row : kRows) {
    int x = kMargin;
    int tallest = 0;
    for (char member : row) {
      const Glyph* g = glyphOf(member);
      if (member == c) {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(g->w),
                static_cast<float>(g->h)};
      }
      x += g->w + kMargin;
      tallest = std::max(tallest, g->h);
    }
    y += tallest + kMargin;
  }
  // Characters outside the rows, such as a space, get an empty rectangle.
  return {};
}

float ZVDazuROWord::GetOneAscIIWordHeightDelta(char c) const {
  if (c == 'g') return -12;
  if (c == 't') return -4;
  // strchr also matches the terminating zero, so '\0' is excluded first.
  if (c != '\0' && std::strchr("acejmnopqrsuvwxyz", c)) return -8;
  return 0;
}
