/*
 * Checks what a store purchase sends to the server. The first three cases run offline and count
 * the messages added to the queue, which shows whether something was sent but not what. The last
 * one connects to a loopback listener and reads the announcement's text from the socket.
 */
#include "logic/purchase_requests.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "data/mutable_data.h"
#include "logic/diagnostic_capture.h"
#include "logic/offline_game.h"
#include "net/loopback_peer.h"
#include "net/net_settings.h"
#include "net/socket_base.h"

namespace {

TEST_F(OfflineGameTest, AnnouncesOffersOfTheTableAndClampsPastItsEnd) {
  ASSERT_EQ(data_->GetIapItemInfos().size(), 6u);
  const size_t before = net_.DelayedCount();
  GC_SendBuyIapAction(2, 1);
  nativePayTypeCallBack(0, 9);  // past the table: the last offer
  EXPECT_EQ(net_.DelayedCount(), before + 2);
}

TEST_F(OfflineGameTest, ANegativeOfferSendsNothing) {
  DiagnosticCapture diagnostics;
  const size_t before = net_.DelayedCount();
  GC_SendBuyIapAction(-1, 1);
  EXPECT_EQ(net_.DelayedCount(), before);
  EXPECT_EQ(diagnostics.lines().size(), 1u);
  EXPECT_TRUE(diagnostics.saw("offer -1"));
}

// The six offers have indexes 0 to 5. Unlike an announcement, a report for index 6 is refused and
// not moved to the last offer.
TEST_F(OfflineGameTest, AConfirmedPurchaseIsReportedOnlyForAnOfferOfTheTable) {
  const size_t before = net_.DelayedCount();
  std::string text;
  {
    DiagnosticCapture diagnostics;
    logic_->SimpleIAPCheckBuyScuess(6, 1, 0, text);
    logic_->SimpleIAPCheckBuyScuess(-1, 1, 0, text);
    EXPECT_EQ(diagnostics.lines().size(), 2u);
  }
  EXPECT_EQ(net_.DelayedCount(), before);
  logic_->SimpleIAPCheckBuyScuess(5, 1, 0, text);
  EXPECT_EQ(net_.DelayedCount(), before + 1);
}

// With a peer that takes the connection, the announcement for an index past the table names
// the last offer.
TEST_F(OfflineGameTest, AnIndexPastTheTableAnnouncesTheLastOffersId) {
  net_test::LoopbackListener server;
  sharedNetServerSettings().port = server.port();
  // A loopback connect is instant; a busy machine must not turn it into a time-out.
  sharedNetServerSettings().connectTimeoutSeconds = static_cast<float>(net_test::kSafetyNetSeconds);
  int accepted = -1;
  // The accept waits on its own thread because this one has to run the network loop for the
  // connection to come up.
  std::thread acceptor([&] { accepted = server.acceptOne(); });
  ZVMutableData login;
  login.AppenString("{}\n");
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(1001, &login);
  const ::testing::AssertionResult connected = net_test::waitUntil(
      [&] { net_.NetMgrLoop(0.025f); },
      [&] { return net_.SocketStatus() == ZVSocketN::kSocketConnected; }, "the connection");
  // Joined before an assertion can return, as destroying a joinable std::thread ends the program;
  // accepted may be read only after this.
  acceptor.join();
  // Put back before the assertions, so a failed connection does not leave this port to later
  // tests.
  sharedNetServerSettings() = NetServerSettings{};
  ASSERT_TRUE(connected);
  ASSERT_GE(accepted, 0);

  GC_SendBuyIapAction(9, 0);
  // The comma closes the number, so an id of 1 would not match 12.
  const std::string expected =
      "\"id\":" + std::to_string(data_->GetIapItemInfos()[5]->offerId) + ",";
  std::string received;
  EXPECT_TRUE(net_test::waitUntil(
      [&] {
        pollfd ready{accepted, POLLIN, 0};
        char chunk[4096];
        // Takes what has arrived, waiting at most 1 ms for more, and adds it up over the passes,
        // since TCP may split a message.
        while (poll(&ready, 1, 0) > 0) {
          const ssize_t got = recv(accepted, chunk, sizeof chunk, 0);
          if (got <= 0) break;
          received.append(chunk, static_cast<size_t>(got));
        }
      },
      [&] { return received.find("\"pay_type\"") != std::string::npos; }, "the purchase report"));
  close(accepted);
  EXPECT_NE(received.find(expected), std::string::npos) << received;
  EXPECT_NE(received.find("\"pay_type\":0"), std::string::npos) << received;
}

}  // namespace
