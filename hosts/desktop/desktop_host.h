#pragma once
// The desktop program's main loop: a window (or, headless, the offscreen device), the engine
// director, mouse and keys as touches and the back/menu keys, the run's script, screenshots,
// and the system dialogs and text entry drawn over the scene.
//
// Headless runs step the director by its animation interval every frame, so a run repeats
// exactly; windowed runs pass the real elapsed time. A headless run ends at the script's
// quit, after --frames frames, or two seconds of game time after the script's last command.
// SIGINT, SIGTERM and closing the window end any run as the game's exit dialog does.

#include <memory>
#include <string>
#include <vector>

#include "desktop_dialogs.h"
#include "desktop_store.h"
#include "desktop_text_entry.h"
#include "engine/touch_dispatcher.h"
#include "host_options.h"
#include "host_script.h"
#include "queued_touches.h"
#include "sdl_event_router.h"

namespace engine {
class Application;
}
namespace engine::sdl {
class SdlBackend;
}

class DesktopHost {
 public:
  explicit DesktopHost(HostOptions options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Runs until the window closes or the run ends; returns the process exit code.
  int run();

  // The host while run() is active, else null. Game code reaches the dialogs, the text entry
  // and the script verbs through it.
  static DesktopHost* running();

  const HostOptions& options() const { return options_; }
  DesktopDialogs& dialogs() { return dialogs_; }
  DesktopTextEntry& textEntry() { return textEntry_; }
  // The test store; its outcomes are reported at the start of the next frame.
  DesktopStore& store() { return store_; }
  // Verbs may be added before run() reads the script, i.e. from the application's launch.
  ScriptVerbs& scriptVerbs() { return verbs_; }
  bool isHeadless() const { return headless_; }
  // Seconds of game time since the run started (the sum of the dts given to the director).
  double elapsed() const { return elapsed_; }

  // Writes the next finished frame to <screenshots>/<name>.png and prints its path.
  void requestScreenshot(const std::string& name);
  // Ends the run after the current frame.
  void quit() { quitting_ = true; }
  // Ends the run the way the game's own exit does (its record is saved), e.g. on SIGTERM,
  // SIGINT or a closed window; `reason` goes into the one line printed.
  void terminate(const std::string& reason);

 private:
  bool openDisplay();
  bool loadScript();
  void registerVerbs();
  // The desktop's overlays take their events before the game: true when one did.
  bool overlayTakes(const SDL_Event& event);
  void deliverQueuedInput();
  void writeScreenshots();
  using TouchPhase = SdlEventRouter::TouchPhase;
  void shutDown();

  HostOptions options_;
  bool headless_ = false;
  struct SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  std::unique_ptr<class OverlayDevice> overlay_;
  std::unique_ptr<engine::Application> app_;
  DesktopDialogs dialogs_;
  DesktopTextEntry textEntry_;
  DesktopStore store_;
  ScriptVerbs verbs_;
  std::unique_ptr<ScriptPlayer> script_;
  SdlEventRouter events_;
  double scriptEnd_ = 0;
  double elapsed_ = 0;
  bool quitting_ = false;
  // Input a script command asked for, handed to the engine before the next frame.
  QueuedTouches queuedTouches_;
  std::vector<std::string> screenshotsDue_;
};
