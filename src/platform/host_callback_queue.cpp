#include "platform/host_callback_queue.h"

#include <cassert>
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
    if (q.gameThread && *q.gameThread != std::this_thread::get_id()) {
      q.waiting.push_back(std::move(callback));
      return;
    }
  }
  // Outside the lock: the callback runs game code, which may call the host in turn.
  callback();
}

void runQueuedHostCallbacks() {
  assert(onGameThread() && "runQueuedHostCallbacks: call it from the game's tick");
  std::vector<std::function<void()>> due;
  {
    Queue& q = queue();
    const std::lock_guard<std::mutex> lock(q.mutex);
    due.swap(q.waiting);
  }
  for (std::function<void()>& callback : due) callback();
}

}  // namespace platform
