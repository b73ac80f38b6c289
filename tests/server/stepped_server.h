#pragma once
// The server's loop turned by the test itself, round by round, with the test setting its clock,
// so caps and time-outs are checked without depending on how fast the machine is.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "diagnostic_capture.h"
#include "game_server.h"
#include "socket_client.h"
#include "sqlite_storage.h"

namespace server::testing {

inline const std::string kSteppedLogin = encodeRequest(1001, R"({"UDID":"udid-1"})");

class SteppedServer {
 public:
  explicit SteppedServer(const ConnectionLimits& limits)
      : storage_(SqliteStorage::open(":memory:")) {
    ServerOptions options;
    options.port = 0;
    options.httpPort = 0;
    options.limits = limits;
    options.clockMillis = [this] { return clock_; };
    server_ = GameServer::start(options, *storage_, RulesSettings{});
  }
  GameServer& loop() { return *server_; }
  Storage& storage() { return *storage_; }
  std::size_t connections() const { return server_->connectionReports().size(); }
  ConnectionReport report(std::size_t i) const { return server_->connectionReports().at(i); }
  void advance(long long millis) { clock_ += millis; }

  // Turns the loop until `done` holds. The 20 s deadline is only a safety net.
  bool turnUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      server_->runOnce(5);
    }
    return true;
  }

  // Sends a login on `fd` and turns the loop until its reply can be read.
  bool answersLogin(int fd) {
    sendAll(fd, kSteppedLogin);
    return turnUntil([fd] { return readable(fd); });
  }

  const DiagnosticCapture& diagnostics() const { return diagnostics_; }

 private:
  DiagnosticCapture diagnostics_;
  long long clock_ = 1'000'000;
  std::unique_ptr<SqliteStorage> storage_;
  std::unique_ptr<GameServer> server_;
};

}  // namespace server::testing
