#pragma once
// System dialogs of the desktop host: a modal overlay over the scene (the game keeps running
// underneath) with a title, a message and one to three buttons. Answered with the mouse, or
// in headless runs by the script's "dialog N". Buttons count from 0, as a phone host reports
// them. Several open dialogs stack; the newest is shown and answered first.

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "overlay_painter.h"

// Where a dialog's parts sit in a frame of the given size (pixels, top-left origin).
struct DialogLayout {
  engine::PixelRect panel;
  engine::PixelRect title;
  engine::PixelRect message;
  std::vector<engine::PixelRect> buttons;
  float titleSize = 0;  // font sizes in pixels
  float messageSize = 0;
  float buttonSize = 0;
};
DialogLayout layoutDialog(int frameWidth, int frameHeight, int buttonCount);

class DesktopDialogs {
 public:
  using Answer = std::function<void(int button)>;

  // Opens a dialog and returns its handle (never 0). `buttons` holds 1 to 3 labels; an empty
  // list gets one "OK" button and labels past the third are dropped. `answer` may be empty.
  int show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
           Answer answer);
  // Closes the dialog without an answer; unknown handles are ignored.
  void dismiss(int handle);
  bool isOpen() const { return !open_.empty(); }
  // How many dialogs have been opened so far.
  int shownCount() const { return shown_; }
  // Title of the dialog on top, empty when none is open.
  std::string topTitle() const;

  // Answers the dialog on top with `button`. The dialog is closed before its callback runs,
  // so the callback may open the next one. False (and nothing changes) when no dialog is open
  // or the button does not exist.
  bool answer(int button);
  // A mouse click at `pixel` in a frame of the given size. While a dialog is open every click
  // is the dialog's (the game underneath must not see it): returns true then, and answers
  // the dialog when the click hits one of its buttons.
  bool click(engine::Vec2 pixel, int frameWidth, int frameHeight);

  // Draws the dialog on top with a dimmed backdrop; nothing when none is open.
  void draw(OverlayPainter& painter) const;

 private:
  struct Dialog {
    int handle;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    Answer answer;
  };
  std::vector<Dialog> open_;
  int nextHandle_ = 1;
  int shown_ = 0;
};
