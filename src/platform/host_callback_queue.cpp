/*
 * Moves callbacks from the thread they arrive on to the game thread. runOnGameThread decides under
 * the lock whether to run a callback at once or queue it, and runQueuedHostCallbacks later empties
 * the queue. One mutex guards the thread id, the queue and the arrival count; callbacks run after
 * it is released, so they may call these functions again without a deadlock.
 */
#include "platform/host_callback_queue.h"

#include <cassert>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Queue {
  std::mutex mutex;
  std::optional<std::thread::id> gameThread;
  std::vector<std::function<void()>> waiting;
  uint64_t arrived = 0;
  std::condition_variable arrivedChanged;
};

Queue& queue() {
  static Queue q;
  return q;
}

}  // namespace

void setGameThread() {
  Queue& q = queue();
  const std::lock_guard<std::mutex> lock(q.mutex);
  q.gameThread = std::this_thread::get_id();
}

void clearGameThread() {
  Queue& q = queue();
  const std::lock_guard<std::mutex> lock(q.mutex);
  q.gameThread.reset();
  q.waiting.clear();
}

bool onGameThread() {
  Queue& q = queue();
  const std::lock_guard<std::mutex> lock(q.mutex);
  return !q.gameThread || *q.gameThread == std::this_thread::get_id();
}

void runOnGameThread(std::function<void()> callback) {
  Queue& q = queue();
  {
    const std::lock_guard<std::mutex> lock(q.mutex);
    // Counted before the callback runs or is queued, so a waiter may wake before its effect is
    // visible; a queued one still needs runQueuedHostCallbacks after the wait.
    ++q.arrived;
    q.arrivedChanged.notify_all();
    if (q.gameThread && *q.gameThread != std::this_thread::get_id()) {
      q.waiting.push_back(std::move(callback));
      return;
    }
  }
  // Outside the lock: the callback runs game code, which may call the host in turn.
  callback();
}

uint64_t hostCallbackCount() {
  Queue& q = queue();
  const std::lock_guard<std::mutex> lock(q.mutex);
  return q.arrived;
}

bool waitForHostCallbacks(uint64_t count, std::chrono::milliseconds limit) {
  Queue& q = queue();
  std::unique_lock<std::mutex> lock(q.mutex);
  return q.arrivedChanged.wait_for(lock, limit, [&] { return q.arrived >= count; });
}

void runQueuedHostCallbacks() {
  assert(onGameThread() && "runQueuedHostCallbacks: call it from the game's tick");
  std::vector<std::function<void()>> due;
  {
    Queue& q = queue();
    const std::lock_guard<std::mutex> lock(q.mutex);
    // The swap takes the whole batch in one step, so other threads can keep queueing while it
    // runs.
    due.swap(q.waiting);
  }
  for (std::function<void()>& callback : due) callback();
}

}  // namespace platform
