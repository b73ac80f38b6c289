#pragma once
// What every SDL host does with SDL's events, on a desktop and on a phone alike: the mouse is
// one finger, finger events (several fingers) are touches, Escape and the phone's back button
// are the back key, F1 and the menu button the menu key; minimising or an app event sends the
// game to the background and back, a low-memory event purges the caches, and the system's
// quit ends the run. Positions become frame pixels (origin top-left); the engine turns them
// into design points. Runs on the game thread.

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/geometry.h"

namespace engine {
class Application;
}

// Window coordinates -> frame pixels for a window showing the frame scaled to its size.
engine::Vec2 windowToFrame(engine::Vec2 window, int windowWidth, int windowHeight, int frameWidth,
                           int frameHeight);

class SdlEventRouter {
 public:
  enum class TouchPhase { kDown, kMove, kUp };

  // The frame the game draws, in pixels; the window (null when headless) shows it scaled.
  void setFrame(int width, int height, SDL_Window* window);
  // The application that hears of the life cycle (not owned; null drops those events).
  void setApplication(engine::Application* app) { app_ = app; }
  // Sees every event first; true when the host took it (a desktop's dialogs and text entry).
  std::function<bool(const SDL_Event&)> hostTakes;
  // The system asks the app to end (the window closed, the phone ends the app); the reason
  // goes into the one line the host prints.
  std::function<void(const std::string& reason)> onQuit;

  // Handles every waiting event.
  void pollAll();
  void handle(const SDL_Event& event);

  // Window coordinates -> frame pixels.
  engine::Vec2 framePoint(float windowX, float windowY) const;
  // One finger phase at frame pixels; `finger` 0 is the mouse.
  void touch(TouchPhase phase, engine::Vec2 pixels, int finger = 0);

  // Each reaches the application once however many events report it.
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return inBackground_; }

 private:
  void finger(const SDL_TouchFingerEvent& event);
  void key(const SDL_KeyboardEvent& event);

  int frameWidth_ = 0;
  int frameHeight_ = 0;
  SDL_Window* window_ = nullptr;
  engine::Application* app_ = nullptr;
  bool mouseDown_ = false;
  bool inBackground_ = false;
  // SDL's finger ids are large and device-made; the engine's touches get small ones (1 up).
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
};
