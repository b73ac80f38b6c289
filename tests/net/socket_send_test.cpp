// The outgoing queue of a connection: what the kernel does not take at once goes out later,
// whole and in order, or the connection ends as lost; never a part of a frame.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/diagnostics.h"
#include "net/loopback_peer.h"
#include "net/recording_socket_delegate.h"
#include "net/socket.h"
#include "net/socket_connect.h"

namespace {

using ZVSocketN::ZVSocket;

constexpr float kConnectLimit = static_cast<float>(net_test::kSafetyNetSeconds);
// Small enough that a peer which does not read stops the sender after a few kilobytes.
constexpr int kPeerReceiveBuffer = 4096;
// About the largest request frame the game sends.
constexpr size_t kFrameSize = 60 * 1024;
// Far more than the kernel's buffers and the queue hold together: a send loop that gets this
// far was never stopped by the queue.
constexpr size_t kSafetyNetBytes = 64u * 1024u * 1024u;

// Frame `index` of kFrameSize bytes; no two frames and no two offsets of one look alike, so a
// lost, repeated or reordered piece shows in a byte comparison.
std::string frameNumbered(size_t index) {
  std::string bytes(kFrameSize, '\0');
  for (size_t j = 0; j < kFrameSize; ++j)
    bytes[j] = static_cast<char>((j * 131 + index * 7 + (j >> 8)) & 0xff);
  return bytes;
}

// Offset of the first byte where `got` leaves `sent`, or got.size() when got is a prefix.
size_t firstDifference(std::string const& got, std::string const& sent) {
  size_t i = 0;
  while (i < got.size() && i < sent.size() && got[i] == sent[i]) ++i;
  return i;
}

// Reads a peer descriptor on a thread of its own, a few hundred bytes per call, once
// started; stops when the descriptor ends. Owns and closes the descriptor.
class SlowReader {
 public:
  explicit SlowReader(int descriptor) : descriptor_(descriptor) {}
  ~SlowReader() {
    shutdown(descriptor_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(descriptor_);
  }
  SlowReader(SlowReader const&) = delete;
  SlowReader& operator=(SlowReader const&) = delete;

  void start() {
    thread_ = std::thread([this] {
      char step[300];
      ssize_t got;
      while ((got = recv(descriptor_, step, sizeof step, 0)) > 0) {
        std::lock_guard lock(mutex_);
        bytes_.append(step, static_cast<size_t>(got));
      }
    });
  }
  // Reads on this thread until the peer's end closes (or resets) the stream.
  void readToEnd() {
    start();
    thread_.join();
  }
  std::string bytes() {
    std::lock_guard lock(mutex_);
    return bytes_;
  }

 private:
  int descriptor_;
  std::mutex mutex_;
  std::string bytes_;
  std::thread thread_;
};

class SendQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setDiagnosticSink([this](std::string const& line) { diagnostics.push_back(line); });
    listener.shrinkReceiveBuffer(kPeerReceiveBuffer);
    connection->ConnectSocket("127.0.0.1", listener.port(), kConnectLimit);
    int accepted = listener.acceptOne();
    ASSERT_GE(accepted, 0);
    peer = std::make_unique<SlowReader>(accepted);
    ASSERT_TRUE(waitFor([this] { return delegate.saw("status:2"); }, "the connected status"));
  }
  void TearDown() override { engine::setDiagnosticSink({}); }

