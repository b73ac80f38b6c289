// Hostile peers against the server's real loop, one attack a test: the server keeps serving new
// players, bounds what it holds and still answers what it owes. The test turns the loop and
// sets its clock, so time-outs pass without waiting for them.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "game_server.h"
#include "server_test_support.h"
#include "socket_client.h"
#include "stepped_server.h"
#include "wire_frame.h"

namespace server {
namespace {

using testing::closedByPeer;
using testing::connectTo;
using testing::readable;
using testing::readBytes;
using testing::readFrame;
using testing::readWaitingFrames;
using testing::sendAll;
using testing::SteppedServer;

constexpr const char* kHostileAddress = "127.0.0.2";

int resultCode(const std::string& body) {
  const Json::Value v = testing::parseJson(body);
  return v.isObject() && v["res_code"].isInt() ? v["res_code"].asInt() : -1;
}

std::string bodyOf(const std::string& frame) {
  return frame.size() < kReplyHeaderSize ? std::string() : frame.substr(kReplyHeaderSize);
}

// The reply to one request on `fd`, the loop turned until it is whole.
std::string exchange(SteppedServer& server, int fd, const std::string& request) {
  sendAll(fd, request);
  std::string pending;
  std::string frame;
  server.turnUntil([&] {
    char buffer[65536];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
      pending.append(buffer, std::size_t(n));
    if (pending.size() < 4 || pending.size() < testing::frameLength(pending)) return false;
    frame = pending.substr(0, testing::frameLength(pending));
    return true;
  });
  return frame;
}

// Sends all of `bytes` without blocking, turning the loop while the socket is full.
void push(SteppedServer& server, int fd, const std::string& bytes) {
  std::size_t sent = 0;
  server.turnUntil([&] {
    const ssize_t n =
        send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) sent += std::size_t(n);
    return sent == bytes.size();
  });
}

std::size_t closedCount(const std::vector<int>& fds) {
  std::size_t n = 0;
  for (int fd : fds) n += closedByPeer(fd);
  return n;
}

TEST(HostilePeers, OneAddressCannotTakeEveryPlaceOnEitherPort) {
  ConnectionLimits limits;
  limits.maxGameConnections = 8;
  limits.maxHttpConnections = 8;
  limits.maxConnectionsPerAddress = 3;
  SteppedServer server(limits);
  std::vector<int> hostile;
  for (int i = 0; i < 12; ++i) {
    hostile.push_back(connectTo(server.loop().tcpPort(), 0, kHostileAddress));
    hostile.push_back(connectTo(server.loop().httpPort(), 0, kHostileAddress));
  }
  ASSERT_TRUE(server.turnUntil([&] { return closedCount(hostile) == 18; }))
      << closedCount(hostile) << " closed";
  EXPECT_EQ(server.connections(), 6u) << "three on each port";

  const int player = connectTo(server.loop().tcpPort());
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, testing::kSteppedLogin))), 2)
      << "the new player was refused";
  const int browser = connectTo(server.loop().httpPort());
  sendAll(browser, "GET /icon/1.png HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(server.turnUntil([&] { return closedByPeer(browser); }));
  EXPECT_EQ(readBytes(browser, 15), "HTTP/1.1 200 OK");
  for (int fd : hostile) close(fd);
  close(player);
  close(browser);
}

TEST(HostilePeers, AFullHttpPortLeavesTheGamePortOpen) {
  ConnectionLimits limits;
  limits.maxGameConnections = 4;
  limits.maxHttpConnections = 4;
  SteppedServer server(limits);
  std::vector<int> uploads;
  for (int i = 0; i < 6; ++i)
    uploads.push_back(connectTo(server.loop().httpPort(), 0, kHostileAddress));
  ASSERT_TRUE(server.turnUntil([&] { return closedCount(uploads) == 2; }));
  EXPECT_EQ(server.connections(), 4u);

  const int player = connectTo(server.loop().tcpPort());
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, testing::kSteppedLogin))), 2)
      << "the player was refused";
  for (int fd : uploads) close(fd);
  close(player);
}

