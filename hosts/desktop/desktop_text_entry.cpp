#include "desktop_text_entry.h"

#include <SDL.h>

#include "engine/utf8.h"

void DesktopTextEntry::begin(const std::string& prompt, const std::string& initialText, Done done,
                             bool withKeyboard) {
  if (active_) cancel();
  active_ = true;
  keyboard_ = withKeyboard;
  prompt_ = prompt;
  initial_ = initialText;
  text_ = initialText;
  done_ = std::move(done);
  if (keyboard_) SDL_StartTextInput();
}

void DesktopTextEntry::typed(const std::string& utf8) {
  if (active_) text_ += utf8;
}

void DesktopTextEntry::backspace() {
  if (!active_ || text_.empty()) return;
  // Drop continuation bytes first so a Chinese character goes in one press.
  text_.erase(engine::utf8CharacterStart(text_, text_.size() - 1));
}

void DesktopTextEntry::finish() {
  if (active_) close(text_);
}

void DesktopTextEntry::cancel() {
  if (active_) close(initial_);
}

bool DesktopTextEntry::submit(const std::string& text) {
  if (!active_) return false;
  text_ = text;
  close(text_);
  return true;
}

void DesktopTextEntry::close(const std::string& result) {
  active_ = false;
  if (keyboard_) SDL_StopTextInput();
  keyboard_ = false;
  // Moved out first: the callback may open a new entry.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

void DesktopTextEntry::draw(OverlayPainter& painter) const {
  if (!active_) return;
  const int w = painter.device().pixelWidth();
  const int h = painter.device().pixelHeight();
  const int boxH = h / 5;
  const int margin = w / 30;
  const engine::PixelRect box{margin, h / 3, w - 2 * margin, boxH};
  painter.fill({0, 0, w, h}, {0, 0, 0, 120});
  painter.fill(box, {250, 250, 250, 255});
  painter.text(prompt_, {box.x + margin, box.y + margin / 2, box.w - 2 * margin, boxH / 3},
               w / 26.0f, engine::TextHAlign::kLeft, engine::TextVAlign::kCenter,
               {80, 80, 90, 255});
  const engine::PixelRect field{box.x + margin, box.y + boxH / 2, box.w - 2 * margin, boxH / 3};
  painter.fill(field, {225, 230, 240, 255});
  painter.text(text_ + "|", field, w / 22.0f, engine::TextHAlign::kLeft,
               engine::TextVAlign::kCenter, {20, 20, 30, 255});
}
