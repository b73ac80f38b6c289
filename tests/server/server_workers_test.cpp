// The server program with several worker processes on one PostgreSQL database, as a
// deployment runs it: any worker answers any player, and a worker killed with kill -9 in the
// middle of purchases loses nothing it answered and pays nothing twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules_client.h"
#include "server_test_support.h"
#include "socket_client.h"
#include "storage_backends.h"
#include "support/child_process.h"

namespace server {
namespace {

using testing::parseJson;
using testing::writeJson;

// One phone's connection: requests out, replies in; reconnects when its worker went away.
class Phone {
 public:
  explicit Phone(int port) : port_(port) { fd_ = testing::connectTo(port_); }
  ~Phone() {
    if (fd_ >= 0) close(fd_);
  }
  // The reply's JSON, or null when the connection broke before the whole reply came.
  Json::Value call(int command, const Json::Value& body) {
    send(command, body);
    return receive();
  }
  void send(int command, const Json::Value& body) {
    testing::sendAll(fd_, encodeRequest(command, writeJson(body)));
  }
  Json::Value receive() {
    const std::string frame = testing::readFrame(fd_);
    if (frame.size() < kReplyHeaderSize || frame.size() < testing::frameLength(frame))
      return Json::Value();
    return parseJson(frame.substr(kReplyHeaderSize));
  }
  void reconnect() {
    if (fd_ >= 0) close(fd_);
    fd_ = testing::connectTo(port_);
  }

