#include "game_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "server_test_support.h"
#include "sqlite_storage.h"
#include "wire_frame.h"

namespace server {
namespace {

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
    options.port = 0;
    options.httpPort = 0;
    options.faults = faults;
    server_ = GameServer::start(options, *storage_, RulesSettings{});
    if (server_) thread_ = std::thread([this] { server_->run(); });
  }
  ~RunningServer() {
    if (!server_) return;
    server_->stop();
    thread_.join();
  }
  int port() const { return server_->tcpPort(); }
  int httpPort() const { return server_->httpPort(); }
  bool started() const { return server_ != nullptr; }

 private:
  std::unique_ptr<SqliteStorage> storage_;
  std::unique_ptr<GameServer> server_;
  std::thread thread_;
};

int connectTo(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(std::uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

// How long a read waits for the server's next byte: a safety net far above the normal wait, so
// a busy machine never trips it.
constexpr int kSafetyNetMillis = 120000;

// Reads until `count` bytes arrived, the peer closed or the safety net passed without data.
std::string readBytes(int fd, std::size_t count, bool* closed = nullptr) {
  std::string out;
  char buffer[4096];
  while (out.size() < count) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kSafetyNetMillis) <= 0) break;
    const ssize_t n = recv(fd, buffer, std::min(sizeof buffer, count - out.size()), 0);
    if (n <= 0) {
      if (closed) *closed = true;
      break;
    }
    out.append(buffer, std::size_t(n));
  }
  return out;
}

std::uint32_t frameLength(const std::string& header) {
  return (std::uint32_t(std::uint8_t(header[0])) << 24) | (std::uint32_t(std::uint8_t(header[1])) << 16) |
         (std::uint32_t(std::uint8_t(header[2])) << 8) | std::uint8_t(header[3]);
}

// One whole reply frame.
std::string readFrame(int fd) {
  std::string frame = readBytes(fd, 4);
  if (frame.size() < 4) return frame;
  return frame + readBytes(fd, frameLength(frame) - 4);
}

const std::string kLogin = encodeRequest(1001, R"({"UDID":"udid-1","package":"com.quentorfall.Lumerath"})");

TEST(ServerLoop, AnswersFramedRequestsInOrder) {
  RunningServer server;
  ASSERT_TRUE(server.started());
  const int fd = connectTo(server.port());
  ASSERT_GE(fd, 0);
  // Two requests in one write, the second split from the first mid-header.
  const std::string shop = encodeRequest(2005, "");
  sendAll(fd, kLogin + shop.substr(0, 6));
  sendAll(fd, shop.substr(6));
  const std::string login = readFrame(fd);
  ASSERT_GE(login.size(), kReplyHeaderSize);
  EXPECT_EQ(login[4], 1);
  EXPECT_EQ(std::uint8_t(login[5]) * 256 + std::uint8_t(login[6]), 1001);
  EXPECT_EQ(testing::parseJson(login.substr(kReplyHeaderSize))["res_code"].asInt(), 2);
  const std::string list = readFrame(fd);
  ASSERT_GE(list.size(), kReplyHeaderSize);
  EXPECT_EQ(std::uint8_t(list[5]) * 256 + std::uint8_t(list[6]), 2005);
  EXPECT_EQ(std::size_t(std::uint8_t(list[13]) * 256 + std::uint8_t(list[14])), list.size() - kReplyHeaderSize);
  close(fd);
}

TEST(ServerLoop, BrokenFrameClosesOnlyThatConnection) {
  RunningServer server;
  const int bad = connectTo(server.port());
  const int good = connectTo(server.port());
  sendAll(bad, std::string("\x7f\xff\xff\xff", 4));
  bool closed = false;
  readBytes(bad, 1, &closed);
  EXPECT_TRUE(closed);
  sendAll(good, kLogin);
  EXPECT_GE(readFrame(good).size(), kReplyHeaderSize);
  close(bad);
  close(good);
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
    RunningServer server(faults([](FaultModes& f) { f.closeAfterBytes = 10; }));
    const int fd = connectTo(server.port());
    sendAll(fd, kLogin);
    bool closed = false;
    EXPECT_EQ(readBytes(fd, 100, &closed).size(), 10u);
    EXPECT_TRUE(closed);
    close(fd);
  }
  {
    RunningServer server(faults([](FaultModes& f) { f.dripMicros = 100; }));
    const int fd = connectTo(server.port());
    sendAll(fd, kLogin);
    const std::string reply = readFrame(fd);
    EXPECT_EQ(testing::parseJson(reply.substr(kReplyHeaderSize))["res_code"].asInt(), 2);
    close(fd);
  }
  {
    RunningServer server(faults([](FaultModes& f) { f.refuse = true; }));
    const int fd = connectTo(server.port());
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
  const std::string reply = readBytes(fd, 1 << 20, &closed);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK", 0), 0u);
  EXPECT_TRUE(closed) << "one request a connection";
  close(fd);

  const int upload = connectTo(server.httpPort());
  sendAll(upload, "POST /puf HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                  "Content-Length: 10\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_EQ(readBytes(upload, 25), "HTTP/1.1 100 Continue\r\n\r\n");
  close(upload);
}

}  // namespace
}  // namespace server
