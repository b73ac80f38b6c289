#pragma once
// A loopback proxy between the game client and the local game server that breaks the link on
// purpose at one command: it cuts the connection right after a request went through, loses the
// reply to it, swallows the request, or delivers it twice. It reads the game's frames (13-byte
// request header, 15-byte reply header, big-endian lengths that count the header) to know where
// a command starts and ends. Runs its own thread; faults are armed from the test's thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/loopback_peer.h"

namespace net_test {

class CuttingProxy {
 public:
  enum class Fault {
    kNone,
    kCutAfterRequest,   // the request reaches the server, then both links close
    kLoseReplyThenCut,  // the server's reply to it is dropped, then both links close
    kSwallowRequest,    // the request never reaches the server; the link stays up
    kDuplicateRequest,  // the request reaches the server twice
  };

  explicit CuttingProxy(unsigned short serverPort) : serverPort_(serverPort) {
    thread_ = std::thread([this] { run(); });
  }
  ~CuttingProxy() {
    stopping_ = true;
    thread_.join();
    for (auto& pair : pairs_) closePair(*pair);
  }
  CuttingProxy(CuttingProxy const&) = delete;
  CuttingProxy& operator=(CuttingProxy const&) = delete;

  unsigned short port() const { return listener_.port(); }
  // Links made from now on go to `serverPort` (a server started again on another port).
  void setServerPort(unsigned short serverPort) { serverPort_ = serverPort; }
  // Applies `fault` to the next `times` requests of `command` (to their replies for
  // kLoseReplyThenCut); then the command passes untouched again.
  void arm(int command, Fault fault, int times = 1) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[command] = {fault, times};
  }
  // How many more times the fault armed for `command` will apply (0 once it has).
  int armedLeft(int command) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = faults_.find(command);
    return found == faults_.end() ? 0 : found->second.times;
  }
  // How many requests of `command` the server has been given.
  int forwarded(int command) {
    std::lock_guard<std::mutex> lock(mutex_);
    return forwarded_[command];
  }
  // Called on the proxy's thread with every whole frame before it is passed on or dropped
  // (`reply` tells which way it goes), so that a test can act at that moment: make the
  // database fail as a request arrives, kill a program as its reply comes back. Set it before
  // the first link is made.
  using Observer = std::function<void(int command, bool reply)>;
  void observe(Observer observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
  }

 private:
  struct Pair {
    int client = -1;
    int server = -1;
    std::string fromClient;  // bytes of an incomplete request frame
    std::string fromServer;  // bytes of an incomplete reply frame
  };

  static unsigned int frameLength(std::string const& bytes) {
    auto const* p = reinterpret_cast<unsigned char const*>(bytes.data());
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
  }
  static int frameCommand(std::string const& frame) {
    auto const* p = reinterpret_cast<unsigned char const*>(frame.data());
    return (p[5] << 8) | p[6];
  }
  struct Armed {
    Fault fault = Fault::kNone;
    int times = 0;
  };
  // The fault armed for this command on this side of the exchange, used up by taking it.
  Fault takeFault(int command, bool reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = faults_.find(command);
    if (found == faults_.end() || found->second.times <= 0) return Fault::kNone;
    if ((found->second.fault == Fault::kLoseReplyThenCut) != reply) return Fault::kNone;
    --found->second.times;
    return found->second.fault;
  }
  void tell(int command, bool reply) {
    Observer observer;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      observer = observer_;
    }
    if (observer) observer(command, reply);
  }
  static void closePair(Pair& pair) {
    if (pair.client >= 0) close(pair.client);
    if (pair.server >= 0) close(pair.server);
    pair.client = pair.server = -1;
  }

  void run() {
    while (!stopping_) {
      std::vector<pollfd> fds{{listener_.descriptor(), POLLIN, 0}};
      for (auto& pair : pairs_) {
        fds.push_back({pair->client, POLLIN, 0});
        fds.push_back({pair->server, POLLIN, 0});
      }
      if (poll(fds.data(), fds.size(), 10) <= 0) continue;
      const size_t polled = pairs_.size();
      for (size_t i = 0; i < polled; ++i) {
        Pair& pair = *pairs_[i];
        if (pair.client >= 0 && (fds[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)))
          fromClient(pair);
        if (pair.server >= 0 && (fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)))
          fromServer(pair);
      }
      std::erase_if(pairs_, [](auto const& pair) { return pair->client < 0; });
      if (fds[0].revents & POLLIN) accept();
    }
  }

  void accept() {
    auto pair = std::make_unique<Pair>();
    pair->client = listener_.acceptOne();
    pair->server = connectRaw(serverPort_);
    if (pair->client < 0 || pair->server < 0) {
      closePair(*pair);
      return;
    }
    pairs_.push_back(std::move(pair));
  }

  // False when the peer closed or failed; nothing waiting is not a failure.
  bool readInto(int from, std::string& buffer) {
    char chunk[4096];
    const ssize_t got = recv(from, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (got == 0) return false;
    buffer.append(chunk, static_cast<size_t>(got));
    return true;
  }

  void fromClient(Pair& pair) {
    if (!readInto(pair.client, pair.fromClient)) return closePair(pair);
    while (pair.fromClient.size() >= 13 && pair.fromClient.size() >= frameLength(pair.fromClient)) {
      const size_t length = frameLength(pair.fromClient);
      if (length < 13) return closePair(pair);
      const std::string frame = pair.fromClient.substr(0, length);
      pair.fromClient.erase(0, length);
      const int command = frameCommand(frame);
      tell(command, false);
      const Fault fault = takeFault(command, false);
      if (fault == Fault::kSwallowRequest) continue;
      const int copies = fault == Fault::kDuplicateRequest ? 2 : 1;
      for (int i = 0; i < copies; ++i) {
        sendAll(pair.server, frame);
        std::lock_guard<std::mutex> lock(mutex_);
        ++forwarded_[command];
      }
      if (fault == Fault::kCutAfterRequest) return closePair(pair);
    }
  }

  void fromServer(Pair& pair) {
    if (!readInto(pair.server, pair.fromServer)) return closePair(pair);
    while (pair.fromServer.size() >= 15 && pair.fromServer.size() >= frameLength(pair.fromServer)) {
      const size_t length = frameLength(pair.fromServer);
      if (length < 15) return closePair(pair);
      const std::string frame = pair.fromServer.substr(0, length);
      pair.fromServer.erase(0, length);
      tell(frameCommand(frame), true);
      if (takeFault(frameCommand(frame), true) == Fault::kLoseReplyThenCut) return closePair(pair);
      sendAll(pair.client, frame);
    }
  }

  std::atomic<unsigned short> serverPort_;
  LoopbackListener listener_;
  std::vector<std::unique_ptr<Pair>> pairs_;  // the proxy thread's own
  std::mutex mutex_;
  std::map<int, Armed> faults_;
  std::map<int, int> forwarded_;
  Observer observer_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace net_test