 private:
  int port_;
  int fd_ = -1;
};

// The pids of the lines "worker P started" in `output`.
std::vector<pid_t> startedWorkers(const std::string& output) {
  std::vector<pid_t> pids;
  for (std::size_t at = 0;
       (at = output.find("lumerath_server: worker ", at)) != std::string::npos;) {
    at += 24;
    int pid = 0;
    char word[16] = {};
    if (std::sscanf(output.c_str() + at, "%d %15s", &pid, word) == 2 &&
        std::string(word) == "started") {
      pids.push_back(pid);
    }
  }
  return pids;
}

// Reads the ports from the program's port line, once all of it is there.
::testing::AssertionResult waitForPorts(test_support::ChildProcess& server, int& gamePort,
                                        int& httpPort) {
  const std::string line = "lumerath_server: game port ";
  if (auto waited = server.waitForOutput(line); !waited) return waited;
  while (server.output().find('\n', server.output().find(line)) == std::string::npos) {
    if (auto waited = server.waitForOutput("\n"); !waited) return waited;
  }
  std::sscanf(server.output().c_str() + server.output().find(line),
              "lumerath_server: game port %d, http port %d", &gamePort, &httpPort);
  return ::testing::AssertionSuccess();
}

TEST(ServerWorkers, AWorkerKilledDuringPurchasesLosesNothingAndPaysNothingTwice) {
  const std::string database = testing::freshPostgresDatabase();
  ASSERT_FALSE(database.empty());
  test_support::ChildProcess server({LUMERATH_SERVER_BINARY, "--port", "0", "--http-port", "0",
                                     "--workers", "3", "--db", database});
  int gamePort = 0, httpPort = 0;
  ASSERT_TRUE(waitForPorts(server, gamePort, httpPort));
  const std::string& out = server.output();
  ASSERT_GT(gamePort, 0);
  const std::vector<pid_t> workers = startedWorkers(out);
  ASSERT_EQ(workers.size(), 3u) << out;

  Phone first(gamePort);
  Json::Value registration;
  registration["UDID"] = "phone";
  registration["nickname"] = "Buyer";
  const std::int64_t me = first.call(1003, registration)["account"].asInt64();
  ASSERT_GT(me, 0);

  // Sixteen phones of the same player on connections the kernel spreads over the workers, each
  // buying store offer 1 (10 diamonds) again and again; halfway, one worker is killed.
  constexpr int kPhones = 16;
  constexpr int kPurchases = 20;
  std::vector<std::unique_ptr<Phone>> phones;
  for (int i = 0; i < kPhones; ++i) phones.push_back(std::make_unique<Phone>(gamePort));
  Json::Value login;
  login["UDID"] = "phone";
  for (auto& phone : phones) ASSERT_EQ(phone->call(1001, login)["res_code"].asInt(), 0);
  // Each payment with its own store receipt, kept and sent again unchanged until confirmed.
  std::map<std::pair<int, int>, Json::Value> payments;
  auto purchase = [&](int phone, int n) {
    Json::Value& body = payments[{phone, n}];
    if (body.isNull()) {
      const std::string id = "p" + std::to_string(phone) + "-" + std::to_string(n);
      body = testing::RulesClient::paidPurchase(me, 1, id.c_str());
    }
    return body;
  };
  int retries = 0;
  for (int n = 0; n < kPurchases; ++n) {
    // Every phone's announcement and report on their way before any reply is read: the kill
    // halfway lands while the killed worker has purchases in hand.
    for (int i = 0; i < kPhones; ++i) {
      phones[i]->send(2019, purchase(i, n));
      phones[i]->send(2016, purchase(i, n));
    }
    if (n == kPurchases / 2) kill(workers[1], SIGKILL);
    for (int i = 0; i < kPhones; ++i) {
      phones[i]->receive();
      Json::Value credited = phones[i]->receive();
      // As the phone does: until a reply confirms it, log in again and send both again.
      for (int attempt = 0;
           attempt < 20 && (credited.isNull() || credited["res_code"].asInt() != 0); ++attempt) {
        ++retries;
        phones[i]->reconnect();
        phones[i]->call(1001, login);
        phones[i]->call(2019, purchase(i, n));
        credited = phones[i]->call(2016, purchase(i, n));
      }
      EXPECT_EQ(credited["res_code"].asInt(), 0) << i << " " << n;
    }
  }
  EXPECT_TRUE(server.waitForOutput("ended by signal 9; starting another"));

  Phone last(gamePort);
  const Json::Value base = parseJson(last.call(1001, login)["body_msg"].asString());
  EXPECT_EQ(base["diamond"].asInt64(), 25 + 10 * kPhones * kPurchases) << "retries: " << retries;

  server.signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(server.waitForExit(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << server.output();
}

// A photo kept through one worker is served by every one of them.
TEST(ServerWorkers, EveryWorkerServesThePhotosAndTheGame) {
  const std::string database = testing::freshPostgresDatabase();
  ASSERT_FALSE(database.empty());
  test_support::ChildProcess server({LUMERATH_SERVER_BINARY, "--port", "0", "--http-port", "0",
                                     "--workers", "4", "--db", database});
  int gamePort = 0, httpPort = 0;
  ASSERT_TRUE(waitForPorts(server, gamePort, httpPort));
  ASSERT_GT(httpPort, 0);

  Phone phone(gamePort);
  Json::Value registration;
  registration["UDID"] = "photo";
  registration["nickname"] = "Photo";
  const Json::Value registered = phone.call(1003, registration);
  const std::int64_t me = registered["account"].asInt64();
  ASSERT_GT(me, 0);
  const std::string session = registered["session_token"].asString();
  std::string photo;
  for (int i = 0; i < 3000; ++i) photo += char(i * 7 % 256);
  const std::string body =
      "--XyZ\r\nContent-Disposition: form-data; name=\"account\"\r\n\r\n" + std::to_string(me) +
      "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"data\"; filename=\"h.jpg\"\r\n"
      "Content-Type: image/jpeg\r\n\r\n" +
      photo + "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"session\"\r\n\r\n" + session +
      "\r\n--XyZ--\r\n";
  auto http = [&](const std::string& request) {
    const int fd = testing::connectTo(httpPort);
    testing::sendAll(fd, request);
    std::string reply;
    bool closed = false;
    while (!closed) reply += testing::readBytes(fd, 1 << 16, &closed);
    close(fd);
    return reply;
  };
  const std::string uploaded = http(
      "POST /puf HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: "
      "multipart/form-data; boundary=XyZ\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body);
  ASSERT_EQ(uploaded.rfind("HTTP/1.1 200", 0), 0u) << uploaded.substr(0, 200);
  // Forty new connections land on every worker (the kernel spreads them by their ports).
  for (int i = 0; i < 40; ++i) {
    const std::string got = http("GET /head/" + std::to_string(me) +
                                 ".jpg HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    ASSERT_EQ(got.rfind("HTTP/1.1 200", 0), 0u) << i;
    EXPECT_EQ(got.substr(got.size() - photo.size()), photo) << i;
    Phone another(gamePort);
    Json::Value login;
    login["UDID"] = "photo";
    EXPECT_EQ(parseJson(another.call(1001, login)["body_msg"].asString())["top_score"].asInt(), 0)
        << i;
  }
  server.signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(server.waitForExit(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << server.output();
}

}  // namespace
}  // namespace server
