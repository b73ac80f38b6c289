/*
 * Turns a UTF-8 string into an RGBA picture of white glyphs whose alpha holds the shape. The
 * constructor starts looking for the default font on a thread of its own, and the first render()
 * or defaultFont() waits for the result. render() then picks one font for the whole text, breaks
 * it into lines by measured width and copies each line into the box. Opened fonts, family look-ups
 * and names already complained about are kept between calls.
 */
#include "engine/backends/sdl/sdl_text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backends/sdl/sdl_image_decoder.h"
#include "engine/backends/sdl/text_layout.h"
#include "engine/diagnostics.h"
#include "engine/utf8.h"

namespace engine::sdl {
namespace {

// Code points of `text`, skipping line breaks and malformed bytes.
std::vector<Uint32> codePoints(const std::string& text) {
  std::vector<Uint32> points;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t len = utf8SequenceLength(text, i);
    if (len == 1 && lead >= 0x80) {  // not the start of a complete sequence
      ++i;
      continue;
    }
    // The lead byte keeps its low bits and each later byte adds six: E4 B8 AD gives 4, then 0x138,
    // then 0x4E2D.
    Uint32 cp = len == 1 ? lead : lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += len;
    // Control characters have no glyph to look for; counting a line break would make coversText()
    // reject the font.
    if (cp >= 0x20) points.push_back(cp);
  }
  return points;
}

bool coversText(TTF_Font* font, const std::string& text) {
  for (Uint32 cp : codePoints(text)) {
    if (!TTF_GlyphIsProvided32(font, cp)) return false;
  }
  return true;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) {
    diagnostic(std::string("text: SDL_ttf cannot start, labels stay empty: ") + TTF_GetError());
    return;
  }
  // The thread writes defaultFont_, so nothing may read that field before the join in
  // awaitDefaultFont().
  defaultLookUp_ = std::thread([this] { defaultFont_ = findDefaultCjkFont(); });
}

void SdlTextRasterizer::awaitDefaultFont() {
  if (defaultKnown_) return;
  defaultKnown_ = true;
  if (defaultLookUp_.joinable()) defaultLookUp_.join();
  if (!ttfReady_) return;
  // 0x4E2D is a common Chinese character that stands for the whole script here. A font that fails
  // to open gives a null probe and skips this message, since openFont() reports that itself.
  if (!defaultFont_.found()) {
    diagnostic("text: no font found (install fonts-wqy-microhei); labels stay empty");
  } else if (TTF_Font* probe = openFont(defaultFont_, 20);
             probe != nullptr && !TTF_GlyphIsProvided32(probe, 0x4E2D)) {
    diagnostic("text: no font with Chinese characters (install fonts-wqy-microhei); using " +
               defaultFont_.path + " for Latin text only");
  }
}

const FontFile& SdlTextRasterizer::defaultFont() {
  awaitDefaultFont();
  return defaultFont_;
}

