/*
 * Runs the desktop host from the outside and compares exit codes, captured stdout, PNG files,
 * elapsed game time and the touches and keys that come out of the engine's dispatchers. The
 * fixture fills in the options; a test then adjusts them or writes a script, builds the host from
 * them, adds its own script verbs and calls run(), which refuses a script it cannot parse. Two
 * tests let verbs open dialogs and text entries while the run is in progress, one of them feeding
 * SDL's event queue instead of using scripted taps. The last test checks the window-to-frame
 * scaling without a host.
 */
#include "desktop_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "desktop_host_services.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/director.h"
#include "engine/keypad.h"
#include "engine/touch.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the game at the end of the input path. Touches and keys share one list, so its
// order also proves the order across both kinds of input.
struct RecordingInput : engine::TouchDelegate, engine::KeypadDelegate {
  // The tests call this from a script verb, so the registration happens while the host is running.
  void listen() {
    engine::Director::instance().getTouchDispatcher().addStandardDelegate(this, -1000);
    engine::Director::instance().getKeypadDispatcher().addDelegate(this);
  }
  std::vector<std::string> events;  // "began x y @frame"
  // Reads only the first touch, so the set must not be empty. The casts drop fractions, and the
  // frame number lets a test measure the distance between press and release.
  void record(const char* phase, const engine::TouchSet& touches) {
    const engine::Vec2 p = touches.front()->getLocation();
    events.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(p.x)) + " " +
                     std::to_string(static_cast<int>(p.y)) + " @" +
                     std::to_string(engine::Director::instance().getTotalFrames()));
  }
  void touchesBegan(const engine::TouchSet& t) override { record("began", t); }
  void touchesEnded(const engine::TouchSet& t) override { record("ended", t); }
  void keyBackClicked() override { events.push_back("back"); }
  void keyMenuClicked() override {
    events.push_back("menu");
    // Left empty by tests without a follow-up step; calling an empty std::function would throw.
    // The event is stored first, so "menu" precedes whatever the step causes.
    if (afterMenu) afterMenu();
  }
  std::function<void()> afterMenu;  // the next step of a test, once the menu key arrived
};

// Gives each test an empty folder and headless demo options. The process id keeps test programs
// running at the same time apart; tests within one process reuse the path one after another.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumerath_host_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    options_.headless = true;
    options_.demo = true;
    options_.resources = std::string(LUMERATH_SOURCE_DIR) + "/assets";
    options_.writable = (dir_ / "writable").string();
    // Only named here, not created: a test takes the absence of this folder as proof that no
    // script command ran.
    options_.screenshots = (dir_ / "shots").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Call it before building the host, which receives the options in its constructor. The temporary
  // stream closes at the end of its statement, so the text is on file before the run reads it.
  void writeScript(const std::string& text) {
    options_.script = (dir_ / "script.txt").string();
    std::ofstream(options_.script) << text;
  }
  fs::path dir_;
  HostOptions options_;
};

TEST_F(HeadlessRun, ScriptDrivesTouchesKeysDialogsTextAndScreenshots) {
  writeScript(
      "at 0 screenshot start\n"
      "at 0.1 ask\n"
      "at 0.2 tap 320 240\n"
      "at 0.3 dialog 1\n"
      "at 0.4 text \"韩梅梅\"\n"
      "at 0.5 key back\n"
      "at 0.6 screenshot later\n"
      "at 0.71 quit\n");
  DesktopHost host(options_);
  RecordingInput input;
  int dialogAnswer = -1;
  std::string entered;
  // Added before run(), since the script is checked against the known verbs. The dialog opens at
  // 0.1 s and is answered at 0.3 s, yet the scripted tap at 0.2 s is expected to reach the input.
  host.scriptVerbs().add("ask", ScriptVerbs::none(), [&](const ScriptCommand&) {
    host.dialogs().show("Exit", "Leave?", {"Yes", "No"}, [&](int b) { dialogAnswer = b; });
    host.textEntry().begin(
        "Name", "", [&](const std::string& t) { entered = t; }, false);
    input.listen();
  });

  testing::internal::CaptureStdout();
  const int code = host.run();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0) << out;
  // The host object still exists here, so running() tells of a run in progress and not of a living
  // host.
  EXPECT_EQ(DesktopHost::running(), nullptr);

  for (const char* name : {"start", "later"}) {
    const fs::path shot = fs::path(options_.screenshots) / (std::string(name) + ".png");
    EXPECT_NE(out.find(fs::absolute(shot).string() + "\n"), std::string::npos) << out;
    engine::Image image;
    std::string error;
    ASSERT_TRUE(engine::sdl::readPng(shot.string(), image, error)) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 960);
  }
  EXPECT_EQ(dialogAnswer, 1);
  EXPECT_EQ(entered, "韩梅梅");
  ASSERT_EQ(input.events.size(), 3u);
  // Frame pixels (top-left origin) become design points (bottom-left origin); the release
  // comes one frame after the press.
  const std::string began = input.events[0];
  // The tap at y 240 in a frame 960 high gives 960 - 240 = 720. Searching backwards from position
  // 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(began.rfind("began 320 720 @", 0), 0u) << began;
  const int pressFrame = std::stoi(began.substr(began.find('@') + 1));
  EXPECT_EQ(input.events[1], "ended 320 720 @" + std::to_string(pressFrame + 1));
  EXPECT_EQ(input.events[2], "back");
  // Fixed steps of 1/60 s: the quit at 0.71 s runs before frame 43 (at 43/60 s), which is
  // still drawn.
  EXPECT_NEAR(host.elapsed(), 44.0 / 60, 1e-6);
  EXPECT_TRUE(fs::is_directory(options_.writable));
}

