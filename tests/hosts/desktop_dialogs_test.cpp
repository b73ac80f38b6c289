/*
 * Checks the desktop program's own dialogs and text entry, first as plain state and then drawn
 * over a scene. Dialogs form a stack: the newest gets the answers and clicks, and it is closed
 * before its callback runs, so a callback may open another. The text entry follows the same
 * pattern with a single active entry. The last test renders offscreen and reads pixels back to see
 * the dialog appear and vanish.
 */
#include "desktop_dialogs.h"

#include <gtest/gtest.h>

#include "desktop_text_entry.h"
#include "engine/backends/sdl/sdl_render_device.h"
#include "engine/backends/sdl/sdl_text_rasterizer.h"
#include "overlay_device.h"

namespace {

engine::Vec2 centreOf(engine::PixelRect r) { return {r.x + r.w / 2.0f, r.y + r.h / 2.0f}; }

TEST(DesktopDialogs, NewestDialogIsAnsweredFirstAndClosedBeforeItsCallback) {
  DesktopDialogs dialogs;
  std::vector<std::string> answers;
  dialogs.show("Exit", "Leave the game?", {"Yes", "No"},
               [&](int b) { answers.push_back("exit:" + std::to_string(b)); });
  // This callback opens a dialog while the answer to its own is still being handled. The new one
  // lands above "Exit", so the answers arrive as net, again, exit.
  dialogs.show("Network", "Retry?", {"Retry"}, [&](int b) {
    answers.push_back("net:" + std::to_string(b));
    EXPECT_EQ(dialogs.topTitle(), "Exit") << "the answered dialog is closed already";
    dialogs.show("Again", "", {},
                 [&](int b2) { answers.push_back("again:" + std::to_string(b2)); });
  });
  EXPECT_EQ(dialogs.topTitle(), "Network");
  // A button index out of range is refused and leaves the dialog open with its callback uncalled.
  EXPECT_FALSE(dialogs.answer(1)) << "a one-button dialog has no button 1";
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(dialogs.answer(0));
  EXPECT_EQ(dialogs.topTitle(), "Again");
  EXPECT_TRUE(dialogs.answer(0));  // the default "OK"
  EXPECT_TRUE(dialogs.answer(1));
  EXPECT_EQ(answers, (std::vector<std::string>{"net:0", "again:0", "exit:1"}));
  EXPECT_FALSE(dialogs.isOpen());
  EXPECT_FALSE(dialogs.answer(0));
}

TEST(DesktopDialogs, ClicksAnswerTheButtonHitAndAreSwallowedElsewhere) {
  DesktopDialogs dialogs;
  EXPECT_FALSE(dialogs.click({10, 10}, 640, 960)) << "no dialog: the game gets the click";
  int chosen = -1;
  // Four buttons are asked for, but the dialog is laid out with three, so the click below is aimed
  // with the layout for three.
  dialogs.show("t", "m", {"A", "B", "C", "D"}, [&](int b) { chosen = b; });
  const DialogLayout layout = layoutDialog(640, 960, 3);
  ASSERT_EQ(layout.buttons.size(), 3u);
  // A click beside the buttons still returns true: an open dialog keeps it from the game without
  // being answered.
  EXPECT_TRUE(dialogs.click({5, 5}, 640, 960));
  EXPECT_EQ(chosen, -1);
  EXPECT_TRUE(dialogs.isOpen());
  EXPECT_TRUE(dialogs.click(centreOf(layout.buttons[2]), 640, 960));
  EXPECT_EQ(chosen, 2);
  EXPECT_FALSE(dialogs.isOpen());
}

TEST(DesktopDialogs, LayoutKeepsButtonsApartInsideThePanelForEveryFrame) {
  for (auto [w, h] : {std::pair{640, 960}, {720, 1280}, {768, 1024}}) {
    for (int count = 1; count <= 3; ++count) {
      const DialogLayout l = layoutDialog(w, h, count);
      ASSERT_EQ(static_cast<int>(l.buttons.size()), count);
      for (size_t i = 0; i < l.buttons.size(); ++i) {
        const auto& b = l.buttons[i];
        EXPECT_GE(b.x, l.panel.x);
        EXPECT_LE(b.x + b.w, l.panel.x + l.panel.w);
        EXPECT_LE(b.y + b.h, l.panel.y + l.panel.h);
        EXPECT_GT(b.w, 0);
        // The strict comparison demands a gap between neighbours, so no click can hit two buttons.
        if (i > 0) {
          EXPECT_GT(b.x, l.buttons[i - 1].x + l.buttons[i - 1].w);
        }
      }
    }
  }
}

TEST(DesktopDialogs, DismissClosesWithoutAnAnswer) {
  DesktopDialogs dialogs;
  bool called = false;
  const int a = dialogs.show("a", "", {"OK"}, [&](int) { called = true; });
  // A dialog may have no callback; answering it just closes it.
  const int b = dialogs.show("b", "", {"OK"}, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a, 0);
  dialogs.dismiss(a);
  // An unknown id is ignored and must not close the dialog that is open.
  dialogs.dismiss(12345);
  EXPECT_EQ(dialogs.topTitle(), "b");
  EXPECT_TRUE(dialogs.answer(0));
  EXPECT_FALSE(dialogs.isOpen());
  EXPECT_FALSE(called);
}

TEST(DesktopTextEntry, CollectsTypingAndReportsOnceWhenFinished) {
  DesktopTextEntry entry;
  std::vector<std::string> results;
  EXPECT_FALSE(entry.submit("nobody asked"));
  entry.begin(
      "Name", "Li", [&](const std::string& t) { results.push_back(t); }, false);
  entry.typed("雷");
  entry.typed("x");
  entry.backspace();
  EXPECT_EQ(entry.text(), "Li雷");
  entry.backspace();
  EXPECT_EQ(entry.text(), "Li") << "one press removes the whole Chinese character";
  entry.finish();
  // The entry ended with the first finish, so the second reports nothing and the results hold "Li"
  // once.
  entry.finish();
  EXPECT_EQ(results, (std::vector<std::string>{"Li"}));

  entry.begin(
      "Name", "old", [&](const std::string& t) { results.push_back(t); }, false);
  entry.typed("er");
  // Cancelling reports the text the entry began with, "old", and drops the typed "er".
  entry.cancel();
  EXPECT_EQ(results.back(), "old");

  entry.begin(
      "Name", "",
      [&](const std::string& t) {
        results.push_back(t);
        // Starting an entry from inside the callback works only if the finished one is closed
        // first; otherwise the closing step would end the new entry as well.
        entry.begin(
            "Again", "", [&](const std::string& t2) { results.push_back("2:" + t2); }, false);
      },
      false);
  EXPECT_TRUE(entry.submit("韩梅梅"));
  EXPECT_TRUE(entry.isActive()) << "the callback opened the next entry";
  EXPECT_TRUE(entry.submit("b"));
  EXPECT_EQ(results, (std::vector<std::string>{"Li", "old", "韩梅梅", "2:b"}));
}

// Mean of one channel over a rectangle.
double meanChannel(const engine::Image& image, engine::PixelRect r, int channel) {
  // The rectangle must be non-empty, or the division fails, and lie inside the image. Pixels are
  // four bytes each, row by row: in a 320 wide image, channel 1 of pixel (10, 2) is byte (2 * 320
  // + 10) * 4 + 1 = 2601.
  double sum = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x)
      sum += image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + channel];
  }
  return sum / (r.w * r.h);
}

