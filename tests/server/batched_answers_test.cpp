// On SQLite the serving loop keeps each round's requests by one commit and sends their answers
// only after it: when the commit fails, no answer of that round goes out as a success, and the
// peers are closed instead.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "diagnostic_capture.h"
#include "game_server.h"
#include "logic/scratch_dir.h"
#include "server_test_support.h"
#include "socket_client.h"
#include "sqlite_storage.h"
#include "storage_faults.h"
#include "wire_frame.h"

namespace server {
namespace {

using testing::parseJson;
using testing::readFrame;
using testing::sendAll;

TEST(BatchedAnswers, AnswersOfARoundWhoseCommitFailsNeverGoOutAsSuccesses) {
  ScratchDir scratch;
  const std::string path = scratch.path() + "server.db";
  testing::DiagnosticCapture diagnostics;
  std::unique_ptr<SqliteStorage> storage = SqliteStorage::open(path);
  ASSERT_TRUE(storage);
  ServerOptions options;
  options.port = 0;
  options.httpPort = 0;
  std::unique_ptr<GameServer> server = GameServer::start(options, *storage, RulesSettings{});
  ASSERT_TRUE(server);
  std::thread loop([&] { server->run(); });

  const int fd = testing::connectTo(server->tcpPort());
  sendAll(fd, encodeRequest(1003, R"({"UDID":"device-1","nickname":"First"})"));
  const Json::Value registered = parseJson(readFrame(fd).substr(kReplyHeaderSize));
  ASSERT_EQ(registered["res_code"].asInt(), 0) << registered;
  const std::string account = std::to_string(registered["account"].asInt64());
  auto goldNow = [&path, &registered] {
    return SqliteStorage::open(path)->accountById(registered["account"].asInt64())->gold;
  };
  const std::int64_t goldBefore = goldNow();

  // Handing out a round now rolls the whole open transaction back, as a full disk would.
  testing::StorageFaults faults(path);
  faults.failWrites("INSERT", "rounds", "ROLLBACK");
  // Gold bought with diamonds (a write that works), then a round (one that fails), together.
  sendAll(fd, encodeRequest(2006, R"({"account":)" + account + R"(,"id":102})") +
                  encodeRequest(2004, R"({"account":)" + account +
                                          R"(,"items":[],"c_game_money":0,"c_diamond":0})"));
  std::vector<Json::Value> answers;
  for (std::string frame; (frame = readFrame(fd)).size() >= kReplyHeaderSize;) {
    answers.push_back(parseJson(frame.substr(kReplyHeaderSize)));
  }
  // The round that failed is not answered at all: its peer is closed (an earlier round may have
  // answered the gold, and then kept it).
  EXPECT_LE(answers.size(), 1u);
  EXPECT_TRUE(testing::closedByPeer(fd));
  // Whatever was answered as done is kept; the gold's answer went out only if it was.
  for (const Json::Value& answer : answers) {
    if (answer["res_code"].asInt() == 0 && answer.isMember("game_money")) {
      EXPECT_EQ(goldNow(), goldBefore + 1000) << answer;
    }
  }
  EXPECT_TRUE(diagnostics.saw("not kept")) << diagnostics.text();
  close(fd);

  // The storage is free again: the same player buys a round once the fault is gone.
  faults.heal();
  const int again = testing::connectTo(server->tcpPort());
  sendAll(again, encodeRequest(1001, R"({"UDID":"device-1"})"));
  EXPECT_EQ(parseJson(readFrame(again).substr(kReplyHeaderSize))["res_code"].asInt(), 0);
  sendAll(again, encodeRequest(2004, R"({"account":)" + account +
                                         R"(,"items":[],"c_game_money":0,"c_diamond":0})"));
  EXPECT_EQ(parseJson(readFrame(again).substr(kReplyHeaderSize))["res_code"].asInt(), 0);
  close(again);
  server->stop();
  loop.join();
}

}  // namespace
}  // namespace server