  void tick() {
    if (connection) connection->UpdateSocket(0.025f);
  }
  ::testing::AssertionResult waitFor(std::function<bool()> const& done, std::string const& what) {
    return net_test::waitUntil([this] { tick(); }, done, what);
  }
  bool sendFrame() {
    std::string frame = frameNumbered(frames++);
    bool accepted = connection->SendMessageInfo(frame.data(), static_cast<int>(frame.size()));
    if (accepted) sent += frame;
    return accepted;
  }
  // With the peer not reading: sends frames until the kernel leaves bytes queued and at least
  // `atLeast` frames went (they fit in the queue even if the kernel took none).
  ::testing::AssertionResult sendUntilQueued(size_t atLeast) {
    while (sent.size() < kSafetyNetBytes) {
      if (!sendFrame())
        return ::testing::AssertionFailure() << "frame " << frames - 1 << " was refused";
      if (frames >= atLeast && connection->QueuedSendBytes() > 0)
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "no bytes were queued after " << sent.size() << " bytes";
  }

  net_test::RecordingSocketDelegate delegate;
  std::unique_ptr<ZVSocketConnect> connection = std::make_unique<ZVSocketConnect>(&delegate);
  net_test::LoopbackListener listener;
  std::unique_ptr<SlowReader> peer;
  std::vector<std::string> diagnostics;
  std::string sent;  // every byte a send accepted, in order
  size_t frames = 0;
};

TEST_F(SendQueueTest, SlowReaderGetsEveryFrameWholeAndInOrder) {
  static_assert(4 * kFrameSize <= ZVSocket::kSendBufferCap, "four frames must fit in the queue");
  ASSERT_TRUE(sendUntilQueued(4));
  peer->start();
  // Later frames join the queue behind what is still waiting.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(waitFor(
        [this] { return connection->QueuedSendBytes() + kFrameSize <= ZVSocket::kSendBufferCap; },
        "room in the send queue"));
    ASSERT_TRUE(sendFrame()) << "frame " << frames - 1;
  }
  // A stream that already went wrong ends the wait at once.
  auto wholeOrWrong = [this] {
    std::string got = peer->bytes();
    return got.size() >= sent.size() || firstDifference(got, sent) < got.size();
  };
  ASSERT_TRUE(waitFor(wholeOrWrong, "every sent byte at the peer"))
      << peer->bytes().size() << " of " << sent.size() << " bytes arrived";
  std::string got = peer->bytes();
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_EQ(firstDifference(got, sent), sent.size())
      << "the stream differs from what was sent there";
  EXPECT_GE(sent.size(), 7 * kFrameSize);
  EXPECT_EQ(connection->QueuedSendBytes(), 0u);
  EXPECT_GT(delegate.sendNotices, 0) << "the owner was not told that the peer is behind";
  EXPECT_EQ(delegate.endings(), 0);
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(SendQueueTest, PeerThatNeverReadsEndsLostWithOneDiagnostic) {
  while (sent.size() < kSafetyNetBytes && sendFrame()) {
  }
  ASSERT_LT(sent.size(), kSafetyNetBytes) << "the send queue never refused a frame";
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("lost: the peer has not read"), std::string::npos)
      << diagnostics[0];
  EXPECT_FALSE(connection->SendMessageInfo("x", 1));

  ASSERT_TRUE(waitFor([this] { return delegate.endings() > 0; }, "the lost status"));
  net_test::keepTicking([this] { tick(); }, 0.3);
  EXPECT_EQ(delegate.endings(), 1);
  EXPECT_EQ(delegate.log.back(), "status:4");
  EXPECT_EQ(connection->GetSocketStatus(), 0);
  // What reached the peer before the end is the front of the stream: no piece of the refused
  // frame, nothing out of order.
  peer->readToEnd();
  std::string got = peer->bytes();
  EXPECT_EQ(firstDifference(got, sent), got.size());
}

// How a connection with bytes still queued goes away.
enum class Closing { kStopConnect, kDestroyConnection };

class SendQueueClosingTest : public SendQueueTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(SendQueueClosingTest, DropsTheQueueCleanly) {
  ASSERT_TRUE(sendUntilQueued(1));
  if (GetParam() == Closing::kStopConnect) {
    connection->StopConnect();
    EXPECT_EQ(connection->QueuedSendBytes(), 0u);
    EXPECT_FALSE(connection->SendMessageInfo("x", 1));
    net_test::keepTicking([this] { tick(); }, 0.3);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"status:2", "status:5"}));
  } else {
    connection.reset();
    EXPECT_EQ(delegate.log, std::vector<std::string>{"status:2"});
  }
  peer->readToEnd();
  std::string got = peer->bytes();
  EXPECT_LT(got.size(), sent.size());
  EXPECT_EQ(firstDifference(got, sent), got.size());
  EXPECT_TRUE(diagnostics.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, SendQueueClosingTest,
                         ::testing::Values(Closing::kStopConnect, Closing::kDestroyConnection),
                         [](auto const& info) {
                           return std::string(info.param == Closing::kStopConnect ? "StopConnect"
                                                                                  : "Destroy");
                         });

}  // namespace
