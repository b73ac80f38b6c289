#pragma once
// The app's entry object. The game derives from it; the host creates that one instance and
// calls these as the system reports launch and background/foreground changes, on the main
// thread.

namespace engine {

class Application {
 public:
  // Registers this object as the instance (there is one per process).
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Null before the game created its application object.
  static Application* instance();

  // Set up the director and run the first scene; false when start-up failed.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // The system ends the app (a quit signal, the window closed): keep what must survive, as the
  // app's own quit would. The host ends its loop afterwards either way.
  virtual void applicationWillTerminate() {}
  // The system runs short of memory: drop what the caches hold that nothing shows (sprite
  // frames first, then the textures only they kept). What is on screen stays.
  virtual void applicationDidReceiveMemoryWarning();
};

}  // namespace engine
