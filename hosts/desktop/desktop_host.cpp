#include "desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/application.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "frame_clock.h"
#include "game_entry.h"
#include "overlay_device.h"
#include "platform/random.h"

namespace {

DesktopHost* gRunning = nullptr;

// The quit signal that arrived, 0 while none has; the main loop acts on it between frames.
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void noteQuitSignal(int signal) { gQuitSignal = signal; }

// While it lives, SIGINT and SIGTERM are noted for the main loop instead of ending the process.
class QuitSignalCatcher {
 public:
  QuitSignalCatcher() {
    gQuitSignal = 0;
    handleWith(noteQuitSignal);
  }
  ~QuitSignalCatcher() { handleWith(SIG_DFL); }
  QuitSignalCatcher(const QuitSignalCatcher&) = delete;
  QuitSignalCatcher& operator=(const QuitSignalCatcher&) = delete;

 private:
  static void handleWith(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
  }
};

// Game time a headless run keeps going after its script's last command, so the effects of
// that command show before the run ends.
constexpr double kHeadlessTail = 2.0;

// The verb's check has made sure both arguments are finite numbers.
engine::Vec2 argPoint(const ScriptCommand& c) {
  return {std::strtof(c.args[0].c_str(), nullptr), std::strtof(c.args[1].c_str(), nullptr)};
}

// Video drivers without a screen, when SDL picked them on its own rather than being asked
// for one through SDL_VIDEODRIVER (as tests do).
// With LUMERATH_MARK_FIRST_FRAME set, says on standard output when the first frame is done,
// so that a start-up benchmark can time the way from exec to it.
void markFirstFrame() {
  const char* mark = std::getenv("LUMERATH_MARK_FIRST_FRAME");
  if (mark == nullptr || *mark == '\0') return;
  std::fputs("first frame drawn\n", stdout);
  std::fflush(stdout);
}

bool showsNothing(const char* driver) {
  if (driver == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr) return false;
  const std::string name = driver;
  return name == "offscreen" || name == "dummy";
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options)
    : options_(std::move(options)),
      store_(dialogs_, options_.hasExtra("store")
                           ? DesktopStore::parseOutcome(options_.extra.at("store"))
                           : std::nullopt) {
  headless_ = options_.headless;
  registerVerbs();
}

DesktopHost::~DesktopHost() {
  if (gRunning == this) gRunning = nullptr;
}

DesktopHost* DesktopHost::running() { return gRunning; }

void DesktopHost::registerVerbs() {
  auto queue = [this](TouchPhase phase) {
    return [this, phase](const ScriptCommand& c) { queuedTouches_.add(phase, argPoint(c)); };
  };
  verbs_.add("tap", ScriptVerbs::numbers(2),
             [this](const ScriptCommand& c) { queuedTouches_.tap(argPoint(c)); });
  verbs_.add("down", ScriptVerbs::numbers(2), queue(TouchPhase::kDown));
  verbs_.add("move", ScriptVerbs::numbers(2), queue(TouchPhase::kMove));
  verbs_.add("up", ScriptVerbs::numbers(2), queue(TouchPhase::kUp));
  verbs_.add("key", ScriptVerbs::choice({"back", "menu"}), [](const ScriptCommand& c) {
    auto& keys = engine::Director::instance().getKeypadDispatcher();
    if (c.args[0] == "back") {
      keys.dispatchBackClicked();
    } else {
      keys.dispatchMenuClicked();
    }
  });
  verbs_.add("text", ScriptVerbs::text(), [this](const ScriptCommand& c) {
    if (!textEntry_.submit(c.args[0])) {
      engine::diagnostic("script line " + std::to_string(c.line) + ": no text entry is open");
    }
  });
  verbs_.add("dialog", ScriptVerbs::integer(), [this](const ScriptCommand& c) {
    if (!dialogs_.answer(static_cast<int>(std::strtol(c.args[0].c_str(), nullptr, 10)))) {
      engine::diagnostic("script line " + std::to_string(c.line) + ": no open dialog has button " +
                         c.args[0]);
    }
  });
  verbs_.add("store", ScriptVerbs::choice({"succeed", "fail", "cancel"}),
             [this](const ScriptCommand& c) {
               if (!store_.answer(*DesktopStore::parseOutcome(c.args[0]))) {
                 engine::diagnostic("script line " + std::to_string(c.line) +
                                    ": no purchase is waiting for the store");
               }
             });
  verbs_.add("screenshot", ScriptVerbs::fileName(),
             [this](const ScriptCommand& c) { requestScreenshot(c.args[0]); });
  verbs_.add("quit", ScriptVerbs::none(), [this](const ScriptCommand&) { quit(); });
  verbs_.add("background", ScriptVerbs::none(),
             [this](const ScriptCommand&) { events_.enterBackground(); });
  verbs_.add("foreground", ScriptVerbs::none(),
             [this](const ScriptCommand&) { events_.enterForeground(); });
}

bool DesktopHost::openDisplay() {
  std::string error;
  if (!headless_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      engine::diagnostic(std::string("display: no display (") + SDL_GetError() +
                         "), running headless");
      headless_ = true;
    } else if (showsNothing(SDL_GetCurrentVideoDriver())) {
      // SDL falls back to a driver that shows nothing; a run there would wait forever for
      // input nobody can give, so it becomes a headless run.
      engine::diagnostic("display: no display, running headless");
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      headless_ = true;
    }
  }
  if (!headless_) {
    // A frame taller than the screen gets a smaller window; the game still sees its frame.
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
      scale = std::min({1.0f, (usable.h - 40.0f) / options_.height,
                        static_cast<float>(usable.w) / options_.width});
      scale = std::max(scale, 0.25f);
    }
    window_ = SDL_CreateWindow("Lumerath", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(options_.width * scale),
                               static_cast<int>(options_.height * scale), 0);
    if (window_ != nullptr) {
      backend_ = engine::sdl::SdlBackend::createForWindow(window_, options_.width, options_.height,
                                                          true, error);
    }
    if (backend_ == nullptr) {
      engine::diagnostic("display: cannot open a window (" +
                         (error.empty() ? std::string(SDL_GetError()) : error) +
                         "), running headless");
      if (window_ != nullptr) SDL_DestroyWindow(window_);
      window_ = nullptr;
      headless_ = true;
    }
  }
  if (headless_) {
    backend_ =
        engine::sdl::SdlBackend::createOffscreen(options_.width, options_.height, false, error);
    if (backend_ == nullptr) {
      engine::diagnostic("display: cannot create the offscreen device: " + error);
      return false;
    }
    engine::diagnostic("audio: headless run, sound is off");
  }
  overlay_ = std::make_unique<OverlayDevice>(backend_->renderDevice(), backend_->textRasterizer());
  overlay_->addOverlay([this](OverlayPainter& p) { dialogs_.draw(p); });
  overlay_->addOverlay([this](OverlayPainter& p) { textEntry_.draw(p); });
  return true;
}

