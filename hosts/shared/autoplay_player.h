#pragma once
// The headless player of the whole game (--autoplay on the desktop and on a phone): from
// start-up through registration, the three menu pages, choosing an item, paying a life, a round
// of seeded random taps, the results count-up, back to the contest page, a second round started
// from the item page and its results. It works the game through the host's own input (taps and
// drags at screen positions), writes a screenshot of every screen, logs "final score: N" for
// each round and the player's totals at the end, and ends the run.
//
// Two kinds of host run it. The desktop draws its own dialogs, text entry and test store, and
// the player answers them as a person at the desktop would. A phone's dialogs, keyboard and
// store belong to the app: the app answers them (in tests, the Java test host), and the player
// only waits until the game has heard the answer.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "sdl_event_router.h"

// What the player needs of the host it runs in. Runs on the game thread.
class AutoplayHost {
 public:
  virtual ~AutoplayHost() = default;

  // One finger phase at frame pixels (origin top-left), handed to the engine before the next
  // frame. A tap is a press now and its release a frame later.
  virtual void touch(SdlEventRouter::TouchPhase phase, engine::Vec2 pixels) = 0;
  virtual void tap(engine::Vec2 pixels) = 0;
  // Writes the next finished frame as the picture `name`.
  virtual void screenshot(const std::string& name) = 0;
  // Ends the run after the current frame.
  virtual void quit() = 0;

  // True when the app answers dialogs, text entry and the store by itself (a phone's); the
  // player then only waits for the answers, and the calls below that answer do nothing.
  virtual bool appAnswers() const = 0;
  // How many system dialogs and messages the game has opened since the run started.
  virtual int dialogsShown() const = 0;
  // How many purchases the game has asked the store for since the run started.
  virtual int purchasesAsked() const = 0;

  // A dialog of the host waits for the player.
  virtual bool dialogOpen() const = 0;
  // The title of the dialog on top; empty when none is open.
  virtual std::string dialogTitle() const = 0;
  // Presses button `button` (from 0) of the dialog on top; false when none takes it.
  virtual bool answerDialog(int button) = 0;
  // The text entry is open and waits for the player's text.
  virtual bool textEntryOpen() const = 0;
  // Types `text` into the open entry and finishes it; false when none is open.
  virtual bool submitText(const std::string& text) = 0;
  // A purchase waits in the host's store for the player to pay.
  virtual bool purchaseOpen() const = 0;
  // Pays the waiting purchase; false when none waits.
  virtual bool payPurchase() = 0;
};

struct AutoplaySettings {
  std::string nickname = "Autoplayer";  // what registration types where the player types
  int frameWidth = 640;                 // the frame in pixels, for taps at design points
  int frameHeight = 960;
  uint32_t seed = 1;   // the rounds' taps follow from it
  bool photo = false;  // the contest page's own photo is changed too (the host can pick one)
};

// Starts the player (before the game starts); it lives until stopAutoplay() or the end of the
// process, and so does `host`.
void startAutoplay(std::unique_ptr<AutoplayHost> host, const AutoplaySettings& settings);

// The step the player was waiting for when the run ended; empty when no player was set up or
// it played the game through. A run whose player stopped short must not look like a success.
std::string unfinishedAutoplayStep();

// Takes the player off the scheduler and the rounds, and drops it with its host (a phone's game
// may be started again in the same process).
void stopAutoplay();