// Silent connections fill the game port: a newcomer then closes one that has sent no whole
// request yet, of the address holding the most connections. Players with a session are never
// closed for it.
TEST(HostilePeers, SilentNewcomersMakeRoomForPlayers) {
  ConnectionLimits limits;
  limits.maxGameConnections = 4;
  SteppedServer server(limits);
  const int session = connectTo(server.loop().tcpPort());
  EXPECT_EQ(resultCode(bodyOf(exchange(server, session, testing::kSteppedLogin))), 2);
  std::vector<int> crowd;
  for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.3"}) {
    crowd.push_back(connectTo(server.loop().tcpPort(), 0, from));
    ASSERT_TRUE(server.turnUntil([&] { return server.connections() == crowd.size() + 1; }));
  }

  const int player = connectTo(server.loop().tcpPort());
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, testing::kSteppedLogin))), 2)
      << "the player was refused";
  ASSERT_TRUE(server.turnUntil([&] { return closedCount(crowd) == 1; }));
  EXPECT_TRUE(closedByPeer(crowd[0])) << "not the longest waiting of the address holding most";
  EXPECT_FALSE(closedByPeer(session));
  EXPECT_EQ(server.connections(), 4u);
  EXPECT_TRUE(
      server.diagnostics().saw("port is full: closing a connection that sent no whole request"));
  for (int fd : crowd) close(fd);
  close(session);
  close(player);
}

// Silent new connections, a peer that trickles a request one byte at a time and a silent HTTP
// connection all owe a request: each is closed once the time-out plus what its bytes earned at
// the minimum rate has passed. A player between requests is a session and stays.
TEST(HostilePeers, PeersThatOweARequestAreClosedByTheRequestTimeOut) {
  ConnectionLimits limits;
  limits.requestTimeoutMillis = 1000;
  limits.minReceiveRate = 100;  // each byte earns 10 ms
  SteppedServer server(limits);
  const int player = connectTo(server.loop().tcpPort());
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, testing::kSteppedLogin))), 2);
  std::vector<int> owing;
  for (int port : {server.loop().tcpPort(), server.loop().tcpPort(), server.loop().httpPort()}) {
    owing.push_back(connectTo(port, 0, kHostileAddress));
    ASSERT_TRUE(server.turnUntil([&] { return server.connections() == owing.size() + 1; }));
  }
  const int trickler = owing[1];
  for (std::size_t i = 0; i < 3; ++i) {
    sendAll(trickler, testing::kSteppedLogin.substr(i, 1));
    ASSERT_TRUE(server.turnUntil([&] { return server.report(2).unreadInput == i + 1; }));
    server.advance(300);
  }
  server.loop().runOnce(0);
  EXPECT_EQ(server.connections(), 4u) << "closed before the time-out";

  server.advance(1030 - 900);
  ASSERT_TRUE(server.turnUntil([&] {
    return server.connections() == 1 && closedCount(owing) == 3;
  })) << server.diagnostics().text();
  EXPECT_FALSE(closedByPeer(player));
  EXPECT_EQ(server.diagnostics().count("closing a slow"), 3) << server.diagnostics().text();
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, testing::kSteppedLogin))), 2)
      << "the player lost its session";
  for (int fd : owing) close(fd);
  close(player);
}

TEST(HostilePeers, ASessionThatSendsNothingIsClosedAfterTheSessionTimeOut) {
  ConnectionLimits limits;
  limits.sessionTimeoutMillis = 5000;
  SteppedServer server(limits);
  const int player = connectTo(server.loop().tcpPort());
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, testing::kSteppedLogin))), 2);
  server.advance(4999);
  server.loop().runOnce(0);
  EXPECT_EQ(server.connections(), 1u);
  server.advance(1);
  ASSERT_TRUE(server.turnUntil([&] { return server.connections() == 0 && closedByPeer(player); }));
  EXPECT_TRUE(
      server.diagnostics().saw("closing an idle game connection: a session that sends nothing"));
  close(player);
}

std::string uploadHead(std::size_t declared) {
  return "POST /puf HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
         std::to_string(declared) + "\r\n\r\n";
}

std::size_t heldHttpInput(const SteppedServer& server) {
  std::size_t held = 0;
  for (std::size_t i = 0; i < server.connections(); ++i) {
    if (!server.report(i).game) held += server.report(i).unreadInput;
  }
  return held;
}

