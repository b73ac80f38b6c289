/*
 * Threads share one mutex over the queue, the results and the stop flag, and an eventfd wakes the
 * loop. A recording goes from submit() through work(), which replays it outside the lock, to
 * takeFinished(). With several threads, results may come back in another order than they were
 * submitted, so the owner number has to tell them apart.
 */
#include "replay_pool.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace server {

ReplayPool::ReplayPool(int threads) : readyFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  for (int i = 0; i < std::max(1, threads); ++i) {
    threads_.emplace_back([this] { work(); });
    // Named, so a profile or `top -H` tells replays from the serving loop.
    pthread_setname_np(threads_.back().native_handle(), "replay");
  }
}

ReplayPool::~ReplayPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wanted_.notify_all();
  for (std::thread& t : threads_) t.join();
  if (readyFd_ >= 0) close(readyFd_);
}

void ReplayPool::submit(std::uint64_t owner, std::string recording) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.emplace_back(owner, std::move(recording));
  }
  wanted_.notify_one();
}

std::vector<std::pair<std::uint64_t, PreparedRecording>> ReplayPool::takeFinished() {
  std::uint64_t count = 0;
  // Read before the lock: a replay that finishes in between leaves the descriptor readable, at
  // worst for an empty take. Cleared after the exchange, it could leave a result unannounced.
  [[maybe_unused]] const ssize_t n = read(readyFd_, &count, sizeof count);
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(finished_, {});
}

void ReplayPool::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wanted_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // Recordings still queued are dropped; a replay under way finishes first, and join() waits for
    // it.
    if (stopping_) return;
    auto [owner, text] = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    PreparedRecording prepared = prepareRecording(std::move(text), true);
    lock.lock();
    finished_.emplace_back(owner, std::move(prepared));
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(readyFd_, &one, sizeof one);
  }
}

}  // namespace server
