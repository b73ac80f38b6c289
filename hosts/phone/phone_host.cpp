#include "phone_host.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "data/resource_file.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/file_utils.h"
#include "engine/message_box.h"
#include "frame_clock.h"
#include "net/net_settings.h"
#include "phone_autoplay.h"
#include "platform/host_bridge.h"
#include "platform/random.h"
#include "sdl_event_router.h"

namespace {

// Where the player's record and downloads go when no --writable is given.
std::string internalStorage() {
#if defined(__ANDROID__)
  if (const char* path = SDL_AndroidGetInternalStoragePath()) return path;
#endif
  char* path = SDL_GetPrefPath("quentorfall", "Lumerath");
  if (path == nullptr) return "./";
  std::string folder = path;
  SDL_free(path);
  return folder;
}

// The renderer a phone draws with, else the next best the machine gives.
std::unique_ptr<engine::sdl::SdlBackend> openWindowBackend(SDL_Window* window, int width,
                                                           int height, std::string& error) {
  for (const char* driver : {"opengles2", "opengl"}) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    auto backend = engine::sdl::SdlBackend::createForWindow(window, width, height, true, error);
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = backend ? SDL_GetRenderer(window) : nullptr;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name == std::string(driver))
      return backend;
  }
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  return engine::sdl::SdlBackend::createForWindow(window, width, height, true, error);
}

void writeScreenshot(engine::sdl::SdlRenderDevice& device, const std::string& path) {
  engine::Image frame;
  std::string error;
  if (!device.readPixels(frame)) {
    engine::diagnostic("screenshot " + path + ": the frame could not be read back");
  } else if (!engine::sdl::writePng(frame, path, error)) {
    engine::diagnostic("screenshot " + path + ": " + error);
  } else {
    engine::diagnostic("screenshot " + path);
  }
}

// The engine's message boxes are the phone's own dialogs: one button that answers nobody.
constexpr int kMessageBoxHandle = 900;
constexpr const char* kCaBundleAsset = "cacert.pem";

void showMessageBox(const std::string& message, const std::string& title) {
  showZVDialogJNI(message.c_str(), title.c_str(), "OK", nullptr, nullptr, kMessageBoxHandle);
}

// libcurl reads its certificate authorities from a file, and an asset is none: the bundle the app
// ships as the asset "cacert.pem" is copied to the writable folder once it differs.
void useShippedCertificates() {
  engine::FileUtils& files = engine::FileUtils::instance();
  if (!files.isFileExist(kCaBundleAsset)) return;
  const std::vector<uint8_t> bundle = files.getFileData(kCaBundleAsset);
  const std::string copy = files.getWritablePath() + kCaBundleAsset;
  std::vector<uint8_t> existing;
  std::string error;
  if (!engine::PlainFileSource().read(copy, existing, error) || existing != bundle) {
    if (!files.writeFile(copy, bundle)) return;
  }
  sharedNetServerSettings().caBundle = copy;
}

void useServer(const PhoneArguments& a) {
  NetServerSettings& settings = sharedNetServerSettings();
  if (a.serverPort != 0) {
    settings.host = a.serverHost;
    settings.port = a.serverPort;
  }
  if (a.httpPort != 0) {
    settings.httpHost = a.httpHost;
    settings.httpPort = a.httpPort;
  }
}

}  // namespace