// The thread uses this object and must end first; fonts have to be closed while SDL_ttf is still
// running.
SdlTextRasterizer::~SdlTextRasterizer() {
  if (defaultLookUp_.joinable()) defaultLookUp_.join();
  for (auto& [key, font] : open_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::openFont(const FontFile& file, int pixelSize) {
  // A TTF_Font is opened at one size, so each pixel size of the same face gets its own entry.
  const auto key = std::make_tuple(file.path, file.faceIndex, pixelSize);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  // SDL_ttf sizes are points at 72 dpi, which makes them pixels.
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.faceIndex);
  if (font == nullptr && reported_.insert(file.path).second) {
    diagnostic("text: cannot open font " + file.path + ": " + TTF_GetError());
  }
  open_[key] = font;  // a failure is cached too, so a broken file is tried once
  return font;
}

TTF_Font* SdlTextRasterizer::fontFor(const TextStyle& style, const std::string& text,
                                     std::string& error) {
  awaitDefaultFont();
  // Sizes round to whole pixels and never drop below 1: 0.4 becomes 1, 17.5 becomes 18.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
  if (!style.fontName.empty()) {
    auto it = families_.find(style.fontName);
    if (it == families_.end()) {
      // A family that was not found is stored as well, so later labels skip the search.
      it = families_.emplace(style.fontName, findFontFamily(style.fontName)).first;
      if (!it->second.found() && reported_.insert(style.fontName).second) {
        diagnostic("text: font \"" + style.fontName + "\" not found, using " +
                   (defaultFont_.found() ? defaultFont_.path : std::string("no font")));
      }
    }
    if (it->second.found()) {
      TTF_Font* named = openFont(it->second, pixelSize);
      // One missing character sends the whole text to the default font, so a label never mixes two
      // fonts.
      if (named != nullptr && coversText(named, text)) return named;
    }
  }
  TTF_Font* fallback = defaultFont_.found() ? openFont(defaultFont_, pixelSize) : nullptr;
  if (fallback == nullptr) error = "no usable font for \"" + text + "\"";
  return fallback;
}

bool SdlTextRasterizer::render(const std::string& text, const TextStyle& style, Image& out,
                               std::string& error) {
  out = Image{};
  if (!ttfReady_) {
    error = "SDL_ttf is not available";
    return false;
  }
  TTF_Font* font = fontFor(style, text, error);
  if (font == nullptr) return false;

  const MeasureText measure = [font](const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  };
  const std::vector<std::string> lines = breakLines(text, style.boxWidth, measure);
  const int lineSkip = TTF_FontLineSkip(font);
  const int textHeight = static_cast<int>(lines.size()) * lineSkip;
  int textWidth = 0;
  for (const std::string& line : lines) {
    textWidth = std::max(textWidth, static_cast<int>(std::ceil(measure(line))));
  }
  // A box side that is not positive takes its size from the text; fractions round up, 100.2 to
  // 101.
  const int width = style.boxWidth > 0 ? static_cast<int>(std::ceil(style.boxWidth)) : textWidth;
  const int height =
      style.boxHeight > 0 ? static_cast<int>(std::ceil(style.boxHeight)) : textHeight;
  if (width <= 0 || height <= 0) return true;  // empty text: an empty label, not an error

  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  int y = 0;
  // Text taller than its box starts above it: 60 pixels of lines in a box of 40 give y = -10,
  // cutting 10 off both ends.
  if (style.vAlign == TextVAlign::kCenter) y = (height - textHeight) / 2;
  if (style.vAlign == TextVAlign::kBottom) y = height - textHeight;

  for (const std::string& line : lines) {
    if (!line.empty()) {
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      Image glyphs;
      if (surface != nullptr && imageFromSurface(surface, glyphs)) {
        int x = 0;
        if (style.hAlign == TextHAlign::kCenter) x = (width - glyphs.width) / 2;
        if (style.hAlign == TextHAlign::kRight) x = width - glyphs.width;
        // Copy with clipping: a box smaller than its text shows the part that fits.
        for (int row = 0; row < glyphs.height; ++row) {
          const int dy = y + row;
          if (dy < 0 || dy >= height) continue;
          for (int col = 0; col < glyphs.width; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= width) continue;
            const uint8_t* src = &glyphs.rgba[(static_cast<size_t>(row) * glyphs.width + col) * 4];
            uint8_t* dst = &out.rgba[(static_cast<size_t>(dy) * width + dx) * 4];
            dst[0] = dst[1] = dst[2] = 255;
            // Glyph pictures may be taller than the line skip and overlap the line before; the
            // larger alpha keeps transparent pixels from erasing strokes already drawn.
            dst[3] = std::max(dst[3], src[3]);
          }
        }
      }
      if (surface != nullptr) SDL_FreeSurface(surface);
    }
    // Empty lines advance too, so a blank line keeps its height.
    y += lineSkip;
  }
  return true;
}

}  // namespace engine::sdl