bool DesktopHost::loadScript() {
  std::string text;
  std::string name;
  if (!options_.script.empty()) {
    std::ifstream in(options_.script, std::ios::binary);
    if (!in) {
      engine::diagnostic(options_.script + ": cannot read the script");
      return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    name = options_.script;
  } else if (headless_) {
    text = defaultHeadlessScript(options_);
    name = "(default headless script)";
  } else {
    return true;
  }
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!parseScript(text, name, verbs_, commands, error)) {
    engine::diagnostic(error);
    return false;
  }
  scriptEnd_ = commands.empty() ? 0 : commands.back().at;
  script_ = std::make_unique<ScriptPlayer>(std::move(commands));
  return true;
}

void DesktopHost::requestScreenshot(const std::string& name) {
  screenshotsDue_.push_back(name);
  if (!headless_) backend_->renderDevice().captureNextFrame();
}

void DesktopHost::deliverQueuedInput() { queuedTouches_.deliverDue(events_); }

bool DesktopHost::overlayTakes(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      // While the text entry is open the scene takes no touch; an open dialog takes a press
      // on its buttons.
      if (textEntry_.isActive()) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
          e.button.which != SDL_TOUCH_MOUSEID) {
        return dialogs_.click(events_.framePoint(e.button.x, e.button.y), options_.width,
                              options_.height);
      }
      if (e.type == SDL_FINGERDOWN && e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
        return dialogs_.click({e.tfinger.x * options_.width, e.tfinger.y * options_.height},
                              options_.width, options_.height);
      }
      return false;
    case SDL_TEXTINPUT:
      textEntry_.typed(e.text.text);
      return true;
    case SDL_KEYDOWN:
      if (textEntry_.isActive()) {
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
          textEntry_.cancel();
        if (e.key.keysym.sym == SDLK_BACKSPACE) textEntry_.backspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          textEntry_.finish();
        return true;
      }
      // An open system dialog is modal: it takes no key, and the game gets none.
      return dialogs_.isOpen();
    default:
      return false;
  }
}

void DesktopHost::writeScreenshots() {
  if (screenshotsDue_.empty()) return;
  const std::string dir = options_.screenshots.empty() ? "screenshots" : options_.screenshots;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  engine::Image frame;
  const bool haveFrame = backend_->renderDevice().readPixels(frame);
  for (const std::string& name : screenshotsDue_) {
    const std::string path =
        std::filesystem::absolute(std::filesystem::path(dir) / (name + ".png"), ec).string();
    std::string error;
    if (!haveFrame) {
      engine::diagnostic("screenshot " + name + ": the frame could not be read back");
    } else if (!engine::sdl::writePng(frame, path, error)) {
      engine::diagnostic("screenshot " + name + ": " + error);
    } else {
      std::printf("%s\n", path.c_str());
      std::fflush(stdout);
    }
  }
  screenshotsDue_.clear();
}