// Uploads that declare a large body and stop one byte short: once their declared bodies fill the
// bound, the next is refused at once; a place freed is taken again.
TEST(HostilePeers, UnfinishedUploadsHoldNoMoreThanTheUploadBound) {
  constexpr std::size_t kDeclared = 400 * 1024;
  ConnectionLimits limits;
  limits.maxUploadBytes = 1024 * 1024;
  SteppedServer server(limits);
  const std::string almost = uploadHead(kDeclared) + std::string(kDeclared - 1, 'x');
  std::vector<int> uploads;
  for (int i = 0; i < 2; ++i) {
    uploads.push_back(connectTo(server.loop().httpPort(), 0, kHostileAddress));
    push(server, uploads.back(), almost);
  }
  ASSERT_TRUE(server.turnUntil([&] { return heldHttpInput(server) == 2 * almost.size(); }));

  const int third = connectTo(server.loop().httpPort(), 0, kHostileAddress);
  sendAll(third, uploadHead(kDeclared));
  ASSERT_TRUE(server.turnUntil([&] { return closedByPeer(third); }));
  EXPECT_EQ(readBytes(third, 12), "HTTP/1.1 503");
  EXPECT_LE(heldHttpInput(server), limits.maxUploadBytes + 2 * 1024);

  close(uploads[0]);
  ASSERT_TRUE(server.turnUntil([&] { return server.connections() == 1; }));
  uploads[0] = connectTo(server.loop().httpPort(), 0, kHostileAddress);
  push(server, uploads[0], almost);
  ASSERT_TRUE(server.turnUntil([&] { return heldHttpInput(server) == 2 * almost.size(); }))
      << "the freed place was not taken again";
  EXPECT_FALSE(readable(uploads[0]));
  for (int fd : uploads) close(fd);
  close(third);
}

// A request the game sends in a few hundred bytes, sent with a body of kilobytes, is refused
// before the parser sees it; the same request at its real size is answered.
TEST(HostilePeers, ABodyAboveItsCommandsLimitIsRefusedUnread) {
  SteppedServer server(ConnectionLimits{});
  const int player = connectTo(server.loop().tcpPort());
  ASSERT_EQ(resultCode(bodyOf(exchange(
                server, player, encodeRequest(1003, R"({"UDID":"udid-1","nickname":"Lumi"})")))),
            0);
  const std::string padded = R"({"UDID":"udid-1")" + std::string(32000, ' ') + "}";
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, encodeRequest(1001, padded)))), 1);
  EXPECT_TRUE(server.diagnostics().saw("command 1001: body of " + std::to_string(padded.size()) +
                                       " bytes is above its limit of 512"))
      << server.diagnostics().text();
  EXPECT_EQ(resultCode(bodyOf(exchange(server, player, testing::kSteppedLogin))), 0);
  close(player);
}

// The turn's budget counts what requests cost, not how many they are: large ones get fewer
// answers per turn than small ones, and all are answered in the end.
TEST(HostilePeers, CostlyRequestsGetFewerAnswersPerTurn) {
  ConnectionLimits limits;
  limits.turnCost = 4096;
  SteppedServer server(limits);
  const int costly = connectTo(server.loop().tcpPort());
  const int cheap = connectTo(server.loop().tcpPort());
  const std::string heavy =
      encodeRequest(1001, R"({"UDID":")" + std::string(480, 'u') + R"("})");  // 1,024 + 503
  std::string heavyRun, cheapRun;
  for (int i = 0; i < 30; ++i) {
    heavyRun += heavy;
    cheapRun += encodeRequest(2005, "");  // 1,024 + 13
  }
  sendAll(costly, heavyRun);
  sendAll(cheap, cheapRun);
  int heavyAnswers = 0, cheapAnswers = 0, mostHeavy = 0, mostCheap = 0;
  std::string heavyPending, cheapPending;
  ASSERT_TRUE(server.turnUntil([&] {
    const int h = readWaitingFrames(costly, heavyPending);
    const int c = readWaitingFrames(cheap, cheapPending);
    mostHeavy = std::max(mostHeavy, h);
    mostCheap = std::max(mostCheap, c);
    heavyAnswers += h;
    cheapAnswers += c;
    return heavyAnswers == 30 && cheapAnswers == 30;
  })) << heavyAnswers
      << " and " << cheapAnswers << " answered";
  EXPECT_LE(mostHeavy, 3) << "answered in one turn";
  EXPECT_LE(mostCheap, 4) << "answered in one turn";
  close(costly);
  close(cheap);
}

TEST(HostilePeers, APeerThatShutsItsSideStillGetsEveryReply) {
  SteppedServer server(ConnectionLimits{});
  const int fd = connectTo(server.loop().tcpPort());
  std::string requests;
  for (int i = 0; i < 40; ++i) requests += encodeRequest(2005, "");
  sendAll(fd, requests);
  ASSERT_EQ(shutdown(fd, SHUT_WR), 0);
  int replies = 0;
  std::string pending;
  ASSERT_TRUE(server.turnUntil([&] {
    replies += readWaitingFrames(fd, pending);
    return replies == 40 || closedByPeer(fd);
  }));
  ASSERT_TRUE(server.turnUntil([&] { return server.connections() == 0; }));
  replies += readWaitingFrames(fd, pending);
  EXPECT_EQ(replies, 40);
  EXPECT_TRUE(pending.empty());
  close(fd);
}

