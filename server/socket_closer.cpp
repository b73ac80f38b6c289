/*
 * Passes descriptors from callers to one background thread through a vector guarded by a mutex;
 * the thread closes them in batches.
 */
#include "socket_closer.h"

#include <unistd.h>

#include <system_error>

namespace server {

SocketCloser::SocketCloser() {
  // Game code throws nothing; a thread that cannot start leaves every close on the caller's.
  try {
    thread_ = std::thread([this] { work(); });
  } catch (const std::system_error&) {
  }
}

SocketCloser::~SocketCloser() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // work() leaves on stopping_ without emptying the queue; after the join no other thread uses it.
  for (int fd : queued_) ::close(fd);
}

void SocketCloser::close(int fd) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (thread_.joinable() && queued_.size() < kMaxQueued) {
      queued_.push_back(fd);
      wake_.notify_one();
      return;
    }
  }
  ::close(fd);
}

void SocketCloser::work() {
  std::vector<int> batch;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return;
      // Taking the whole queue at once lets the slow closes below run without the mutex, so
      // callers of close() do not wait for them.
      batch.swap(queued_);
    }
    for (int fd : batch) ::close(fd);
    batch.clear();
  }
}

}  // namespace server