void DesktopHost::terminate(const std::string& reason) {
  if (quitting_) return;
  std::printf("lumerath: %s, quitting as the game's own exit does\n", reason.c_str());
  std::fflush(stdout);
  if (app_) app_->applicationWillTerminate();
  quitting_ = true;
}

int DesktopHost::run() {
  gRunning = this;
  // The host, not SDL, turns a quit signal into the game's own exit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const QuitSignalCatcher signals;
  if (!openDisplay()) return 1;
  if (!loadScript()) return 2;
  // Events are read in headless runs too: tests push SDL events into them.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  events_.setFrame(options_.width, options_.height, window_);
  events_.hostTakes = [this](const SDL_Event& e) { return overlayTakes(e); };
  events_.onQuit = [this](const std::string& reason) { terminate(reason); };

  const std::string writable =
      options_.writable.empty() ? defaultWritableDirectory() : options_.writable;
  std::error_code ec;
  std::filesystem::create_directories(writable, ec);
  if (ec) engine::diagnostic(writable + ": cannot create the writable folder: " + ec.message());
  store_.open(
      (std::filesystem::path(writable) / "StorePending.Info").string(),
      options_.hasExtra("store-key") ? options_.extra.at("store-key") : kTestStorePrivateKey);

  // Headless runs repeat exactly by default; windowed play differs from run to run.
  const uint32_t seed = options_.seed ? *options_.seed
                        : headless_   ? 1u
                                      : static_cast<uint32_t>(SDL_GetPerformanceCounter());
  GC_RandomSeed(seed);

  engine::Director& director = engine::Director::instance();
  engine::Backend services = backend_->services();
  services.render = overlay_.get();
  director.setBackend(services);
  director.setFrameSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  director.setRandomSource([] { return GC_RandomNext(); });
  engine::FileUtils& files = engine::FileUtils::instance();
  // Absolute, so the full paths the caches build from it are found again as they are.
  files.setSearchPaths({options_.resources.empty()
                            ? std::string()
                            : std::filesystem::absolute(options_.resources, ec).string() + "/"});
  files.setWritablePath(writable);
  files.setFileSource(&backend_->fileSource());

  app_ = createApplication(options_);
  events_.setApplication(app_.get());
  if (app_ == nullptr || !app_->applicationDidFinishLaunching()) {
    engine::diagnostic("the application did not start");
    shutDown();
    return 1;
  }

  int frames = 0;
  const bool drawEveryFrame = !(headless_ && options_.drawOnlyScreenshots);
  director.setDrawing(drawEveryFrame);
  const auto paceStart = std::chrono::steady_clock::now();
  // LUMERATH_FIXED_STEP: a windowed run steps as a headless one does, so that a test compares
  // a window's renderer with the offscreen one frame for frame.
  FrameClock clock(headless_ || std::getenv("LUMERATH_FIXED_STEP") != nullptr);
  while (!quitting_) {
    if (gQuitSignal != 0) {
      terminate(gQuitSignal == SIGINT ? "SIGINT" : "SIGTERM");
      break;
    }
    const double interval = director.getAnimationInterval();
    events_.pollAll();
    if (quitting_) break;
    const double dt = clock.nextDt(interval);
    if (script_) script_->runDue(elapsed_, verbs_);
    deliverQueuedInput();
    store_.deliverDue();
    director.mainLoop(static_cast<float>(dt));
    // Drawn after all, as mainLoop would have: a screenshot of this frame is due.
    if (!drawEveryFrame && !screenshotsDue_.empty()) director.drawScene();
    if (frames == 0) markFirstFrame();
    writeScreenshots();
    elapsed_ += dt;
    ++frames;
    if (options_.frames > 0 && frames >= options_.frames) break;
    if (headless_ && (!script_ || (script_->finished() && elapsed_ >= scriptEnd_ + kHeadlessTail)))
      break;
    // vsync usually paces the loop; this keeps it near the interval where it does not.
    clock.pace(interval);
    if (headless_ && options_.speed > 0) {
      // Ahead of real time by more than the speed allows: wait until real time catches up.
      const auto due = paceStart + std::chrono::duration<double>(elapsed_ / options_.speed);
      std::this_thread::sleep_until(
          std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
    }
  }

  shutDown();
  return 0;
}

void DesktopHost::shutDown() {
  // Scene and cached textures go while the devices they were made on still exist.
  engine::Director& director = engine::Director::instance();
  director.end();
  director.setDrawing(true);
  events_.setApplication(nullptr);
  app_.reset();
  director.setBackend({});
  engine::FileUtils::instance().setFileSource(nullptr);
  overlay_.reset();
  backend_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
  gRunning = nullptr;
}
