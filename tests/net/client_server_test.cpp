// The whole client (message layer, content layer, HTTP client) against the local game server,
// started on free loopback ports; then the same under the server's fault modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/mutable_data.h"
#include "logic/scratch_dir.h"
#include "net/loopback_peer.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "net/net_requests.h"
#include "net/net_settings.h"
#include "net/recording_receivers.h"
#include "net/server_process.h"
#include "platform/testing/test_host_services.h"
#include "support/played_round.h"

namespace {

using net_test::ServerProcess;

// Looks only at position 0, so a prefix found further into the text does not count.
bool startsWith(std::string const& text, std::string const& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Holds one client wired to a server process of its own. Requests go in through send(), ticks move
// the network loop, and the replies show up as text lines in calls(), which the tests compare.
class ClientServerTest : public ::testing::Test {
 protected:
  // Each test calls this first, with its fault flags if it wants any. The server has to be running
  // before its ports can be copied into the shared settings, and the two layers are then given
  // pointers to each other.
  void start(std::vector<std::string> faults = {}) {
    faults.insert(faults.end(), {"--clock-offset-file", clockOffset});
    server = std::make_unique<ServerProcess>(LUMERATH_SERVER_BINARY, faults);
    ASSERT_TRUE(server->started());
    sharedNetServerSettings().host = "127.0.0.1";
    sharedNetServerSettings().port = server->gamePort();
    sharedNetServerSettings().httpPort = server->httpPort();
    // A loopback connect is instant; a busy machine must not turn it into a time-out.
    sharedNetServerSettings().connectTimeoutSeconds =
        static_cast<float>(net_test::kSafetyNetSeconds);
    host.setWritableDirectory(directory);
    net.init(&content);
    content.init(&net, &logic);
  }
  // The settings are shared by the whole process; putting the defaults back keeps the next test
  // from using the ports of a server that has gone.
  void TearDown() override { sharedNetServerSettings() = NetServerSettings{}; }

  // Makes the request body and deletes it once the call returns, so ownership never leaves this
  // helper.
  void send(int command, std::string const& text) {
    ZVMutableData* body = NetRequests::NewBody(text);
    content.NoticeNetDataMgrSendMessage(command, body);
    delete body;
  }
  void tick() { net.NetMgrLoop(0.025f); }
  // Ticks until `done` holds; a failure names `what` and lists the calls so far.
  bool waitUntil(std::function<bool()> const& done, std::string const& what) {
    ::testing::AssertionResult arrived = net_test::waitUntil([this] { tick(); }, done, what);
    // Recorded as a non-fatal failure, so the caller goes on and must cope with false, or with an
    // empty string from waitFor.
    if (!arrived)
      ADD_FAILURE() << arrived.message() << "; calls so far: " << ::testing::PrintToString(calls());
    return arrived;
  }
  // Ticks until a call starting with `prefix` arrives after the first `from` calls; "" when
  // none did (the failure is recorded).
  std::string waitFor(std::string const& prefix, size_t from = 0) {
    std::string found;
    waitUntil(
        [&] {
          // The scan starts again at `from` on each check, since ticking may have added calls.
          // With from = 2, calls()[0] and calls()[1] are passed over even if they match.
          for (size_t i = from; i < calls().size(); ++i) {
            if (startsWith(calls()[i], prefix)) {
              found = calls()[i];
              return true;
            }
          }
          return false;
        },
        "a call " + prefix + "...)");
    return found;
  }
  std::vector<std::string> const& calls() { return logic.menu.calls; }
  void login() { send(1001, NetRequests::Login(udid, 0, 0)); }

  platform::TestHostServices host;
  std::unique_ptr<ServerProcess> server;
  net_test::RecordingLogic logic;
  NetDataManager content;
  NetManager net;
  ScratchDir scratch;
  // These members are initialized in the order they are declared: scratch must come before
  // directory, and directory before clockOffset, which is built from it.
  std::string directory = scratch.path();
  std::string udid = "client-server-test-device";
  std::string clockOffset = directory + "clock-offset";  // seconds the server's clock is ahead
};

// One player's story told in order, where later steps use what earlier replies left in logic.menu:
// the account, the round's id and seed, the session token and the photo's address.
TEST_F(ClientServerTest, APlayerFromFirstLoginToPhotos) {
  start();
  login();
  // The device is not registered yet, so the login is answered with code 2 and no user.
  EXPECT_EQ(waitFor("Login("), "Login(2,null)");

  send(1003, NetRequests::Register(udid, "Tester", 0, 0));
  std::string registered = waitFor("Register(");
  ASSERT_TRUE(startsWith(registered, "Register(0,")) << registered;
  long long account = logic.menu.lastUser.accountId;
  ASSERT_GT(account, 0);
  EXPECT_EQ(logic.menu.lastUser.nickname, "Tester");

  // Marks the end of the calls so far, so that the next wait cannot be satisfied by the first
  // login's reply.
  size_t mark = calls().size();
  login();
  ASSERT_TRUE(startsWith(waitFor("Login(", mark), "Login(0,")) << calls().back();
  EXPECT_EQ(logic.menu.lastUser.accountId, account);
  long long gold = logic.menu.lastUser.gold;
  long long diamonds = logic.menu.lastUser.diamonds;

  // The three requests are sent together and their replies are told apart by the first field, so
  // the order of arrival does not matter.
  for (int command : {2005, 2007, 2013}) send(command, "");
  for (char const* list : {"Shop(0,", "Shop(1,", "Shop(2,"})
    EXPECT_NE(waitFor(list, mark), "") << list;

  // Pays 100 gold and no diamonds, so the reply must show gold lowered by 100 and the diamonds
  // unchanged.
  send(2004, NetRequests::BuyItems(account, 100, 0, {0}));
  EXPECT_EQ(waitFor("GameStart(", mark),
            "GameStart(0," + std::to_string(gold - 100) + "," + std::to_string(diamonds) + ")");
  ASSERT_FALSE(logic.menu.lastRoundId.empty()) << "the reply hands out the round";

  // The round played with the server's seed and the item bought, its minute passed.
  testing::internal::CaptureStdout();
  const played_round::PlayedRound played = played_round::play(logic.menu.lastRoundSeed, {0}, 4);
  testing::internal::GetCapturedStdout();
  ASSERT_GT(played.score, 1000);
  // The temporary stream closes at the end of the statement, so the offset is on disk before the
  // report is sent. The cast drops the fraction and 2 is added: 60.9 seconds gives 62.
  std::ofstream(clockOffset) << static_cast<long long>(played.seconds) + 2;
  send(2009,
       NetRequests::ReportScore(account, played.score, logic.menu.lastRoundId, played.compact));
  std::string report = waitFor("ReportScore(", mark);
  ASSERT_TRUE(startsWith(report, "ReportScore(0,")) << report;
  // Experience score / 500 + 1 and gold score / 100, by the server's rules.
  const std::string score = std::to_string(played.score);
  // Integer division: a score of 1700 gives 3 + 1 = 4. The commas on both sides make the search
  // match a whole field, so 4 is not found inside 14.
  EXPECT_NE(report.find("," + std::to_string(played.score / 500 + 1) + ","), std::string::npos)
      << report;
  EXPECT_NE(report.find("," + score + ","), std::string::npos) << report;

  send(2011, NetRequests::Ranking(account));
  std::string ranking = waitFor("Ranking(", mark);
  EXPECT_TRUE(
      startsWith(ranking, "Ranking(0,[1:" + std::to_string(account) + ":Tester:" + score + ":"))
      << ranking;
  EXPECT_NE(ranking.find("],1," + score + ")"), std::string::npos) << ranking;

  // Forged reports, each refused by the real server and counted nowhere.
  auto reportCode = [&](const std::string& body) {
    const size_t before = calls().size();
    send(2009, body);
    const std::string reply = waitFor("ReportScore(", before);
    return reply.substr(0, reply.find(','));
  };
  // Kept aside because the next GameStart reply replaces lastRoundId.
  const std::string playedRound = logic.menu.lastRoundId;
  EXPECT_EQ(reportCode(NetRequests::ReportScore(account, 10'000'000)), "ReportScore(13")
      << "no round, no recording";
  testing::internal::CaptureStdout();
  const played_round::PlayedRound other = played_round::play(logic.menu.lastRoundSeed + 1, {0}, 4);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(reportCode(NetRequests::ReportScore(account, other.score, playedRound, other.compact)),
            "ReportScore(12")
      << "the round's identity used again, with another recording";
  const size_t beforeRound = calls().size();
  // Starts a second round with no items and no cost, which gives the next two reports a fresh
  // round id.
  send(2004, NetRequests::BuyItems(account, 0, 0, {}));
  ASSERT_NE(waitFor("GameStart(0,", beforeRound), "");
  ASSERT_NE(logic.menu.lastRoundId, playedRound);
  EXPECT_EQ(reportCode(NetRequests::ReportScore(account, played.score, logic.menu.lastRoundId,
                                                played.compact)),
            "ReportScore(12")
      << "another round's recording";
  testing::internal::CaptureStdout();
  const played_round::PlayedRound slow = played_round::play(logic.menu.lastRoundSeed, {}, 5);
  testing::internal::GetCapturedStdout();
  // Replaces the earlier offset. If both rounds last 60 seconds, it goes from 62 to 60 + 600 + 2 =
  // 662, so the server sees some 600 seconds pass in a round whose recording covers 60.
  std::ofstream(clockOffset) << static_cast<long long>(played.seconds + 10 * slow.seconds) + 2;
  EXPECT_EQ(reportCode(NetRequests::ReportScore(account, slow.score, logic.menu.lastRoundId,
                                                slow.compact)),
            "ReportScore(12")
      << "a round played at a tenth of real speed";
  send(2011, NetRequests::Ranking(account));
  // The search starts at the newest call, after the last refusal was received, so the Ranking
  // reply from before the forged reports cannot match.
  EXPECT_NE(waitFor("Ranking(", calls().size() - 1).find("],1," + score + ")"), std::string::npos)
      << "the contest holds the one real round";

  send(2010, NetRequests::ContestRewards());
  std::string rewards = waitFor("Rewards(", mark);
  EXPECT_TRUE(startsWith(rewards, "Rewards(0,")) << rewards;
  EXPECT_NE(rewards.find("[1:"), std::string::npos) << rewards;

  send(2012, NetRequests::AwardPage(account, 0));
  std::string awards = waitFor("Awards(", mark);
  EXPECT_TRUE(startsWith(awards, "Awards(0,[1:5:")) << awards;  // the welcome mail: 5 diamonds

  std::string photo(3000, '\0');
  // Wraps at 256, and since 7 is odd the pattern runs through every byte value, zero included. A
  // copy cut at a zero byte or changed as text would differ.
  for (size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 7);
  std::string photoPath = directory + "upload.jpg";
  std::ofstream(photoPath, std::ios::binary) << photo;
  ASSERT_FALSE(logic.menu.lastUser.sessionToken.empty()) << "the login handed out a session";
  send(9001, NetRequests::PhotoUpload(account, photoPath, "not-the-token"));
  EXPECT_EQ(waitFor("Upload(", mark), "Upload(1)") << "refused without the login's session";
  // Moves past the refused upload, whose line also starts with "Upload(".
  mark = calls().size();
  send(9001, NetRequests::PhotoUpload(account, photoPath, logic.menu.lastUser.sessionToken));
  EXPECT_EQ(waitFor("Upload(", mark), "Upload(0)");

  // Logs in again after the upload, so that the image address and version used for the download
  // come from a fresh reply.
  size_t beforeLogin = calls().size();
  login();
  ASSERT_TRUE(startsWith(waitFor("Login(", beforeLogin), "Login(0,"));
  std::string address = logic.menu.lastUser.headImageAddress;
  ASSERT_GT(address.size(), 10u) << address;
  send(9002,
       NetRequests::PhotoDownload(address, account, logic.menu.lastUser.headImageVersion, true));
  std::string path = directory + "head" + std::to_string(account) + ".jpg";
  EXPECT_EQ(waitFor("HeadImage(", mark), "HeadImage(" + std::to_string(account) + "," + path + ")");
  std::ifstream downloaded(path, std::ios::binary);
  // Reads the saved file back as raw bytes: the photo must survive both upload and download
  // unchanged.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(downloaded), {}), photo);
}

TEST_F(ClientServerTest, OfflineRequestsAreSentOnceConnected) {
  start();
  send(2005, "");
  send(2007, "");
  tick();
  // Each request made without a link reports its own error, yet is still kept for sending later.
  EXPECT_EQ(calls(), (std::vector<std::string>{"NetError()", "NetError()"}));
  login();
  EXPECT_EQ(waitFor("Login("), "Login(2,null)");
  // Sent newest first after the login; the server answers each (an unknown player gets
  // empty lists or an error, but every request gets its reply).
  EXPECT_EQ(net.DelayedCount(), 0u);
  auto replies = [this] {
    return std::count_if(logic.noticed.begin(), logic.noticed.end(),
                         [](int id) { return id == 2005 || id == 2007; });
  };
  waitUntil([&] { return replies() >= 2; }, "the replies to 2005 and 2007");
  // Ticks on after both replies are in, so that a request sent twice would show up as a third.
  net_test::keepTicking([this] { tick(); }, 0.1);
  EXPECT_EQ(replies(), 2);
}

TEST_F(ClientServerTest, DrippedRepliesAreReassembled) {
  start({"--fault-drip-ms", "1"});
  login();
  EXPECT_EQ(waitFor("Login("), "Login(2,null)");
}

TEST_F(ClientServerTest, BadVersionRepliesReachNoReceiver) {
  start({"--fault-bad-version"});
  // The rejection is visible only as printed text, so the output is captured before the login. The
  // wait below does not end the test on failure, so the capture is always closed.
  testing::internal::CaptureStdout();
  login();
  // Waits on noticed rather than calls(), because a rejected reply adds nothing to calls().
  waitUntil([this] { return !logic.noticed.empty(); }, "the bad-version reply");
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(logic.noticed, std::vector<int>{0});
  EXPECT_NE(printed.find("version byte 2"), std::string::npos) << printed;
  EXPECT_TRUE(calls().empty());
}

TEST_F(ClientServerTest, ResetConnectionsAskForAnotherLogin) {
  // The server accepts and resets at once. Depending on whether the reset beats the connect
  // check, the link counts as lost (log in again) or as refused (the error dialog).
  start({"--fault-refuse"});
  int logins = 0;
  // Counts reconnect requests: the first two log in again and the third does not, which ends the
  // cycle. The lambda refers to the local counter, so nothing may tick once the test body has
  // returned.
  logic.onReconnect = [&] {
    if (++logins < 3) login();
  };
  login();
  // Either outcome ends the wait, because which one occurs depends on timing.
  waitUntil(
      [&] {
        return logins >= 3 ||
               std::find(calls().begin(), calls().end(), "NetError()") != calls().end();
      },
      "a third reconnect or the error dialog");
  ASSERT_FALSE(calls().empty());
  for (std::string const& call : calls())
    EXPECT_TRUE(call == "Reconnect()" || call == "NetError()") << call;
  EXPECT_EQ(net.ReceivedCount(), 0u);
}

TEST_F(ClientServerTest, ConnectionsClosedMidReplyReconnectAndLoseNoRequest) {
  // Each connection is closed after 20 bytes: the login reply never arrives whole.
  start({"--fault-close-after", "20"});
  int logins = 0;
  logic.onReconnect = [&] {
    if (++logins < 3) login();
  };
  login();
  // The third reconnect request sends no login, so the link stays down for the checks that follow.
  waitUntil([&] { return logins >= 3; }, "the third reconnect");
  EXPECT_EQ(logins, 3);
  net_test::keepTicking([this] { tick(); }, 0.3);
  // With a 15-byte reply header, 20 bytes leave room for at most 5 bytes of body, so no complete
  // login reply can be counted.
  EXPECT_EQ(net.ReceivedCount(), 0u);
  EXPECT_EQ(net.BufferedBytes(), 0u);  // the cut-off reply was not kept for the next link
  // A request made while the link is down waits in the delay queue instead of vanishing.
  ASSERT_NE(net.SocketStatus(), 2);
  send(2005, "");
  EXPECT_EQ(net.DelayedCount(), 1u);
  for (std::string const& call : calls()) EXPECT_FALSE(startsWith(call, "Login(")) << call;
}

}  // namespace
