// The loop's caps and time-outs, with the test turning the loop itself round by round and
// setting its clock, so nothing depends on how fast the machine is.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "diagnostic_capture.h"
#include "game_server.h"
#include "socket_client.h"
#include "sqlite_storage.h"
#include "stepped_server.h"

namespace server {
namespace {

using testing::closedByPeer;
using testing::connectTo;
using testing::readable;
using testing::readFrame;
using testing::sendAll;

using testing::SteppedServer;
const std::string kLogin = testing::kSteppedLogin;

// Writes as much of an endless run of `frame` as the socket takes now; false once it takes none.
bool floodOnce(int fd, const std::string& frame) {
  static std::string chunk;
  chunk.clear();
  while (chunk.size() < 64 * 1024) chunk += frame;
  return send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0;
}

TEST(ServerLimits, PeerWhoseRepliesPileUpIsNoLongerReadUntilItReads) {
  ConnectionLimits limits;
  limits.pauseOutput = 8 * 1024;
  SteppedServer server(limits);
  const int flooder = connectTo(server.loop().tcpPort(), 4096);
  const std::string shopList = encodeRequest(2005, "");
  ASSERT_TRUE(server.turnUntil([&] {
    floodOnce(flooder, shopList);
    // Not read any more, and all whole requests answered: at most part of one is left.
    return server.connections() == 1 && !server.report(0).reading &&
           server.report(0).unreadInput < kRequestHeaderSize;
  })) << "the server never stopped reading the flooder";

  // Held back: more rounds take nothing more from it and hold a bounded amount.
  const std::size_t held = server.report(0).unsentOutput;
  const std::size_t unread = server.report(0).unreadInput;
  EXPECT_GE(held, limits.pauseOutput);
  EXPECT_LE(held, limits.maxUnsentOutput);
  for (int round = 0; round < 50; ++round) {
    floodOnce(flooder, shopList);
    server.loop().runOnce(0);
  }
  // Nothing more is read, so no reply is added; the kernel may still take some of those held
  // (its send buffer grows while the window trickles open).
  EXPECT_LE(server.report(0).unsentOutput, held);
  EXPECT_EQ(server.report(0).unreadInput, unread);
  EXPECT_FALSE(closedByPeer(flooder));

  // Once it reads its replies the server reads it again.
  char sink[65536];
  ASSERT_TRUE(server.turnUntil([&] {
    while (recv(flooder, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    return server.report(0).reading;
  })) << "reading never resumed";
  close(flooder);
}

TEST(ServerLimits, PeerWhoseRepliesPassTheHardCapIsClosed) {
  ConnectionLimits limits;
  limits.pauseOutput = 8 * 1024;
  limits.maxUnsentOutput = 32 * 1024;
  SteppedServer server(limits);
  const int flooder = connectTo(server.loop().tcpPort(), 4096);
  // The compressed app list is many times the size of the request for it.
  const std::string apps = encodeRequest(1010, R"({"start_index":0})");
  ASSERT_TRUE(server.turnUntil([&] {
    floodOnce(flooder, apps);
    return server.connections() == 0 && server.diagnostics().saw("does not read its replies");
  })) << "the flooder was not closed";
  const int player = connectTo(server.loop().tcpPort());
  EXPECT_TRUE(server.answersLogin(player)) << "no answer to the next player";
  close(flooder);
  close(player);
}

TEST(ServerLimits, IdleTimeOutClosesHalfExchangesButKeepsQuietPlayers) {
  ConnectionLimits limits;
  limits.idleTimeoutMillis = 1000;
  limits.sessionTimeoutMillis = 10'000;
  SteppedServer server(limits);
  const int halfFrame = connectTo(server.loop().tcpPort());
  const int quiet = connectTo(server.loop().tcpPort());
  const int halfHttp = connectTo(server.loop().httpPort());
  sendAll(halfFrame, kLogin.substr(0, 9));
  sendAll(quiet, kLogin);
  sendAll(halfHttp, "POST /puf HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc");
  ASSERT_TRUE(server.turnUntil([&] {
    return server.connections() == 3 && readable(quiet) && server.report(0).unreadInput == 9 &&
           server.report(2).unreadInput > 0;
  }));
  EXPECT_GE(readFrame(quiet).size(), kReplyHeaderSize);

  server.advance(999);
  server.loop().runOnce(0);
  EXPECT_EQ(server.connections(), 3u) << "closed before the time-out";
  server.advance(1);
  ASSERT_TRUE(server.turnUntil([&] {
    return server.connections() == 1 && closedByPeer(halfFrame) && closedByPeer(halfHttp);
  }));
  EXPECT_FALSE(closedByPeer(quiet));
  EXPECT_EQ(server.diagnostics().count("closing an idle"), 2);

  // Still within its session time-out, counted from its last reply.
  server.advance(8'000);
  EXPECT_TRUE(server.answersLogin(quiet)) << "the quiet player lost its connection";
  EXPECT_GE(readFrame(quiet).size(), kReplyHeaderSize);
  for (int fd : {halfFrame, quiet, halfHttp}) close(fd);
}

TEST(ServerLimits, ConnectionsPastTheCapAreClosedAtOnce) {
  ConnectionLimits limits;
  limits.maxGameConnections = 2;
  SteppedServer server(limits);
  // Two players with sessions: no newcomer among them can be closed to make room.
  const int first = connectTo(server.loop().tcpPort());
  EXPECT_TRUE(server.answersLogin(first)) << "no answer within the cap";
  const int second = connectTo(server.loop().tcpPort());
  EXPECT_TRUE(server.answersLogin(second)) << "no answer within the cap";
  const int third = connectTo(server.loop().tcpPort());
  ASSERT_TRUE(server.turnUntil([&] { return closedByPeer(third); }))
      << "the third connection stayed open";
  EXPECT_EQ(server.connections(), 2u);
  EXPECT_TRUE(server.diagnostics().saw("refusing a connection"));

  close(first);
  ASSERT_TRUE(server.turnUntil([&] { return server.connections() == 1; }));
  const int fourth = connectTo(server.loop().tcpPort());
  EXPECT_TRUE(server.answersLogin(fourth)) << "no answer once a place was free";
  EXPECT_FALSE(closedByPeer(fourth));
  for (int fd : {second, third, fourth}) close(fd);
}

// Highest descriptor open in this process.
int highestOpenDescriptor() {
  int highest = 2;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(dir))
      highest = std::max(highest, std::atoi(entry->d_name));
    closedir(dir);
  }
  return highest;
}

TEST(ServerLimits, AtTheDescriptorLimitConnectionsAreRefusedWithoutSpinning) {
  SteppedServer server(ConnectionLimits{});
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = rlim_t(highestOpenDescriptor() + 16);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> fillers;
  for (int fd; (fd = dup(STDIN_FILENO)) >= 0;) fillers.push_back(fd);
  ASSERT_FALSE(fillers.empty());
  close(fillers.back());
  fillers.pop_back();
  const int client = connectTo(server.loop().tcpPort());  // takes the one free descriptor
  ASSERT_GE(client, 0);

  const bool refused = server.turnUntil([&] { return closedByPeer(client); });
  const int readyAfterwards = server.loop().runOnce(0);
  for (int fd : fillers) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_TRUE(refused) << "the connection was neither served nor refused";
  EXPECT_EQ(readyAfterwards, 0) << "the listener still wakes the loop: it would spin";
  EXPECT_EQ(server.diagnostics().count("refusing a connection: no file descriptor is left"), 1)
      << server.diagnostics().text();
  const int player = connectTo(server.loop().tcpPort());
  EXPECT_TRUE(server.answersLogin(player))
      << "no answer once descriptors were free; " << server.connections() << " open; "
      << server.diagnostics().text();
  close(client);
  close(player);
}

}  // namespace
}  // namespace server
