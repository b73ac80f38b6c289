#pragma once
// TextRasterizer on SDL_ttf. Fonts are found through fontconfig; a family that is missing,
// or that lacks a character of the text, falls back to the default Chinese+Latin font.

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "engine/backends/sdl/font_locator.h"
#include "engine/text_rasterizer.h"

namespace engine::sdl {

class SdlTextRasterizer final : public TextRasterizer {
 public:
  SdlTextRasterizer();
  ~SdlTextRasterizer() override;
  SdlTextRasterizer(const SdlTextRasterizer&) = delete;
  SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

  bool render(const std::string& text, const TextStyle& style, Image& out,
              std::string& error) override;

  // The font used when a style names none; not found when the machine has no CJK font.
  const FontFile& defaultFont();

 private:
  // The default font is looked up on a worker from construction on (fontconfig reads its whole
  // configuration for it, milliseconds the start-up spends on other things meanwhile); the
  // first text drawn, or defaultFont(), waits for it and says what is missing.
  void awaitDefaultFont();
  TTF_Font* openFont(const FontFile& file, int pixelSize);
  TTF_Font* fontFor(const TextStyle& style, const std::string& text, std::string& error);

  bool ttfReady_ = false;
  std::thread defaultLookUp_;
  bool defaultKnown_ = false;
  FontFile defaultFont_;
  std::map<std::string, FontFile> families_;  // family name -> file (not found: cached too)
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;  // (path, face, size)
  std::set<std::string> reported_;  // each missing font is reported once
};

}  // namespace engine::sdl