int runPhoneGame(const PhoneArguments& arguments) {
  // SDL would stop its thread inside the event pump while the app is paused, and the game would
  // hear of the background only after it came back: too late to save. The loop keeps running
  // instead and waits for events while in the background.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  const bool headless = arguments.headless;
  if (SDL_Init(SDL_INIT_EVENTS | (headless ? 0 : SDL_INIT_VIDEO)) != 0) {
    engine::diagnostic(std::string("display: SDL cannot start: ") + SDL_GetError());
    return 1;
  }

  int width = arguments.width, height = arguments.height;
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  std::string error;
  if (headless) {
    backend = engine::sdl::SdlBackend::createOffscreen(width, height, false, error);
  } else {
    // A phone's window is the whole screen whatever size is asked; the frame is what it got.
    window = SDL_CreateWindow("Lumerath", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window != nullptr) {
      SDL_GetWindowSizeInPixels(window, &width, &height);
      backend = openWindowBackend(window, width, height, error);
    } else {
      error = SDL_GetError();
    }
  }
  if (backend == nullptr) {
    engine::diagnostic("display: " + error);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  const std::string writable = arguments.writable.empty() ? internalStorage() : arguments.writable;
  std::error_code ec;
  std::filesystem::create_directories(writable, ec);
  GC_RandomSeed(arguments.seed ? *arguments.seed
                : headless     ? 1u
                               : static_cast<uint32_t>(SDL_GetPerformanceCounter()));
  useServer(arguments);

  engine::Director& director = engine::Director::instance();
  director.setBackend(backend->services());
  director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setFileSource(&backend->fileSource());
  // No folder: relative names, which SDL reads from the APK's assets.
  const std::string resources =
      arguments.resources.empty() ? std::string() : arguments.resources + "/";
  files.setSearchPaths({resources});
  setResourceDirectory(resources);
  files.setWritablePath(writable);
  useShippedCertificates();

  SdlEventRouter events;
  events.setFrame(width, height, window);
  bool quitting = false;
  events.onQuit = [&](const std::string& reason) {
    engine::diagnostic("lumerath: " + reason + ", quitting as the game's own exit does");
    if (engine::Application* app = engine::Application::instance()) app->applicationWillTerminate();
    quitting = true;
  };

  const engine::MessageBoxHandler previousMessageBox = engine::setMessageBoxHandler(showMessageBox);
  std::unique_ptr<PhoneAutoplay> autoplay;
  if (arguments.autoplay) {
    AutoplaySettings settings;
    settings.frameWidth = width;
    settings.frameHeight = height;
    settings.seed = arguments.seed.value_or(1);
    const std::string shots = arguments.screenshots.empty()
                                  ? (std::filesystem::path(writable) / "screenshots").string()
                                  : arguments.screenshots;
    autoplay =
        std::make_unique<PhoneAutoplay>(backend->renderDevice(), events, shots, settings, headless);
  }
  auto app = std::make_unique<AppDelegate>();
  events.setApplication(app.get());
  int code = 0;
  if (!app->applicationDidFinishLaunching()) {
    engine::diagnostic("the application did not start");
    code = 1;
    quitting = true;
  }

  FrameClock clock(headless);
  int frames = 0;
  while (!quitting) {
    events.pollAll();
    // The exit dialog's OK ends the director's scene (the first frame starts it).
    if (quitting || (frames > 0 && director.getRunningScene() == nullptr)) break;
    if (events.inBackground()) {
      // Nothing is drawn while the app is away; the time away is no frame's dt.
      SDL_WaitEventTimeout(nullptr, 200);
      clock.restart();
      continue;
    }
    const double interval = director.getAnimationInterval();
    if (autoplay) autoplay->beforeFrame();
    director.mainLoop(static_cast<float>(clock.nextDt(interval)));
    ++frames;
    if (autoplay) {
      autoplay->afterFrame();
      if (autoplay->quitRequested()) break;
    }
    if (arguments.frames > 0 && frames >= arguments.frames) break;
    clock.pace(interval);
  }
  if (!arguments.screenshot.empty() && director.getRunningScene() != nullptr)
    writeScreenshot(backend->renderDevice(), arguments.screenshot);
  if (autoplay) {
    if (const std::string step = unfinishedAutoplayStep(); !step.empty() && code == 0) {
      engine::diagnostic("lumerath: the run ended while the headless player waited for \"" + step +
                         "\"");
      code = 1;
    }
    autoplay.reset();
  }

  // Scene and textures go while the devices they were made on still exist.
  director.end();
  events.setApplication(nullptr);
  app.reset();
  director.setBackend({});
  files.setFileSource(nullptr);
  engine::setMessageBoxHandler(previousMessageBox);
  backend.reset();
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}
