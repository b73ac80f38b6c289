/*
 * Keeps a stack of open modal dialogs and draws and answers only the newest one. show() pushes a
 * dialog and returns a handle, dismiss() removes one by that handle, and answer() closes the top
 * one and calls its callback with the button's index. click() and draw() both take their
 * rectangles from layoutDialog(), so hits match the picture as long as both are given the same
 * frame size.
 */
#include "desktop_dialogs.h"

#include <algorithm>

namespace {

constexpr size_t kMaxButtons = 3;

}  // namespace

DialogLayout layoutDialog(int frameWidth, int frameHeight, int buttonCount) {
  DialogLayout l;
  // At least one button is assumed, which also keeps the division for buttonW away from zero.
  const int count = std::clamp(buttonCount, 1, static_cast<int>(kMaxButtons));
  const int margin = frameWidth / 30;
  const int panelW = frameWidth * 8 / 10;
  const int titleH = frameHeight / 16;
  const int messageH = frameHeight / 6;
  const int buttonH = frameHeight / 14;
  // The last two margins are the gap above the buttons and the border below them. For 640x960 the
  // margin is 21 and the height 21 + 60 + 160 + 68 + 42 = 351.
  const int panelH = margin + titleH + messageH + buttonH + 2 * margin;
  l.panel = {(frameWidth - panelW) / 2, (frameHeight - panelH) / 2, panelW, panelH};
  l.title = {l.panel.x + margin, l.panel.y + margin, panelW - 2 * margin, titleH};
  l.message = {l.title.x, l.title.y + titleH, l.title.w, messageH};
  const int rowY = l.message.y + messageH + margin;
  const int gap = margin;
  // Two buttons at 640 wide: the title is 470 wide, so each gets (470 - 21) / 2 = 224.
  const int buttonW = (l.title.w - gap * (count - 1)) / count;
  for (int i = 0; i < count; ++i) {
    l.buttons.push_back({l.title.x + i * (buttonW + gap), rowY, buttonW, buttonH});
  }
  l.titleSize = frameWidth / 18.0f;
  l.messageSize = frameWidth / 26.0f;
  l.buttonSize = frameWidth / 24.0f;
  return l;
}

int DesktopDialogs::show(const std::string& title, const std::string& message,
                         std::vector<std::string> buttons, Answer answer) {
  if (buttons.empty()) buttons.push_back("OK");
  // Surplus buttons are dropped from the end, so the remaining ones keep their indices.
  if (buttons.size() > kMaxButtons) buttons.resize(kMaxButtons);
  const int handle = nextHandle_++;
  if (nextHandle_ <= 0) nextHandle_ = 1;
  ++shown_;
  open_.push_back(Dialog{handle, title, message, std::move(buttons), std::move(answer)});
  return handle;
}

void DesktopDialogs::dismiss(int handle) {
  // An unknown handle changes nothing, and the removed dialog's callback is not called.
  open_.erase(std::remove_if(open_.begin(), open_.end(),
                             [handle](const Dialog& d) { return d.handle == handle; }),
              open_.end());
}

std::string DesktopDialogs::topTitle() const {
  return open_.empty() ? std::string() : open_.back().title;
}

bool DesktopDialogs::answer(int button) {
  if (open_.empty() || button < 0 || button >= static_cast<int>(open_.back().buttons.size())) {
    return false;
  }
  // The callback is moved out and the dialog popped before the call, so the callback can show or
  // dismiss dialogs without disturbing the entry being answered.
  Answer callback = std::move(open_.back().answer);
  open_.pop_back();
  if (callback) callback(button);
  return true;
}

bool DesktopDialogs::click(engine::Vec2 pixel, int frameWidth, int frameHeight) {
  if (open_.empty()) return false;
  const DialogLayout l =
      layoutDialog(frameWidth, frameHeight, static_cast<int>(open_.back().buttons.size()));
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const engine::PixelRect& b = l.buttons[i];
    if (pixel.x >= b.x && pixel.x < b.x + b.w && pixel.y >= b.y && pixel.y < b.y + b.h) {
      answer(static_cast<int>(i));
      break;
    }
  }
  // An open dialog takes every click, including those that miss its buttons, so nothing beneath it
  // reacts.
  return true;
}

void DesktopDialogs::draw(OverlayPainter& painter) const {
  if (open_.empty()) return;
  const Dialog& d = open_.back();
  const int w = painter.device().pixelWidth();
  const int h = painter.device().pixelHeight();
  const DialogLayout l = layoutDialog(w, h, static_cast<int>(d.buttons.size()));
  painter.fill({0, 0, w, h}, {0, 0, 0, 150});
  // Drawn 2 pixels larger on each side and before the panel, so only a thin border stays visible.
  painter.fill({l.panel.x - 2, l.panel.y - 2, l.panel.w + 4, l.panel.h + 4}, {90, 90, 110, 255});
  painter.fill(l.panel, {245, 245, 240, 255});
  painter.text(d.title, l.title, l.titleSize, engine::TextHAlign::kCenter,
               engine::TextVAlign::kCenter, {30, 30, 40, 255});
  painter.text(d.message, l.message, l.messageSize, engine::TextHAlign::kCenter,
               engine::TextVAlign::kCenter, {50, 50, 60, 255});
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    painter.fill(l.buttons[i], {60, 120, 200, 255});
    painter.text(d.buttons[i], l.buttons[i], l.buttonSize, engine::TextHAlign::kCenter,
                 engine::TextVAlign::kCenter, {255, 255, 255, 255});
  }
}
