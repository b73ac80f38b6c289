// Connection statuses of the socket layer against real loopback peers.
#include "net/socket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/acceptor.h"
#include "net/loopback_peer.h"
#include "net/recording_socket_delegate.h"
#include "net/socket_connect.h"
#include "net/socket_mgr.h"

namespace {

using net_test::LoopbackListener;
using net_test::RecordingSocketDelegate;
using net_test::waitUntil;

// Connect time-out, seconds, for peers that answer: a loopback connect is instant, and a busy
// machine must not turn it into a time-out.
constexpr float kConnectLimit = static_cast<float>(net_test::kSafetyNetSeconds);

// Gives each test a fresh connection and recorder. The delegate is declared first, so it is built
// before the connection that points to it and destroyed after it.
class SocketStatusTest : public ::testing::Test {
 protected:
  // The step is a fixed 0.025 and not measured time, however long the loop around it takes.
  void tick() { connection.UpdateSocket(0.025f); }
  ::testing::AssertionResult waitFor(std::function<bool()> const& done, std::string const& what) {
    return waitUntil([this] { tick(); }, done, what);
  }
  // Keeps ticking a while to show that nothing further arrives.
  void settle() {
    // Tests that expect exactly one ending call this after the first one has arrived; otherwise a
    // second ending a few ticks later would go unseen.
    net_test::keepTicking([this] { tick(); }, 0.3);
  }

  RecordingSocketDelegate delegate;
  ZVSocketConnect connection{&delegate};
};

TEST_F(SocketStatusTest, ClosedPortEndsWithExactlyOneEnding) {
  connection.ConnectSocket("127.0.0.1", net_test::closedPort(), kConnectLimit);
  ASSERT_TRUE(waitFor([this] { return delegate.endings() > 0; }, "the connection's ending"));
  settle();
  // endings() counts both "failed" and statuses above 2, so either form of refusal passes, but
  // "failed" followed by "status:6" would count 2 and fail.
  EXPECT_EQ(delegate.endings(), 1);
  EXPECT_FALSE(delegate.saw("status:2"));
  EXPECT_EQ(connection.GetSocketStatus(), 0);
}

TEST_F(SocketStatusTest, UnknownHostFailsAtOnce) {
  // The .invalid domain is reserved and never resolves. No tick runs before the check, so the
  // failure has to be reported from inside ConnectSocket.
  connection.ConnectSocket("no-such-host.invalid", 9102, 1.0f);
  EXPECT_EQ(delegate.log, std::vector<std::string>{"failed"});
  EXPECT_EQ(connection.GetSocketStatus(), 0);
}

TEST_F(SocketStatusTest, PeerThatNeverAcceptsTimesOut) {
  // A full accept queue makes the kernel drop further handshakes: the connect hangs.
  LoopbackListener silent(0);
  // The fillers stay open until the test ends, so they keep occupying the queue while the
  // connection under test waits.
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) fillers.push_back(net_test::connectWithoutWaiting(silent.port()));
  // This test needs the limit to run out, so it uses 0.3 instead of the generous kConnectLimit.
  connection.ConnectSocket("127.0.0.1", silent.port(), 0.3f);
  EXPECT_EQ(connection.GetSocketStatus(), 1);
  ASSERT_TRUE(waitFor([this] { return delegate.endings() > 0; }, "the connection's ending"));
  settle();
  // Comparing the whole log also rules out a "failed" entry or a connected status next to the
  // time-out.
  EXPECT_EQ(delegate.log, std::vector<std::string>{"status:6"});
  for (int descriptor : fillers) close(descriptor);
}

TEST_F(SocketStatusTest, AnIpv6PeerIsConnectedToByItsAddress) {
  const int listener = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  // The zeroed port makes the kernel choose a free one, which getsockname reads back below.
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_loopback;
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);

  connection.ConnectSocket("::1", ntohs(address.sin6_port), kConnectLimit);
  // accept blocks this thread and no tick has run yet, so ConnectSocket itself must have started
  // the handshake. The ticks that follow only have to report it.
  const int accepted = accept(listener, nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  ASSERT_TRUE(waitFor([this] { return delegate.saw("status:2"); }, "the connected status"));
  net_test::sendAll(accepted, "over six");
  ASSERT_TRUE(waitFor([this] { return delegate.received() == "over six"; }, "the peer's bytes"));
  close(accepted);
  close(listener);
}

