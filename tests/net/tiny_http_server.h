/*
 * One worker thread accepts a client, reads and stores its request, waits for the gate, replies
 * and closes, so clients are served one after another. The reply, the gate and the stored requests
 * share a mutex; the mode, the stop flag and the connection count are atomics. Tests steer it from
 * their own thread, and the destructor stops and joins the worker.
 */
#pragma once
// A one-thread HTTP/1.1 server on a free loopback port for the HTTP client tests: answers
// every request with a fixed status and body, or closes at once, and keeps what it received.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/loopback_peer.h"

namespace net_test {

class TinyHttpServer {
 public:
  enum class Mode { kAnswer, kCloseAtOnce };

  TinyHttpServer() : thread_([this] { run(); }) {}
  ~TinyHttpServer() {
    // A worker held at a closed gate does not look at stopping_, so the gate opens first;
    // otherwise join() would never return.
    open();
    stopping_ = true;
    thread_.join();
  }

  unsigned short port() const { return listener_.port(); }
  std::string url(std::string const& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
  }

  void answer(int status, std::string body, std::string extraHeaders = "") {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    extraHeaders_ = std::move(extraHeaders);
  }
  void setMode(Mode mode) { mode_ = mode; }
  // While closed, requests are read but not answered until open() is called.
  void closeGate() {
    std::lock_guard lock(mutex_);
    gateOpen_ = false;
  }
  void open() {
    std::lock_guard lock(mutex_);
    gateOpen_ = true;
    gate_.notify_all();
  }
  int connections() const { return connections_; }
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void run() {
    while (!stopping_) {
      pollfd watched{listener_.descriptor(), POLLIN, 0};
      // The 20 ms limit bounds how long an idle worker takes to notice stopping_.
      if (poll(&watched, 1, 20) <= 0) continue;
      int client = listener_.acceptOne();
      if (client < 0) continue;
      ++connections_;
      if (mode_ == Mode::kCloseAtOnce) {
        close(client);
        continue;
      }
      std::string request = readRequest(client);
      std::unique_lock lock(mutex_);
      requests_.push_back(request);
      // The request is already stored, so tests can see it while the reply is held back. Waiting
      // releases the mutex, so answer() can still change that reply.
      gate_.wait(lock, [this] { return gateOpen_; });
      // Each line in extraHeaders_ must bring its own \r\n, because only the blank line is added
      // after it.
      std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                          " X\r\nContent-Length: " + std::to_string(body_.size()) +
                          "\r\nConnection: close\r\n" + extraHeaders_ + "\r\n" + body_;
      lock.unlock();
      sendAll(client, reply);
      close(client);
    }
  }

  // Headers, then as many body bytes as Content-Length says.
  static std::string readRequest(int client) {
    std::string request;
    char buffer[4096];
    // Stays npos until the headers are complete. If the blank line starts at offset 40 and the
    // body has 5 bytes, it becomes 40 + 4 + 5 = 49.
    size_t expected = std::string::npos;
    while (request.size() < expected) {
      pollfd watched{client, POLLIN, 0};
      if (poll(&watched, 1, static_cast<int>(kSafetyNetSeconds * 1000)) <= 0) break;
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
      size_t end = request.find("\r\n\r\n");
      if (end != std::string::npos && expected == std::string::npos) {
        size_t length = 0;
        size_t at = request.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(request.substr(at + 16));
        // A client that sent this header may hold its body back until it gets the interim reply.
        if (request.find("Expect: 100-continue") != std::string::npos)
          sendAll(client, "HTTP/1.1 100 Continue\r\n\r\n");
        expected = end + 4 + length;
      }
    }
    return request;
  }

  LoopbackListener listener_;
  std::atomic<bool> stopping_{false};
  std::atomic<Mode> mode_{Mode::kAnswer};
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::condition_variable gate_;
  bool gateOpen_ = true;
  int status_ = 200;
  std::string body_;
  std::string extraHeaders_;
  std::vector<std::string> requests_;
  // Declared last, so the members that run() uses exist before the thread starts.
  std::thread thread_;
};

}  // namespace net_test
