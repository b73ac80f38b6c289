/*
 * Turns SDL events into calls on the engine. pollAll drains the queue into handle, which offers
 * each event to the host's hostTakes first, then sends mouse and finger input through touch to the
 * director's touch dispatcher, keys to its keypad dispatcher, and pauses, returns and memory
 * warnings to app_. Touches arrive there in frame pixels, so setFrame has to supply the frame size
 * before input is handled. Mouse and fingers keep separate state, mouseDown_ and fingers_, and
 * moves or lifts without a known press are dropped.
 */
#include "sdl_event_router.h"

#include <vector>

#include "engine/application.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/touch_dispatcher.h"

engine::Vec2 windowToFrame(engine::Vec2 window, int windowWidth, int windowHeight, int frameWidth,
                           int frameHeight) {
  // With no window framePoint passes zero sizes; the point then stays unscaled and nothing is
  // divided by zero.
  if (windowWidth <= 0 || windowHeight <= 0) return window;
  // In a window 320 wide over a frame 640 wide, x 100 becomes 200.
  return {window.x * frameWidth / windowWidth, window.y * frameHeight / windowHeight};
}

void SdlEventRouter::setFrame(int width, int height, SDL_Window* window) {
  frameWidth_ = width;
  frameHeight_ = height;
  window_ = window;
}

engine::Vec2 SdlEventRouter::framePoint(float windowX, float windowY) const {
  int windowW = 0, windowH = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &windowW, &windowH);
  return windowToFrame({windowX, windowY}, windowW, windowH, frameWidth_, frameHeight_);
}

void SdlEventRouter::touch(TouchPhase phase, engine::Vec2 pixels, int finger) {
  auto& touches = engine::Director::instance().getTouchDispatcher();
  const std::vector<engine::TouchInput> inputs{engine::TouchInput{finger, pixels}};
  switch (phase) {
    case TouchPhase::kDown:
      touches.handleTouchesBegan(inputs);
      break;
    case TouchPhase::kMove:
      touches.handleTouchesMoved(inputs);
      break;
    case TouchPhase::kUp:
      touches.handleTouchesEnded(inputs);
      break;
  }
}

void SdlEventRouter::enterBackground() {
  // Several events can report the same pause, such as a minimized window and the app's own
  // background event; the flag passes on only the first until the game returns.
  if (inBackground_) return;
  inBackground_ = true;
  if (app_) app_->applicationDidEnterBackground();
}

void SdlEventRouter::enterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  if (app_) app_->applicationWillEnterForeground();
}

void SdlEventRouter::pollAll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlEventRouter::finger(const SDL_TouchFingerEvent& event) {
  // The mouse's own touches: the mouse already is finger 0.
  if (event.touchId == SDL_MOUSE_TOUCHID) return;
  // Finger positions are fractions of the window, which shows the whole frame.
  const engine::Vec2 pixels{event.x * frameWidth_, event.y * frameHeight_};
  auto known = fingers_.find(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    if (known != fingers_.end()) return;
    // The number comes from a counter and is not handed back on a lift, so a later press gets a
    // fresh one even if SDL reuses its id.
    const int id = nextFinger_++;
    fingers_[event.fingerId] = id;
    touch(TouchPhase::kDown, pixels, id);
    return;
  }
  // A finger that went down before the game listened is not followed.
  if (known == fingers_.end()) return;
  // Copied out because the erase below invalidates the iterator before the lift is sent.
  const int id = known->second;
  if (event.type == SDL_FINGERMOTION) {
    touch(TouchPhase::kMove, pixels, id);
  } else {
    fingers_.erase(known);
    touch(TouchPhase::kUp, pixels, id);
  }
}

void SdlEventRouter::key(const SDL_KeyboardEvent& event) {
  // A held key repeats its down event; only the first press counts as a click.
  if (event.repeat != 0) return;
  auto& keys = engine::Director::instance().getKeypadDispatcher();
  const SDL_Scancode code = event.keysym.scancode;
  if (code == SDL_SCANCODE_AC_BACK || event.keysym.sym == SDLK_ESCAPE) keys.dispatchBackClicked();
  if (code == SDL_SCANCODE_MENU || event.keysym.sym == SDLK_F1) keys.dispatchMenuClicked();
}

void SdlEventRouter::handle(const SDL_Event& event) {
  // An event the host takes stops here, so even quit and background events then have no effect
  // below.
  if (hostTakes && hostTakes(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      if (onQuit) onQuit("the window was closed");
      break;
    case SDL_APP_TERMINATING:
      if (onQuit) onQuit("the system ends the app");
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A phone's touches also come as mouse events; the finger events carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      touch(TouchPhase::kDown, framePoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Motion with no button held is hovering, which a finger cannot do.
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
        touch(TouchPhase::kMove, framePoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_)
        break;
      mouseDown_ = false;
      touch(TouchPhase::kUp, framePoint(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger);
      break;
    case SDL_KEYDOWN:
      key(event.key);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      break;
    case SDL_APP_LOWMEMORY:
      engine::diagnostic("memory: the system runs short, the caches drop what nothing shows");
      if (app_) app_->applicationDidReceiveMemoryWarning();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
      // A window can also be shown without a pause before it; enterForeground then does nothing.
      if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN)
        enterForeground();
      break;
    default:
      break;
  }
}