TEST_F(SocketStatusTest, DataJustBeforeCloseArrivesBeforeTheEndStatus) {
  LoopbackListener peer;
  connection.ConnectSocket("127.0.0.1", peer.port(), kConnectLimit);
  int accepted = peer.acceptOne();
  ASSERT_GE(accepted, 0);
  ASSERT_TRUE(waitFor([this] { return delegate.saw("status:2"); }, "the connected status"));
  net_test::sendAll(accepted, "last words");
  // Closing right after sending can make the bytes and the end of the stream visible to the same
  // tick, where the bytes must still be delivered first.
  close(accepted);
  ASSERT_TRUE(waitFor([this] { return delegate.endings() > 0; }, "the connection's ending"));
  settle();
  ASSERT_EQ(delegate.endings(), 1);
  EXPECT_EQ(delegate.received(), "last words");
  // With one ending in total and this entry last, no data can have been logged after the end.
  EXPECT_EQ(delegate.log.back(), "status:4");
}

TEST_F(SocketStatusTest, StopConnectGivesClosedLocallyOnce) {
  LoopbackListener peer;
  connection.ConnectSocket("127.0.0.1", peer.port(), kConnectLimit);
  int accepted = peer.acceptOne();
  ASSERT_TRUE(waitFor([this] { return delegate.saw("status:2"); }, "the connected status"));
  connection.StopConnect();
  // Checked before any further tick: the status must be 0 as soon as StopConnect returns.
  EXPECT_EQ(connection.GetSocketStatus(), 0);
  settle();
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"status:2", "status:5"}));
  close(accepted);
}

TEST_F(SocketStatusTest, ConnectWhileConnectingOrConnectedChangesNothing) {
  LoopbackListener peer;
  connection.ConnectSocket("127.0.0.1", peer.port(), kConnectLimit);
  // The second target is a closed port on purpose. Had this call replaced the pending attempt, the
  // listener's link would be given up and an ending would show in the log.
  connection.ConnectSocket("127.0.0.1", net_test::closedPort(), kConnectLimit);
  int accepted = peer.acceptOne();
  ASSERT_TRUE(waitFor([this] { return delegate.saw("status:2"); }, "the connected status"));
  connection.ConnectSocket("127.0.0.1", net_test::closedPort(), kConnectLimit);
  settle();
  EXPECT_EQ(connection.GetSocketStatus(), 2);
  EXPECT_EQ(delegate.endings(), 0);

  // The peer reads the bytes from the socket accepted for the first call, which proves that the
  // original link still carries data.
  ASSERT_TRUE(connection.SendMessageInfo("ping", 4));
  char buffer[8] = {};
  EXPECT_EQ(recv(accepted, buffer, sizeof buffer, 0), 4);
  EXPECT_EQ(std::string(buffer, 4), "ping");
  close(accepted);
}

TEST_F(SocketStatusTest, LargeReplyArrivesWholeOverManyReads) {
  LoopbackListener peer;
  connection.ConnectSocket("127.0.0.1", peer.port(), kConnectLimit);
  int accepted = peer.acceptOne();
  ASSERT_TRUE(waitFor([this] { return delegate.saw("status:2"); }, "the connected status"));
  std::string payload;
  for (int i = 0; i < 20000; ++i) payload += static_cast<char>('a' + i % 26);
  net_test::sendAll(accepted, payload);
  // Waiting for at least the full size lets surplus bytes through to the comparison below, which
  // then fails on them.
  ASSERT_TRUE(
      waitFor([&] { return delegate.received().size() >= payload.size(); }, "the whole reply"));
  EXPECT_EQ(delegate.received(), payload);
  close(accepted);
}

// Each letter fills seven bytes: offsets 0 to 6 are 'a', 7 to 13 are 'b', and the pattern starts
// over at offset 182. A shifted or swapped piece therefore shows, unless it moved by a multiple of
// 182.
std::string patternOf(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i / 7) % 26);
  return bytes;
}

