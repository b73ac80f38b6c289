#pragma once
// The host's answers (the exported native... callbacks) on the thread that runs the game. On a
// phone the store, dialogs and text entry answer on the UI thread while the game runs on its
// own; an answer that arrives on another thread waits here and runs on the game thread, in the
// order the answers came, at the start of the game's next tick. An answer on the game thread
// runs at once.

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// Makes the calling thread the game thread; until then (and after clearGameThread) every
// callback runs on the thread it arrives on, as for a host without a game loop of its own.
void setGameThread();
// Forgets the game thread and drops the callbacks still waiting (the game they were for is gone).
void clearGameThread();
// True on the game thread, and on any thread while none is set.
bool onGameThread();

// Runs `callback` now on the game thread (or while none is set); queues it otherwise.
void runOnGameThread(std::function<void()> callback);
// How many callbacks have arrived since the process started, run at once or queued. A headless
// run that must repeat exactly notes the count when it asks the host something and waits for
// the answer before its next frame, however long the host's thread takes.
uint64_t hostCallbackCount();
// Waits until hostCallbackCount() reaches `count`, at most `limit`; true when it did.
bool waitForHostCallbacks(uint64_t count, std::chrono::milliseconds limit);

// Runs the queued callbacks in their order; called by the game's tick on the game thread. A
// callback queued while they run waits for the next call.
void runQueuedHostCallbacks();

}  // namespace platform