// The two lists' replies are compressed, their refusals too; a number outside JSON's grammar is
// a bad request, not a zero.
TEST(HostilePeers, RefusalsOfTheCompressedListsAreCompressed) {
  SteppedServer server(ConnectionLimits{});
  const int fd = connectTo(server.loop().tcpPort());
  for (const char* body : {"nonsense", R"({"start_index":-})", R"({"start_index":01})"}) {
    for (int command : {1010, 2012}) {
      const std::string frame = exchange(server, fd, encodeRequest(command, body));
      EXPECT_EQ(resultCode(testing::inflate(bodyOf(frame))), 1) << command << " " << body;
    }
  }
  close(fd);
}

TEST(HostilePeers, NicknamesMustBeStrictUtf8) {
  SteppedServer server(ConnectionLimits{});
  const int fd = connectTo(server.loop().tcpPort());
  struct Case {
    const char* name;
    std::string nickname;  // as JSON text, escapes allowed
    int code;
  };
  const Case cases[] = {
      {"overlong 'A'",
       "\xC1\x81"
       "bcd",
       1},
      {"overlong slash, three bytes",
       "\xE0\x80\xAF"
       "bcd",
       1},
      {"truncated at the end", "abcd\xE4\xB8", 1},
      {"CESU-8 surrogate pair",
       "\xED\xA0\xBD\xED\xB8\x80"
       "ab",
       1},
      {"lone surrogate escape", "\\udc00abcd", 1},
      {"past U+10FFFF",
       "\xF4\x90\x80\x80"
       "ab",
       1},
      {"Chinese", "\xE5\xB0\x8F\xE6\x98\x8E\xE5\x90\x8C", 0},
      {"escaped pair U+1F600", "\\ud83d\\ude00abc", 0},
  };
  int device = 0;
  for (const Case& c : cases) {
    const std::string body = R"({"UDID":"device-)" + std::to_string(++device) +
                             R"(","nickname":")" + c.nickname + R"("})";
    EXPECT_EQ(resultCode(bodyOf(exchange(server, fd, encodeRequest(1003, body)))), c.code)
        << c.name;
  }
  close(fd);
}

TEST(HostilePeers, RefusedConnectionsWriteALineASecond) {
  ConnectionLimits limits;
  limits.maxGameConnections = 1;
  SteppedServer server(limits);
  // A player with a session holds the one place, so no newcomer can take it.
  const int kept = connectTo(server.loop().tcpPort());
  EXPECT_EQ(resultCode(bodyOf(exchange(server, kept, testing::kSteppedLogin))), 2);
  std::vector<int> refused;
  for (int i = 0; i < 30; ++i) refused.push_back(connectTo(server.loop().tcpPort()));
  ASSERT_TRUE(server.turnUntil([&] { return closedCount(refused) == refused.size(); }));
  EXPECT_EQ(server.diagnostics().count("refusing a connection"), 1) << server.diagnostics().text();

  server.advance(1000);
  refused.push_back(connectTo(server.loop().tcpPort()));
  ASSERT_TRUE(server.turnUntil([&] { return closedByPeer(refused.back()); }));
  EXPECT_EQ(server.diagnostics().count("refusing a connection"), 2);
  EXPECT_TRUE(server.diagnostics().saw("(and 29 more unwritten since the last line)"))
      << server.diagnostics().text();
  for (int fd : refused) close(fd);
  close(kept);
}

// Headers past the cap are refused even when their end arrives in the same read as the rest.
TEST(HostilePeers, OversizedHeadersInOneWriteAreRefused) {
  SteppedServer server(ConnectionLimits{});
  std::string manyLines;
  for (int i = 0; i < 3000; ++i) manyLines += "a:b\r\n";
  for (const std::string& headers : {"X-Pad: " + std::string(17 * 1024, 'p') + "\r\n", manyLines}) {
    const int fd = connectTo(server.loop().httpPort());
    push(server, fd, "GET /icon/1.png HTTP/1.1\r\n" + headers + "\r\n");
    ASSERT_TRUE(server.turnUntil([&] { return closedByPeer(fd); }));
    EXPECT_EQ(readBytes(fd, 12), "HTTP/1.1 431") << headers.size() << " bytes of headers";
    close(fd);
  }
}

}  // namespace
}  // namespace server