TEST_F(SocketStatusTest, HeldBytesWaitInACappedBufferAndThenArriveInBoundedSteps) {
  using ZVSocketN::ZVSocket;
  LoopbackListener peer;
  // Set before connecting, so no byte can reach the delegate before the limit applies.
  connection.SetDeliveryLimit(0);
  connection.ConnectSocket("127.0.0.1", peer.port(), kConnectLimit);
  int accepted = peer.acceptOne();
  ASSERT_GE(accepted, 0);
  // The connected status is not held behind bytes.
  ASSERT_TRUE(waitFor([this] { return delegate.saw("status:2"); }, "the connected status"));
  // Four times the cap, so the buffer must fill up long before the payload ends. It is sent in the
  // background because this thread has to keep ticking.
  const std::string payload = patternOf(4 * ZVSocket::kReceiveBufferCap);
  net_test::BackgroundSender sender(accepted, payload);

  ASSERT_TRUE(waitFor([this] { return connection.PendingBytes() >= ZVSocket::kReceiveBufferCap; },
                      "a full receive buffer"))
      << connection.PendingBytes() << " bytes held";
  settle();
  // The margin of one scratch buffer allows for a read that began just below the cap.
  EXPECT_LE(connection.PendingBytes(), ZVSocket::kReceiveBufferCap + ZVSocket::kReceiveScratchSize);
  EXPECT_EQ(delegate.received(), "");

  connection.SetDeliveryLimit(ZVSocket::kDefaultDeliveryLimit);
  ASSERT_TRUE(
      waitFor([&] { return delegate.received().size() >= payload.size(); }, "the whole payload"))
      << "only " << delegate.received().size() << " of " << payload.size() << " bytes arrived";
  // A plain comparison inside EXPECT_TRUE keeps a failure from printing both long strings.
  EXPECT_TRUE(delegate.received() == payload) << "the bytes arrived out of order";
  size_t largest = 0;
  // Subtracting 5 removes the "data:" prefix. The "status:2" entry is measured too, but it only
  // counts as 3 and cannot raise the maximum noticeably.
  for (std::string const& entry : delegate.log) largest = std::max(largest, entry.size() - 5);
  EXPECT_LE(largest, ZVSocket::kDefaultDeliveryLimit);
}

TEST(SocketSendTest, SendWithoutConnectionFails) {
  RecordingSocketDelegate delegate;
  ZVSocketConnect connection(&delegate);
  EXPECT_FALSE(connection.SendMessageInfo("x", 1));
  EXPECT_EQ(connection.GetSocketStatus(), 0);
}

class AcceptRecorder : public ZVSocketN::ZVAcceptorDelegate {
 public:
  void ZVAcceptorGetSocket(ZVSocketN::ZVAcceptor*, ZVSocketN::ZVSocket* socket) override {
    // The recorder takes its own reference, so the pointer stays usable after the callback. The
    // test has to give it back with ReleaseSocket.
    socket->RetainSocket();
    accepted = socket;
  }
  ZVSocketN::ZVSocket* accepted = nullptr;
};

TEST(AcceptorTest, AcceptedConnectionTalksBothWays) {
  // The delegates outlive the manager: its sockets report their closing when it goes.
  AcceptRecorder recorder;
  RecordingSocketDelegate serverSide;
  ZVSocketN::ZVSocketMgr manager;
  auto* acceptor = new ZVSocketN::ZVAcceptor(&manager, &recorder);
  ASSERT_TRUE(acceptor->InitWithListenPort(0));
  auto* held = new ZVSocketN::ZVSocket(&manager, &serverSide);
  ASSERT_TRUE(acceptor->StartAcceptOnce(held));
  // The test drops its own reference once the acceptor has been given the socket, and from then on
  // reaches it only through the recorder.
  held->ReleaseSocket();

  RecordingSocketDelegate clientSide;
  ZVSocketConnect client(&clientSide);
  client.ConnectSocket("127.0.0.1", static_cast<unsigned short>(acceptor->GetListenPort()),
                       kConnectLimit);
  // Both ends live on this thread, so each round must drive the manager and the client, or one
  // side would stop making progress.
  auto tick = [&] {
    manager.DealSocketInfoOnce();
    client.UpdateSocket(0.025f);
  };
  ASSERT_TRUE(waitUntil(
      tick, [&] { return recorder.accepted && clientSide.saw("status:2"); },
      "the accepted socket and the client's connected status"));
  EXPECT_EQ(recorder.accepted->GetSocketType(), 2);
  EXPECT_STREQ(recorder.accepted->GetOtherIp(), "127.0.0.1");

  ASSERT_TRUE(client.SendMessageInfo("hello", 5));
  ASSERT_TRUE(recorder.accepted->SendMessageInfo("world", 5));
  ASSERT_TRUE(waitUntil(
      tick, [&] { return serverSide.received() == "hello" && clientSide.received() == "world"; },
      "\"hello\" at the server side and \"world\" at the client"));
  // Balances the RetainSocket call in AcceptRecorder.
  recorder.accepted->ReleaseSocket();
  manager.RemoveAcceptor(acceptor, true);
  acceptor->ReleaseSocket();
}

}  // namespace
