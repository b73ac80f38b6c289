#pragma once
// Closes sockets on a thread of its own. Closing a TCP socket that still holds bytes the peer
// sent (a refused connection that sent at once, an upload cut off) makes the kernel free those
// bytes and reset the peer within the call, which takes milliseconds on a busy machine; the
// event loop hands such sockets here instead of waiting for that itself.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class SocketCloser {
 public:
  SocketCloser();
  // Closes whatever is still queued, then stops the thread.
  ~SocketCloser();
  SocketCloser(const SocketCloser&) = delete;
  SocketCloser& operator=(const SocketCloser&) = delete;

  // Takes `fd` over and closes it soon; at once, on this thread, while kMaxQueued wait (so
  // descriptors never pile up) or when the thread could not be started.
  void close(int fd);

  static constexpr std::size_t kMaxQueued = 1024;

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<int> queued_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