// A text field asks with its current text first and its placeholder second: typing starts from
// the text, and the placeholder is only the prompt (it once became the start of every name).
TEST_F(HeadlessRun, TextEntryStartsFromTheFieldsTextNotFromItsPlaceholder) {
  // No run() here: a constructed host is enough to open a text entry and read it.
  DesktopHost host(options_);
  DesktopHostServices services(host);
  services.showTextEntry("", "Enter a nickname", 200, 40, 0, 0);
  ASSERT_TRUE(host.textEntry().isActive());
  EXPECT_EQ(host.textEntry().text(), "");
  host.textEntry().cancel();
  services.showTextEntry("Kept", "Enter a nickname", 200, 40, 0, 0);
  EXPECT_EQ(host.textEntry().text(), "Kept");
  host.textEntry().cancel();
}

TEST_F(HeadlessRun, WithoutAScriptTheDemoTakesItsScreenshotsAndEnds) {
  testing::internal::CaptureStdout();
  // The temporary host is destroyed at the end of this statement, before the folder is examined.
  const int code = DesktopHost(options_).run();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  int written = 0;
  for (const auto& entry : fs::directory_iterator(options_.screenshots)) {
    EXPECT_NE(out.find(entry.path().string()), std::string::npos);
    ++written;
  }
  // A lower bound, so the demo may gain screenshots without breaking the test.
  EXPECT_GE(written, 2) << out;
}

// The first line is valid and the second is not. Exit code 2 with no screenshot folder shows that
// the whole script is parsed before its first command is played.
TEST_F(HeadlessRun, ABadScriptStopsTheRunBeforeItStarts) {
  writeScript("at 0 screenshot a\nat 1 tap here\n");
  testing::internal::CaptureStdout();
  const int code = DesktopHost(options_).run();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("script.txt:2: tap"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(options_.screenshots)) << "nothing of the script ran";

  options_.script = (dir_ / "missing.txt").string();
  testing::internal::CaptureStdout();
  EXPECT_EQ(DesktopHost(options_).run(), 2);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("missing.txt"), std::string::npos);
}

