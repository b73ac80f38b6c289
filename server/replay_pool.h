#pragma once
// Threads that replay reported rounds while the event loop goes on serving: a replay costs
// about a millisecond and a half of CPU, far more than the rest of a score report, so one loop
// replaying them itself could book no more than some hundreds a second. The loop hands a
// report's recording over, serves other connections meanwhile, and answers the report, still
// in its connection's order, once the replay is back.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "round_check.h"

namespace server {

class ReplayPool {
 public:
  // `threads` at least 1.
  explicit ReplayPool(int threads);
  ~ReplayPool();
  ReplayPool(const ReplayPool&) = delete;
  ReplayPool& operator=(const ReplayPool&) = delete;

  // Queues `recording` for `owner` (any number the caller uses to find whose it is).
  void submit(std::uint64_t owner, std::string recording);
  // Readable while finished replays wait to be taken: the loop polls it.
  int readyFd() const { return readyFd_; }
  // The finished replays, with their owners; clears the readiness.
  std::vector<std::pair<std::uint64_t, PreparedRecording>> takeFinished();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wanted_;
  std::deque<std::pair<std::uint64_t, std::string>> queued_;
  std::vector<std::pair<std::uint64_t, PreparedRecording>> finished_;
  bool stopping_ = false;
  int readyFd_ = -1;
  std::vector<std::thread> threads_;
};

}  // namespace server
