// Score reports whose rounds are replayed on threads beside the serving loop: every connection
// still gets its answers in the order of its requests, each report is judged by the replay of
// its own recording, and a peer that goes away while its round is replayed harms no one.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "diagnostic_capture.h"
#include "engine/diagnostics.h"
#include "game_server.h"
#include "server_test_support.h"
#include "socket_client.h"
#include "sqlite_storage.h"
#include "support/played_round.h"
#include "wire_frame.h"

namespace server {
namespace {

using testing::parseJson;
using testing::readFrame;
using testing::sendAll;
using testing::writeJson;

constexpr int kRoundRefused = 12;

class ReplayedReportsTest : public ::testing::Test {
 protected:
  ReplayedReportsTest()
      // The rules' own notes about boards they reseed, here and in the server's replays.
      : quiet_(engine::setDiagnosticSink([](const std::string&) {})),
        storage_(SqliteStorage::open(":memory:")) {
    ServerOptions options;
    options.port = 0;
    options.httpPort = 0;
    options.replayThreads = 3;
    RulesSettings rules;
    rules.acceptFastRounds = true;  // the rounds below are played at once
    server_ = GameServer::start(options, *storage_, rules);
    if (server_) thread_ = std::thread([this] { server_->run(); });
  }
  ~ReplayedReportsTest() override {
    if (server_) {
      server_->stop();
      thread_.join();
    }
    engine::setDiagnosticSink(quiet_);
  }

  struct Player {
    int fd = -1;
    std::int64_t account = 0;
  };
  // Registers a player on a connection of its own.
  Player connect(const std::string& name) {
    Player p;
    p.fd = testing::connectTo(server_->tcpPort());
    Json::Value body;
    body["UDID"] = "device-" + name;
    body["nickname"] = name;
    p.account = ask(p, 1003, body)["account"].asInt64();
    return p;
  }
  Json::Value ask(const Player& p, int command, const Json::Value& body) {
    sendAll(p.fd, encodeRequest(command, writeJson(body)));
    return replyOf(readFrame(p.fd));
  }
  static Json::Value replyOf(const std::string& frame) {
    return frame.size() < kReplyHeaderSize ? Json::Value()
                                           : parseJson(frame.substr(kReplyHeaderSize));
  }
  static int commandOf(const std::string& frame) {
    return frame.size() < 7 ? 0 : std::uint8_t(frame[5]) * 256 + std::uint8_t(frame[6]);
  }

  struct Played {
    std::string id;
    std::int64_t goldAfterBuy = 0;  // the player's gold as the 2004 reply gave it
    played_round::PlayedRound round;
  };
  // A round handed out to `p` and played to its end by the rules with a random tapper.
  Played play(const Player& p, std::uint32_t tapper) {
    Json::Value buy;
    buy["account"] = Json::Int64(p.account);
    buy["items"] = Json::Value(Json::arrayValue);
    buy["c_game_money"] = 0;
    buy["c_diamond"] = 0;
    const Json::Value reply = ask(p, 2004, buy);
    EXPECT_EQ(reply["res_code"].asInt(), 0) << reply;
    Played played{reply["round_id"].asString(), reply["game_money"].asInt64(), {}};
    played.round =
        played_round::play(std::uint32_t(reply["seed"].asInt64()), {}, tapper, tapper + 1);
    EXPECT_GT(played.round.score, 0);
    return played;
  }
  static std::string report(const Player& p, const Played& played, std::int64_t score,
                            const std::string& recording) {
    Json::Value body;
    body["account"] = Json::Int64(p.account);
    body["score"] = Json::Int64(score);
    body["round_id"] = played.id;
    body["recording"] = recording;
    return encodeRequest(2009, writeJson(body));
  }
  static std::string report(const Player& p, const Played& played) {
    return report(p, played, played.round.score, played.round.compact);
  }
  // The gold a 2009 reply frame gives the player.
  static std::int64_t goldOf(const std::string& frame) {
    return replyOf(frame)["game_money"].asInt64();
  }