// Five steps end at 5/60 s, about 0.083 s, long before the scripted quit at 100 s, so only the
// frame limit can have ended the run.
TEST_F(HeadlessRun, FramesOptionBoundsTheRun) {
  writeScript("at 100 quit\n");
  options_.frames = 5;
  testing::internal::CaptureStdout();
  DesktopHost host(options_);
  EXPECT_EQ(host.run(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_NEAR(host.elapsed(), 5.0 / 60, 1e-6);
}

// The window the host opened (there is one).
SDL_Window* hostWindow() {
  // SDL's window ids start at 1, and an id without a window yields null, so a short search finds
  // it.
  for (Uint32 id = 1; id < 16; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

// Takes window points, not frame pixels. Zeroing the whole event first keeps the fields not set
// here from holding stray values.
void pushMouse(Uint32 type, SDL_Window* window, engine::Vec2 at) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void pushText(const char* utf8) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the buffer holds; the zeroed event supplies the terminator.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

TEST_F(HeadlessRun, WindowEventsBecomeTouchesKeysDialogAnswersAndText) {
  // SDL's dummy video driver gives a real window and event queue without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  options_.headless = false;
  // Each step starts once the events of the one before have arrived, not at a time of its
  // own: a windowed run's clock is the wall's, and on a busy machine one frame may span several
  // script times. The quit at 120 s is only a safety net.
  writeScript(
      "at 0 listen\n"
      "at 0.05 press\n"
      "at 120 quit\n");
  DesktopHost host(options_);
  RecordingInput input;
  int answered = -1;
  std::string entered;
  SDL_Window* window = nullptr;
  int ww = 0, wh = 0;
  // The function is captured by value because the host keeps the verb after this helper returns.
  auto verb = [&](const char* name, std::function<void()> run) {
    host.scriptVerbs().add(name, ScriptVerbs::none(), [run](const ScriptCommand&) { run(); });
  };
  verb("listen", [&] {
    input.listen();
    window = hostWindow();
    ASSERT_NE(window, nullptr);
    SDL_GetWindowSize(window, &ww, &wh);
  });
  verb("press", [&] {
    pushMouse(SDL_MOUSEBUTTONDOWN, window,
              {static_cast<float>(ww / 4), static_cast<float>(wh / 4)});
    pushMouse(SDL_MOUSEBUTTONUP, window, {static_cast<float>(ww / 4), static_cast<float>(wh / 4)});
    pushKey(SDLK_ESCAPE);
    // F1 goes last: its arrival starts the next step, by which time the click and Escape have been
    // handled.
    pushKey(SDLK_F1);
  });
  // After the keys: a dialog, answered with a click on its second button; after the answer: a
  // text entry, typed into; after the text: the end.
  input.afterMenu = [&] {
    host.dialogs().show("Exit", "Leave?", {"Yes", "No"}, [&](int b) {
      answered = b;
      host.textEntry().begin(
          "Name", "",
          [&](const std::string& t) {
            entered = t;
            host.quit();
          },
          true);
      // Queued after begin(), so the entry is already active when these events are read. "李x"
      // loses its x to Backspace, and Return hands over "李", whose callback ends the run.
      pushText("李");
      pushText("x");
      pushKey(SDLK_BACKSPACE);
      pushKey(SDLK_RETURN);
    });
    pushKey(SDLK_ESCAPE);  // a modal dialog keeps the back key from the game
    // Must match the dialog above: the same 640 by 960 frame and two buttons, or the click would
    // miss "No".
    const DialogLayout l = layoutDialog(640, 960, 2);
    // From frame pixels back to window points.
    const engine::Vec2 at{(l.buttons[1].x + l.buttons[1].w / 2.0f) * ww / 640,
                          (l.buttons[1].y + l.buttons[1].h / 2.0f) * wh / 960};
    pushMouse(SDL_MOUSEBUTTONDOWN, window, at);
    pushMouse(SDL_MOUSEBUTTONUP, window, at);
  };

  testing::internal::CaptureStdout();
  const int code = host.run();
  const std::string out = testing::internal::GetCapturedStdout();
  unsetenv("SDL_VIDEODRIVER");
  // Comes before the other checks, because without a window there were no events to compare.
  if (out.find("running headless") != std::string::npos) GTEST_SKIP() << "no SDL video: " << out;
  EXPECT_EQ(code, 0) << out;

  // Worked out from the real window size, which need not equal the frame. For a 640 by 960 window
  // the click at 160, 240 becomes design point 160, 720.
  const engine::Vec2 frame =
      windowToFrame({static_cast<float>(ww / 4), static_cast<float>(wh / 4)}, ww, wh, 640, 960);
  const std::string at = std::to_string(static_cast<int>(frame.x)) + " " +
                         std::to_string(static_cast<int>(960 - frame.y));
  ASSERT_EQ(input.events.size(), 4u) << "the dialog's click and Escape must not reach the game";
  // The part from '@' on is cut away, since frame numbers vary with the wall clock in a windowed
  // run.
  EXPECT_EQ(input.events[0].substr(0, input.events[0].find('@')), "began " + at + " ");
  EXPECT_EQ(input.events[1].substr(0, input.events[1].find('@')), "ended " + at + " ");
  EXPECT_EQ(input.events[2], "back");
  EXPECT_EQ(input.events[3], "menu");
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(entered, "李");
}

// Each axis scales by itself: 180 in a window 360 wide becomes 180 * 720 / 360 = 360. The far
// corner maps to the full frame size, 768 by 1024, not to the last pixel.
TEST(WindowToFrame, ScalesWindowPointsToFramePixels) {
  struct Case {
    engine::Vec2 window;
    int ww, wh, fw, fh;
    engine::Vec2 frame;
  } cases[] = {
      {{320, 480}, 640, 960, 640, 960, {320, 480}},
      {{180, 320}, 360, 640, 720, 1280, {360, 640}},
      {{0, 0}, 384, 512, 768, 1024, {0, 0}},
      {{384, 512}, 384, 512, 768, 1024, {768, 1024}},
  };
  for (const Case& c : cases) {
    const engine::Vec2 f = windowToFrame(c.window, c.ww, c.wh, c.fw, c.fh);
    EXPECT_FLOAT_EQ(f.x, c.frame.x);
    EXPECT_FLOAT_EQ(f.y, c.frame.y);
  }
}

}  // namespace