TEST(OverlayDevice, DialogCoversTheSceneUntilAnsweredAndFreesItsTexts) {
  std::string error;
  auto device = engine::sdl::SdlRenderDevice::createOffscreen(320, 480, error);
  ASSERT_NE(device, nullptr) << error;
  engine::sdl::SdlTextRasterizer text;
  OverlayDevice overlay(*device, text);
  DesktopDialogs dialogs;
  overlay.addOverlay([&](OverlayPainter& p) { dialogs.draw(p); });
  dialogs.show("退出", "Leave the game?", {"Yes", "No"}, nullptr);

  // Draws one frame and returns its pixels. Overlays are painted over the scene by the end of the
  // frame, so the small clip left set here would cut the dialog to 10 by 10 pixels if it were
  // kept.
  auto drawGreenScene = [&] {
    overlay.beginFrame({0, 200, 0, 255});
    overlay.setScissor(engine::PixelRect{0, 0, 10, 10});  // a clip the scene forgot to reset
    overlay.endFrame();
    engine::Image image;
    EXPECT_TRUE(overlay.readPixels(image));
    return image;
  };
  const engine::Image covered = drawGreenScene();
  const DialogLayout l = layoutDialog(320, 480, 2);
  EXPECT_LT(meanChannel(covered, {0, 0, 320, 20}, 1), 120) << "backdrop dims the scene";
  // The scene has no red or blue, so high values in those channels can only come from the dialog.
  EXPECT_GT(meanChannel(covered, {l.panel.x + 2, l.panel.y + 2, 8, 8}, 0), 200) << "panel";
  EXPECT_GT(meanChannel(covered, l.buttons[1], 2), 150) << "button drawn";

  ASSERT_TRUE(dialogs.answer(0));
  const engine::Image clear = drawGreenScene();
  // The whole frame is back to the plain scene green of 200, with 1 allowed for rounding.
  EXPECT_NEAR(meanChannel(clear, {0, 0, 320, 480}, 1), 200, 1);
  EXPECT_EQ(device->liveTextureCount(), 0) << "texts of a closed dialog are freed";
}

}  // namespace