  testing::DiagnosticCapture diagnostics_;
  engine::DiagnosticSink quiet_;  // the sink before the test's
  std::unique_ptr<SqliteStorage> storage_;
  std::unique_ptr<GameServer> server_;
  std::thread thread_;
};

TEST_F(ReplayedReportsTest, PipelinedReportsAreAnsweredInOrderEachByItsOwnReplay) {
  ASSERT_TRUE(server_);
  const Player me = connect("First");
  const Player other = connect("Second");
  const Played a = play(me, 3), b = play(me, 4), c = play(me, 5), d = play(other, 6);
  const std::int64_t myGold = c.goldAfterBuy;

  // One write: an honest report, another round's recording under b's identity, a request that
  // needs no replay, b's own report, and a report of c that claims more than its replay.
  sendAll(me.fd, report(me, a) + report(me, b, c.round.score, c.round.compact) +
                     encodeRequest(2005, "") + report(me, b) +
                     report(me, c, c.round.score + 100, c.round.compact));
  sendAll(other.fd, report(other, d));
  struct Expected {
    int command;
    int code;
  };
  const Expected expected[] = {
      {2009, 0}, {2009, kRoundRefused}, {2005, 0}, {2009, 0}, {2009, kRoundRefused}};
  std::vector<std::string> frames;
  for (const Expected& e : expected) {
    frames.push_back(readFrame(me.fd));
    EXPECT_EQ(commandOf(frames.back()), e.command);
    EXPECT_EQ(replyOf(frames.back())["res_code"].asInt(), e.code) << replyOf(frames.back());
  }
  EXPECT_EQ(goldOf(frames[0]), myGold + a.round.score / 100);
  EXPECT_EQ(goldOf(frames[3]), myGold + a.round.score / 100 + b.round.score / 100);
  const std::string theirs = readFrame(other.fd);
  EXPECT_EQ(replyOf(theirs)["res_code"].asInt(), 0);
  EXPECT_EQ(goldOf(theirs), d.goldAfterBuy + d.round.score / 100);
  EXPECT_TRUE(diagnostics_.saw("refused"));

  // c's honest report still counts, and sent again it gets the same answer, paid once.
  sendAll(me.fd, report(me, c) + report(me, c));
  const Json::Value first = replyOf(readFrame(me.fd));
  const Json::Value again = replyOf(readFrame(me.fd));
  EXPECT_EQ(first["res_code"].asInt(), 0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(first["game_money"].asInt64(),
            myGold + a.round.score / 100 + b.round.score / 100 + c.round.score / 100);
  close(me.fd);
  close(other.fd);
}

TEST_F(ReplayedReportsTest, APeerGoneDuringItsReplayLeavesTheOthersServed) {
  ASSERT_TRUE(server_);
  const Player gone = connect("Gone");
  const Player halfClosed = connect("Half");
  const Player stays = connect("Stays");
  const Played lost = play(gone, 7), half = play(halfClosed, 8), kept = play(stays, 9);

  // Closed before its report can have been replayed: nothing is answered to it.
  sendAll(gone.fd, report(gone, lost));
  close(gone.fd);
  // Shut for sending only: what it sent is still answered, after its replay.
  sendAll(halfClosed.fd, report(halfClosed, half));
  shutdown(halfClosed.fd, SHUT_WR);
  sendAll(stays.fd, report(stays, kept));

  const std::string halfAnswer = readFrame(halfClosed.fd), keptAnswer = readFrame(stays.fd);
  EXPECT_EQ(replyOf(halfAnswer)["res_code"].asInt(), 0);
  EXPECT_EQ(replyOf(keptAnswer)["res_code"].asInt(), 0);
  EXPECT_EQ(goldOf(halfAnswer), half.goldAfterBuy + half.round.score / 100);
  EXPECT_EQ(goldOf(keptAnswer), kept.goldAfterBuy + kept.round.score / 100);
  EXPECT_EQ(readFrame(halfClosed.fd), "") << "closed once answered";
  close(halfClosed.fd);
  close(stays.fd);
}

}  // namespace
}  // namespace server
