#pragma once
// Text entry of the desktop host, standing in for a phone's keyboard: a box over the scene
// that collects SDL text input until Return (or, headless, takes the script's text "..."
// whole). The entered text goes to a callback; Escape cancels, delivering the text the
// entry started with.

#include <functional>
#include <string>

#include "overlay_painter.h"

class DesktopTextEntry {
 public:
  using Done = std::function<void(const std::string& text)>;

  // Opens the entry with `prompt` shown above `initialText`. An entry already open is
  // cancelled first. With `withKeyboard` SDL text input is started (windowed runs).
  void begin(const std::string& prompt, const std::string& initialText, Done done,
             bool withKeyboard);
  bool isActive() const { return active_; }
  const std::string& text() const { return text_; }

  // Window events while active: typed UTF-8, Backspace (removes one whole character),
  // Return (finishes), Escape (cancels).
  void typed(const std::string& utf8);
  void backspace();
  void finish();
  void cancel();
  // Headless: the whole text at once, then finished. False when no entry is open.
  bool submit(const std::string& text);

  void draw(OverlayPainter& painter) const;

 private:
  void close(const std::string& result);

  bool active_ = false;
  bool keyboard_ = false;
  std::string prompt_;
  std::string initial_;
  std::string text_;
  Done done_;
};
