#pragma once
// Records what reaches the owner of a connection, in order: "data:<bytes>", "status:<n>",
// "failed"; send notices are only counted.
#include <string>
#include <vector>

#include "net/socket_delegate.h"

namespace net_test {

class RecordingSocketDelegate : public ZVSocketN::ZVSocketDelegate {
 public:
  void ZVSocketRevMessage(ZVSocketN::ZVSocket*, int errorCode, char const* data,
                          int length) override {
    if (errorCode == 0) log.push_back("data:" + std::string(data, static_cast<size_t>(length)));
  }
  void ZVSocketSendMessage(ZVSocketN::ZVSocket*, int) override { ++sendNotices; }
  void ZVSocketConnectTarget(ZVSocketN::ZVSocket*, int status) override {
    log.push_back("status:" + std::to_string(status));
  }
  void ZVSocketConnectFailed(ZVSocketN::ZVSocket*) override { log.push_back("failed"); }

  // Failures and end statuses (above 2) so far.
  int endings() const {
    int count = 0;
    for (auto const& entry : log) {
      if (entry == "failed") ++count;
      if (entry.rfind("status:", 0) == 0 && std::stoi(entry.substr(7)) > 2) ++count;
    }
    return count;
  }
  bool saw(std::string const& entry) const {
    for (auto const& e : log) {
      if (e == entry) return true;
    }
    return false;
  }
  // Every received byte so far, in order.
  std::string received() const {
    std::string all;
    for (auto const& e : log) {
      if (e.rfind("data:", 0) == 0) all += e.substr(5);
    }
    return all;
  }

  std::vector<std::string> log;
  int sendNotices = 0;  // calls of ZVSocketSendMessage
};

}  // namespace net_test
