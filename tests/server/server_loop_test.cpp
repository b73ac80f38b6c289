/*
 * Runs the real server loop on a second thread over an in-memory database and talks to it through
 * loopback sockets, so framing, isolation between peers, injected faults and HTTP are checked end
 * to end. A test builds a server, connects, writes raw bytes and waits for a reply or a closed
 * connection. Every server starts with an empty database, so a login answers 2 until its device
 * has been registered on that same server, and 0 afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "diagnostic_capture.h"
#include "game_server.h"
#include "server_test_support.h"
#include "socket_client.h"
#include "sqlite_storage.h"
#include "wire_frame.h"

namespace server {
namespace {

using testing::closedByPeer;
using testing::connectTo;
using testing::readBytes;
using testing::readFrame;
using testing::sendAll;

// Starts from the default modes, so a test names just the fault it wants. The parameter is a plain
// function pointer, which takes only lambdas that capture nothing.
FaultModes faults(void (*set)(FaultModes&)) {
  FaultModes f;
  set(f);
  return f;
}

// Runs a server on free loopback ports for the length of a test.
class RunningServer {
 public:
  explicit RunningServer(FaultModes faults = {}) : storage_(SqliteStorage::open(":memory:")) {
    ServerOptions options;
    // Port 0 lets the system pick a free port; tests read the real one back through port() and
    // httpPort().
    options.port = 0;
    options.httpPort = 0;
    options.faults = faults;
    server_ = GameServer::start(options, *storage_, RulesSettings{});
    // The thread exists only when the start succeeded, which is the same condition the destructor
    // tests before it stops and joins.
    if (server_) thread_ = std::thread([this] { server_->run(); });
  }
  // run() has to be told to stop before the join, or the join would wait forever; destroying a
  // thread still joinable would end the process.
  ~RunningServer() {
    if (!server_) return;
    server_->stop();
    thread_.join();
  }
  // Valid only after a successful start, since server_ is null otherwise.
  int port() const { return server_->tcpPort(); }
  int httpPort() const { return server_->httpPort(); }
  bool started() const { return server_ != nullptr; }
  const testing::DiagnosticCapture& diagnostics() const { return diagnostics_; }

 private:
  // Members are destroyed in reverse order: the server goes before the storage it was started on,
  // and the capture outlives both.
  testing::DiagnosticCapture diagnostics_;
  std::unique_ptr<SqliteStorage> storage_;
  std::unique_ptr<GameServer> server_;
  std::thread thread_;
};

const std::string kLogin =
    encodeRequest(1001, R"({"UDID":"udid-1","package":"com.quentorfall.Lumerath"})");

TEST(ServerLoop, AnswersFramedRequestsInOrder) {
  RunningServer server;
  ASSERT_TRUE(server.started());
  const int fd = connectTo(server.port());
  ASSERT_GE(fd, 0);
  // Two requests in one write, the second split from the first mid-header.
  const std::string shop = encodeRequest(2005, "");
  // The first six bytes of the second request arrive behind the login, so the server must keep
  // them until the rest comes.
  sendAll(fd, kLogin + shop.substr(0, 6));
  sendAll(fd, shop.substr(6));
  const std::string login = readFrame(fd);
  ASSERT_GE(login.size(), kReplyHeaderSize);
  EXPECT_EQ(login[4], 1);
  // The command is sent high byte first. The casts matter where char is signed: 1001 is 3 * 256 +
  // 233, and 233 would otherwise read as -23.
  EXPECT_EQ(std::uint8_t(login[5]) * 256 + std::uint8_t(login[6]), 1001);
  EXPECT_EQ(testing::parseJson(login.substr(kReplyHeaderSize))["res_code"].asInt(), 2);
  const std::string list = readFrame(fd);
  ASSERT_GE(list.size(), kReplyHeaderSize);
  EXPECT_EQ(std::uint8_t(list[5]) * 256 + std::uint8_t(list[6]), 2005);
  EXPECT_EQ(std::size_t(std::uint8_t(list[13]) * 256 + std::uint8_t(list[14])),
            list.size() - kReplyHeaderSize);
  close(fd);
}

TEST(ServerLoop, BrokenFrameClosesOnlyThatConnection) {
  RunningServer server;
  const int bad = connectTo(server.port());
  const int good = connectTo(server.port());
  // These four bytes claim a frame of 2,147,483,647 bytes; the server must close on the length
  // alone, as nothing follows.
  sendAll(bad, std::string("\x7f\xff\xff\xff", 4));
  bool closed = false;
  readBytes(bad, 1, &closed);
  EXPECT_TRUE(closed);
  sendAll(good, kLogin);
  EXPECT_GE(readFrame(good).size(), kReplyHeaderSize);
  EXPECT_TRUE(server.diagnostics().saw("closing a game connection: frame length"));
  close(bad);
  close(good);
}

// Gives -1 for a short frame or a body without an integer code, so a missing reply fails the
// comparison instead of making substr throw.
int resultCode(const std::string& frame) {
  if (frame.size() < kReplyHeaderSize) return -1;
  const Json::Value body = testing::parseJson(frame.substr(kReplyHeaderSize));
  return body.isObject() && body["res_code"].isInt() ? body["res_code"].asInt() : -1;
}

TEST(ServerLoop, DeeplyNestedBodyBeforeLoginIsRefusedAndTheDatabaseLives) {
  RunningServer server;
  const int player = connectTo(server.port());
  sendAll(player, encodeRequest(1003, R"({"UDID":"udid-1","nickname":"Lumi"})"));
  ASSERT_EQ(resultCode(readFrame(player)), 0) << "registration";

  const int attacker = connectTo(server.port());
  // The brackets balance, so the body is complete and its depth of 1001 is what gets tested.
  sendAll(attacker, encodeRequest(1001, std::string(1001, '[') + std::string(1001, ']')));
  EXPECT_EQ(resultCode(readFrame(attacker)), 1);

  // The database lives only in memory, so a 0 here shows that it survived; an empty one would
  // answer 2.
  const int again = connectTo(server.port());
  sendAll(again, kLogin);
  EXPECT_EQ(resultCode(readFrame(again)), 0) << "the account registered before is still there";
  for (int fd : {player, attacker, again}) close(fd);
}

// A peer sends 10 MB of requests and reads nothing. Checked by events: once the flood is under
// way, another player's login is answered while the flooder is still connected.
TEST(ServerLoop, AnotherPlayerIsAnsweredWhileOnePeerFloods) {
  RunningServer server;
  const int flooder = connectTo(server.port());
  ASSERT_GE(flooder, 0);
  // Atomic because the flooding thread adds to it while the test thread polls it.
  std::atomic<std::size_t> flooded{0};
  std::thread flood([&] {
    std::string chunk;
    while (chunk.size() < 64 * 1024) chunk += encodeRequest(2005, "");
    while (flooded < 10u * 1024 * 1024) {
      const ssize_t n = send(flooder, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      flooded += std::size_t(n);
    }
  });
  // Waits for 128 KB to be sent, giving up after 20,000 sleeps of a millisecond, about 20 seconds.
  for (int waited = 0; flooded < 128u * 1024 && waited < 20000; ++waited) usleep(1000);
  EXPECT_GE(flooded, 128u * 1024) << "the flood did not get under way";

  const int player = connectTo(server.port());
  sendAll(player, kLogin);
  EXPECT_EQ(resultCode(readFrame(player)), 2) << "no answer to the other player's login";
  EXPECT_FALSE(closedByPeer(flooder)) << "the flooder is held back, not dropped";

  // Wakes a send that is blocked because the server reads no more, so the join can return. The
  // descriptor is closed only after that, when the thread no longer uses it.
  shutdown(flooder, SHUT_RDWR);
  flood.join();
  close(flooder);
  close(player);
}

TEST(ServerLoop, FaultModesBreakTheLinkAsAsked) {
  {
    RunningServer server(faults([](FaultModes& f) { f.badVersion = true; }));
    const int fd = connectTo(server.port());
    sendAll(fd, kLogin);
    const std::string reply = readFrame(fd);
    ASSERT_GE(reply.size(), 5u);
    EXPECT_EQ(reply[4], 2);
    close(fd);
  }
  {
    // Ten bytes end inside the reply header, whose length field reaches byte 14. Asking for 100
    // makes the read end by the closure, not by its own count.
    RunningServer server(faults([](FaultModes& f) { f.closeAfterBytes = 10; }));
    const int fd = connectTo(server.port());
    sendAll(fd, kLogin);
    bool closed = false;
    EXPECT_EQ(readBytes(fd, 100, &closed).size(), 10u);
    EXPECT_TRUE(closed);
    close(fd);
  }
  {
    RunningServer server(faults([](FaultModes& f) { f.dripMillis = 1; }));
    const int fd = connectTo(server.port());
    sendAll(fd, kLogin);
    const std::string reply = readFrame(fd);
    EXPECT_EQ(testing::parseJson(reply.substr(kReplyHeaderSize))["res_code"].asInt(), 2);
    close(fd);
  }
  {
    RunningServer server(faults([](FaultModes& f) { f.refuse = true; }));
    const int fd = connectTo(server.port());
    // A refused connection may fail at once or open and then close without a byte; both pass.
    if (fd >= 0) {
      sendAll(fd, kLogin);
      bool closed = false;
      EXPECT_TRUE(readBytes(fd, 1, &closed).empty());
      EXPECT_TRUE(closed);
      close(fd);
    }
  }
}

TEST(ServerLoop, ServesHttpWithContinue) {
  RunningServer server;
  const int fd = connectTo(server.httpPort());
  ASSERT_GE(fd, 0);
  sendAll(fd, "GET /icon/1.png HTTP/1.1\r\nHost: x\r\n\r\n");
  bool closed = false;
  // The limit of 1 MB is there so that the read ends when the server closes, which the check below
  // relies on.
  const std::string reply = readBytes(fd, 1 << 20, &closed);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK", 0), 0u);
  EXPECT_TRUE(closed) << "one request a connection";
  close(fd);

  const int upload = connectTo(server.httpPort());
  sendAll(upload,
          "POST /puf HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
          "Content-Length: 10\r\nExpect: 100-continue\r\n\r\n");
  // The interim answer is exactly 25 bytes and must come while the ten bytes of body are still
  // unsent.
  EXPECT_EQ(readBytes(upload, 25), "HTTP/1.1 100 Continue\r\n\r\n");
  close(upload);
}

}  // namespace
}  // namespace server
