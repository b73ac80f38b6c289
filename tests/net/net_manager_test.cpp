// Framing, queues and connection events of the message layer, at byte level.
#include "net/net_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "data/mutable_data.h"
#include "net/frame_builder.h"
#include "net/loopback_peer.h"
#include "net/net_data_manager.h"
#include "net/net_settings.h"

namespace {

using net_test::frame;
using net_test::ServerFrame;

// Stands in for the content layer: records every message and answers as told.
class RecordingContent : public NetDataManager {
 public:
  // Each call is recorded before the answer is given, so a message refused with false appears in
  // `received` again every time it is offered. A null body is recorded as empty text and cannot be
  // told apart from an empty one.
  bool ReceiveMessage(int messageId, ZVMutableData* body) override {
    std::string text;
    if (body) text.assign(reinterpret_cast<char const*>(body->Get()), body->Length());
    received.emplace_back(messageId, text);
    return accept;
  }
  // While this answers true, queued server messages stay with the manager and ReceiveMessage is
  // not called for them. Connection events still come through, which the lost-connection test
  // relies on to see 6000.
  bool IsNotDealOrReDealInfo() override { return holdBack; }

  // Server messages and connection events share this list in order of arrival, so a test that
  // compares the whole list also proves that nothing extra came.
  std::vector<std::pair<int, std::string>> received;
  std::vector<int> commands() const {
    std::vector<int> ids;
    for (auto const& entry : received) ids.push_back(entry.first);
    return ids;
  }
  // False leaves the message at the head of the manager's queue, to be offered again on the next
  // tick.
  bool accept = true;
  bool holdBack = false;
};

ZVMutableData bufferOf(std::string const& text) {
  ZVMutableData data;
  data.AppenString(text);
  return data;
}

// Pointer and length together preserve zero bytes, which frame headers contain; a plain C string
// would end at the first one.
std::string textOf(ZVMutableData const& data) {
  return std::string(reinterpret_cast<char const*>(data.Get()), data.Length());
}

class NetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    net.init(&content);
    // A loopback connect is instant; a busy machine must not turn it into a time-out.
    sharedNetServerSettings().connectTimeoutSeconds =
        static_cast<float>(net_test::kSafetyNetSeconds);
  }
  // The settings object is shared by all tests in the process. GoogleTest runs this after a failed
  // assertion too, so a host, port or timeout set by one test does not reach the next.
  void TearDown() override { sharedNetServerSettings() = NetServerSettings{}; }
  // Goes straight to the splitter, past the socket. Whole frames are queued here, but the content
  // layer sees them only from the next tick on.
  void feed(std::string const& bytes) {
    net.SplitMessage(bytes.data(), static_cast<int>(bytes.size()));
  }
  void tick() { net.NetMgrLoop(0.025f); }
  // Points the client at `server` and ticks until the connection is open. The accepted
  // descriptor, or -1 when it did not open.
  int connectTo(net_test::LoopbackListener& server) {
    sharedNetServerSettings().host = "127.0.0.1";
    sharedNetServerSettings().port = server.port();
    net.Connect();
    // The server's end is accepted first; the ticks that follow then bring the client's status to
    // 2, which these tests take as open. The caller has to close the descriptor that is returned,
    // while the failure path closes it here.
    int accepted = server.acceptOne();
    if (accepted < 0) return -1;
    if (!net_test::waitUntil([this] { tick(); }, [this] { return net.SocketStatus() == 2; },
                             "the connection")) {
      close(accepted);
      return -1;
    }
    return accepted;
  }

  // Declared before `net` and therefore destroyed after it, so the pointer given to init() stays
  // valid for the manager's whole life.
  RecordingContent content;
  NetManager net;
};

// The 13 header bytes and 300 body bytes add up to 313, or 0x0139, written high byte first at
// offset 0. That length includes the header, while the two-byte field at offset 11 counts the body
// alone: 300 is 0x012c.
TEST(NetFrameEncodeTest, BodyOf300BytesGivesA313ByteFrame) {
  ZVMutableData body = bufferOf(std::string(300, 'x'));
  // Old content shows that EncodeHeader replaces its output. Appending to these 11 bytes would
  // give a length of 324.
  ZVMutableData out = bufferOf("stale bytes");
  NetManager::EncodeHeader(&body, 2009, &out);
  ASSERT_EQ(out.Length(), 313u);
  std::string bytes = textOf(out);
  // The explicit count is needed because the literal starts with a zero byte, where a string built
  // without it would end.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x01\x39", 4));
  EXPECT_EQ(bytes[4], '\x01');
  EXPECT_EQ(bytes.substr(5, 2), std::string("\x07\xd9", 2));  // 2009
  EXPECT_EQ(bytes.substr(7, 4), std::string("\x00\x00\x00\x01", 4));
  EXPECT_EQ(bytes.substr(11, 2), std::string("\x01\x2c", 2));
  EXPECT_EQ(bytes.substr(13), std::string(300, 'x'));
}

TEST(NetFrameEncodeTest, NullBodyGivesTheHeaderAlone) {
  ZVMutableData out;
  NetManager::EncodeHeader(nullptr, 2005, &out);
  // The total length 0x0d is 13, the bare header; 0x07d5 is command 2005, and the last two bytes
  // state an empty body.
  EXPECT_EQ(textOf(out), std::string("\x00\x00\x00\x0d\x01\x07\xd5\x00\x00\x00\x01\x00\x00", 13));
}

TEST(NetFrameEncodeTest, ByteOrderHelpersReverseInPlace) {
  unsigned int word = 0x11223344u;
  NetManager::TransIntType(&word, 0);
  EXPECT_EQ(word, 0x44332211u);
  unsigned short half = 0x0139;
  NetManager::TransShortType(&half, 0);
  EXPECT_EQ(half, 0x3901);
}

// One received byte stream, cut into chunks; what should come out of it.
struct SplitCase {
  char const* name;
  std::vector<std::string> chunks;
  std::vector<std::pair<int, std::string>> frames;  // in handling order
  unsigned int bytesLeft;                           // still buffered at the end
  char const* diagnostic;                           // part of the one expected line, or null
};

// Each size takes the next piece, and whatever is left becomes one more. The sizes must not add up
// to more than the input, or substr throws. For sizes 5, 9 and size - 20, the pieces cover size -
// 6 bytes, so the last one has 6.
std::vector<std::string> cut(std::string const& bytes, std::vector<size_t> const& sizes) {
  std::vector<std::string> pieces;
  size_t at = 0;
  for (size_t size : sizes) {
    pieces.push_back(bytes.substr(at, size));
    at += size;
  }
  if (at < bytes.size()) pieces.push_back(bytes.substr(at));
  return pieces;
}

// The broken frames override the stated lengths. 14 is one below the 15-byte server header, the
// closest value that must fail, and `bodyPastEnd` claims 9 body bytes but carries 3. A framing
// error empties the buffer, so even the valid login after `tooShort` is lost, whereas a merely
// unfinished frame keeps its 10 bytes. The huge frame is cut to 8 bytes to show that its length is
// rejected at once, with the command already readable for the message.
std::vector<SplitCase> splitCases() {
  std::string login = frame(1001, R"({"res_code":2})");
  std::string shop = frame(2005, R"({"res_code":0,"values":[]})");
  ServerFrame empty{2013, ""};
  ServerFrame tooShort{2009, "", 1, 1, 14, -1};
  ServerFrame zeroLength{2009, "", 1, 1, 0, -1};
  ServerFrame huge{2012, "", 1, 1, 0x7fffffff, -1};
  ServerFrame bodyPastEnd{2011, "abc", 1, 1, -1, 9};
  return {
      {"TwoFramesInOneChunk",
       {login + shop},
       {{1001, R"({"res_code":2})"}, {2005, R"({"res_code":0,"values":[]})"}},
       0,
       nullptr},
      {"SplitDownToALastPieceUnder8Bytes",
       cut(login, {5, 9, login.size() - 20}),
       {{1001, R"({"res_code":2})"}},
       0,
       nullptr},
      {"ChunkEndsInsideTheLengthField", cut(login, {2}), {{1001, R"({"res_code":2})"}}, 0, nullptr},
      {"FrameWithoutBody", {empty.bytes()}, {{2013, ""}}, 0, nullptr},
      {"PartialSecondFrameWaits",
       {login + shop.substr(0, 10)},
       {{1001, R"({"res_code":2})"}},
       10,
       nullptr},
      {"LengthBelowHeader",
       {tooShort.bytes() + login},
       {},
       0,
       "frame of command 2009: length below the 15-byte header"},
      {"LengthZero",
       {zeroLength.bytes()},
       {},
       0,
       "frame of command 2009: length below the 15-byte header"},
      {"HugeLengthIsNotWaitedFor",
       {huge.bytes().substr(0, 8)},
       {},
       0,
       "frame of command 2012: length above the 1 MiB limit"},
      {"BodyLengthPastTheFrame",
       {bodyPastEnd.bytes()},
       {},
       0,
       "frame of command 2011: body length past the end of the frame"},
  };
}

// GoogleTest uses this when it describes a parameter, so its output shows the case name and not
// raw frame bytes.
void PrintTo(SplitCase const& c, std::ostream* out) { *out << c.name; }

class SplitMessageTest : public NetManagerTest, public ::testing::WithParamInterface<SplitCase> {};

// Splitting and handling are checked apart: after feeding, all whole frames must already be queued
// and the diagnostic printed, before any tick has run. The ticks then hand the frames over one at
// a time.
TEST_P(SplitMessageTest, CutsTheStreamIntoWholeFrames) {
  SplitCase const& c = GetParam();
  testing::internal::CaptureStdout();
  for (std::string const& chunk : c.chunks) feed(chunk);
  std::string printed = testing::internal::GetCapturedStdout();
  if (c.diagnostic) {
    EXPECT_NE(printed.find(c.diagnostic), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  } else {
    EXPECT_EQ(printed, "");
  }
  EXPECT_EQ(net.ReceivedCount(), c.frames.size());
  EXPECT_EQ(net.BufferedBytes(), c.bytesLeft);
  // One frame per tick, oldest first.
  for (size_t i = 0; i < c.frames.size(); ++i) {
    tick();
    // Must stop the test on failure, because the next line indexes the entry this tick should have
    // added.
    ASSERT_EQ(content.received.size(), i + 1);
    EXPECT_EQ(content.received[i], c.frames[i]);
  }
  // One tick more than there are frames shows that none is delivered twice and that a framing
  // error raises no event of its own.
  tick();
  EXPECT_EQ(content.received.size(), c.frames.size());
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, SplitMessageTest, ::testing::ValuesIn(splitCases()),
                         [](auto const& info) { return std::string(info.param.name); });

// Either condition alone must be enough: a null pointer with a positive length, and a valid
// pointer with length zero.
TEST_F(NetManagerTest, EmptyOrNullChunksChangeNothing) {
  net.SplitMessage(nullptr, 5);
  net.SplitMessage("abc", 0);
  EXPECT_EQ(net.BufferedBytes(), 0u);
}

// The stated length 3 is below the header size, so the first feed fails and clears the buffer. The
// second feed must then start at a frame boundary; any leftover byte would shift its length field.
TEST_F(NetManagerTest, AfterAFramingErrorTheNextFrameIsReadAgain) {
  testing::internal::CaptureStdout();
  feed(ServerFrame{2009, "", 1, 1, 3, -1}.bytes());
  testing::internal::GetCapturedStdout();
  feed(frame(2016, R"({"res_code":0})"));
  tick();
  EXPECT_EQ(content.commands(), std::vector<int>{2016});
}

// These frames have sound lengths and pass the splitter. The fault is found only when a tick
// handles them, which is why the capture starts after both feeds. Content then gets command 0 with
// no text in place of 2011.
TEST_F(NetManagerTest, BadVersionOrProtocolReachesContentAsCommandZero) {
  for (ServerFrame broken : {ServerFrame{2011, "{}", 2, 1}, ServerFrame{2011, "{}", 1, 7}}) {
    content.received.clear();
    feed(broken.bytes());
    // Two bytes are less than a length field, so they stay buffered until the bad frame is
    // handled.
    feed(std::string("\x00\x00", 2));  // an unframed rest that the bad frame discards
    testing::internal::CaptureStdout();
    tick();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("frame of command 2011"), std::string::npos);
    ASSERT_EQ(content.received.size(), 1u);
    EXPECT_EQ(content.received[0], std::make_pair(0, std::string()));
    EXPECT_EQ(net.BufferedBytes(), 0u);
  }
}

// Each refused tick offers 2005 again, and 2007 never overtakes it. Once accepted, 2005 is offered
// a third time, because the two refused offers did not remove it, and 2007 follows one tick later.
TEST_F(NetManagerTest, FalseFromContentHoldsTheQueue) {
  feed(frame(2005, "{}") + frame(2007, "{}"));
  content.accept = false;
  tick();
  tick();
  EXPECT_EQ(content.commands(), (std::vector<int>{2005, 2005}));
  content.accept = true;
  tick();
  tick();
  EXPECT_EQ(content.commands(), (std::vector<int>{2005, 2005, 2005, 2007}));
  EXPECT_EQ(net.ReceivedCount(), 0u);
}

// Unlike a false answer, holding back means that content is not called at all, so nothing is
// recorded until the flag drops.
TEST_F(NetManagerTest, HeldBackMessagesWaitUntilTheirScreenExists) {
  feed(frame(2011, "{}"));
  content.holdBack = true;
  tick();
  EXPECT_TRUE(content.received.empty());
  content.holdBack = false;
  tick();
  EXPECT_EQ(content.commands(), std::vector<int>{2011});
}

// The header's body length field has two bytes and can state at most 65535, so 70000 does not fit.
// The request is dropped for good: although the client is offline, it is not kept for the next
// connection.
TEST_F(NetManagerTest, OversizedRequestIsRefusedWithOneLine) {
  ZVMutableData body = bufferOf(std::string(70000, 'x'));
  testing::internal::CaptureStdout();
  net.SendMessage(2009, &body, false);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("request 2009 not sent"), std::string::npos);
  EXPECT_EQ(net.DelayedCount(), 0u);
}

// Reads whole client frames from a blocking socket: (command, body) pairs.
std::vector<std::pair<int, std::string>> readClientFrames(int descriptor, size_t count) {
  std::vector<std::pair<int, std::string>> frames;
  std::string stream;
  char buffer[4096];
  while (frames.size() < count) {
    while (stream.size() >= 13) {
      // Without the cast, bytes from 0x80 up could be negative where char is signed and would
      // spoil the shifts below.
      auto byte = [&](size_t i) { return static_cast<unsigned char>(stream[i]); };
      size_t length = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
      if (stream.size() < length) break;
      frames.emplace_back((byte(5) << 8) | byte(6), stream.substr(13, length - 13));
      stream.erase(0, length);
    }
    // Checked before reading again, since recv would block once the client has nothing more to
    // send.
    if (frames.size() >= count) break;
    ssize_t n = recv(descriptor, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    stream.append(buffer, static_cast<size_t>(n));
  }
  return frames;
}

// Requests sent offline with false are stacked and raise 6002 each. Those sent with true share a
// single waiting place, where the newer login replaces the older, and raise nothing. Hence five
// sends leave three delayed, one waiting and three events, all delivered in one tick.
TEST_F(NetManagerTest, OfflineRequestsRaiseEventsAndGoNewestFirstAfterTheWaitingLogin) {
  net_test::LoopbackListener server;
  sharedNetServerSettings().host = "127.0.0.1";
  sharedNetServerSettings().port = server.port();

  ZVMutableData first = bufferOf("first"), second = bufferOf("second"), third = bufferOf("third");
  net.SendMessage(2004, &first, false);
  net.SendMessage(2006, &second, false);
  net.SendMessage(2008, &third, false);
  ZVMutableData oldLogin = bufferOf("old login"), newLogin = bufferOf("new login");
  net.SendMessage(1001, &oldLogin, true);
  net.SendMessage(1001, &newLogin, true);
  EXPECT_EQ(net.DelayedCount(), 3u);
  EXPECT_EQ(net.WaitingCount(), 1u);
  tick();
  EXPECT_EQ(content.commands(), (std::vector<int>{6002, 6002, 6002}));

  net.Connect();
  int accepted = server.acceptOne();
  ASSERT_TRUE(net_test::waitUntil([this] { tick(); }, [this] { return net.SocketStatus() == 2; },
                                  "the connection"));
  EXPECT_EQ(net.RetryCounter(), 3);
  EXPECT_EQ(net.DelayedCount() + net.WaitingCount(), 0u);
  auto frames = readClientFrames(accepted, 4);
  // The waiting login leaves first, then the delayed requests in reverse order of sending: 2008,
  // 2006, 2004.
  EXPECT_EQ(frames, (std::vector<std::pair<int, std::string>>{
                        {1001, "new login"}, {2008, "third"}, {2006, "second"}, {2004, "first"}}));
  close(accepted);
}

TEST_F(NetManagerTest, ARequestAFullSendQueueRefusesGoesOutWholeOnTheNextConnection) {
  net_test::LoopbackListener server;
  // A small receive buffer on the server side lets the stalled connection fill up after fewer
  // requests.
  server.shrinkReceiveBuffer(4096);
  int stalled = connectTo(server);
  ASSERT_GE(stalled, 0) << "the connection did not open";
  // The server never reads: the kernel's buffers fill, then the send queue, then a request
  // is refused. Far more than both hold is a safety net.
  std::string refused;
  testing::internal::CaptureStdout();
  for (int n = 0; net.DelayedCount() == 0 && n < 1000; ++n) {
    // Overwritten on each pass, so after the loop it holds the body that was refused. The number
    // makes every body unique: n = 27 gives "27" followed by 60000 times 'b'. The size stays below
    // the 65535 bytes a frame can state.
    refused = std::to_string(n) + std::string(60000, static_cast<char>('a' + n % 26));
    ZVMutableData body = bufferOf(refused);
    net.SendMessage(2009, &body, false);
  }
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(net.DelayedCount(), 1u) << "no request was refused";
  EXPECT_NE(printed.find("lost: the peer has not read"), std::string::npos) << printed;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  // The refusal happens inside SendMessage, but its event reaches content only through a tick, and
  // the loop above runs none.
  ASSERT_TRUE(net_test::waitUntil([this] { tick(); }, [this] { return !content.received.empty(); },
                                  "the loss event"));
  EXPECT_EQ(content.commands(), std::vector<int>{6000});
  close(stalled);

  // What the content layer does on 6000: connect again. The refused request goes first, whole.
  net.Connect();
  int fresh = server.acceptOne();
  ASSERT_TRUE(net_test::waitUntil([this] { tick(); }, [this] { return net.SocketStatus() == 2; },
                                  "the new connection"));
  EXPECT_EQ(net.DelayedCount(), 0u);
  auto frames = readClientFrames(fresh, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].first, 2009);
  // Compared as a plain condition because a failing EXPECT_EQ would print both 60000-byte bodies.
  EXPECT_TRUE(frames[0].second == refused)
      << "the first request on the new connection is not the refused one";
  close(fresh);
}

// Both rounds end with 2 retries: the connection sets the counter to 3 and the loss takes one. If
// the second connection did not restore it, that round would end with 1.
TEST_F(NetManagerTest, LostConnectionRaisesRetryThenGivesUp) {
  net_test::LoopbackListener server;
  sharedNetServerSettings().host = "127.0.0.1";
  sharedNetServerSettings().port = server.port();
  std::vector<int> expected;
  // Each connection restores three retries; a loss spends one.
  for (int round = 0; round < 2; ++round) {
    net.Connect();
    int accepted = server.acceptOne();
    ASSERT_TRUE(net_test::waitUntil([this] { tick(); }, [this] { return net.SocketStatus() == 2; },
                                    "the connection"));
    feed(frame(2011, "{}"));  // a frame the loss must discard (6006)
    // Without this the next tick would hand 2011 to content, and no queued frame would be left for
    // the loss to discard.
    content.holdBack = true;
    close(accepted);
    size_t before = content.received.size();
    ASSERT_TRUE(net_test::waitUntil(
        [this] { tick(); }, [&] { return content.received.size() > before; }, "the loss event"));
    // Letting messages through again and ticking once more proves that the frame is gone and not
    // just held.
    content.holdBack = false;
    tick();
    EXPECT_EQ(net.RetryCounter(), 2);
    EXPECT_EQ(net.ReceivedCount(), 0u);
    expected.push_back(6000);
    // `received` is never cleared here, so the second round compares against two 6000 entries, and
    // a late 2011 from either round would show.
    EXPECT_EQ(content.commands(), expected);
  }
}

// Names under .invalid are reserved and do not resolve, so Connect fails before it returns. The
// waiting login is dropped at once and no retry is spent, but the 6003 event still waits for a
// tick.
TEST_F(NetManagerTest, ImmediateFailureRaisesConnectFailedAndDropsTheWaitingLogin) {
  sharedNetServerSettings().host = "no-such-host.invalid";
  ZVMutableData login = bufferOf("login");
  net.SendMessage(1001, &login, true);
  EXPECT_EQ(net.WaitingCount(), 1u);
  testing::internal::CaptureStdout();
  net.Connect();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("gethostbyname"), std::string::npos);
  EXPECT_EQ(net.WaitingCount(), 0u);
  EXPECT_EQ(net.RetryCounter(), 3);
  tick();
  EXPECT_EQ(content.commands(), std::vector<int>{6003});
}

TEST_F(NetManagerTest, StopConnectRaisesClosedLocallyOnce) {
  net_test::LoopbackListener server;
  int accepted = connectTo(server);
  ASSERT_GE(accepted, 0) << "the connection did not open";
  net.StopConnect();
  // Ticking on for a while gives a second event, or a loss event for the same socket, time to
  // appear.
  net_test::keepTicking([this] { tick(); }, 0.3);
  EXPECT_EQ(content.commands(), std::vector<int>{6001});
  close(accepted);
}

TEST_F(NetManagerTest, AFloodingServerIsTakenInBoundedTicksAndLosesNoFrame) {
  net_test::LoopbackListener server;
  int accepted = connectTo(server);
  ASSERT_GE(accepted, 0) << "the connection did not open";

  // Far more than one tick may take and more than the socket buffers: small frames, numbered.
  const size_t frames = 20000;
  std::string flood;
  std::vector<std::string> bodies;
  for (size_t i = 0; i < frames; ++i) {
    // Counting from 1000000 keeps every number at seven digits up to 1019999, so all frames have
    // the same size and the division below is exact.
    bodies.push_back("{\"n\":" + std::to_string(1000000 + i) + "}");
    flood += frame(2006, bodies.back());
  }
  const size_t frameSize = flood.size() / frames;
  // The flood exceeds the socket buffers, so sending it from this thread could block and keep the
  // ticks that drain it from running.
  net_test::BackgroundSender sender(accepted, flood);

  // The extra frame covers a part frame left from the tick before: up to frameSize - 1 old bytes
  // can complete one frame more than the new bytes hold by themselves.
  const size_t mostTakenInATick = NetManager::kDeliveryBytesPerTick / frameSize + 1;
  size_t ticks = 0;
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (content.received.size() < frames && std::chrono::steady_clock::now() < giveUp) {
    size_t queuedBefore = net.ReceivedCount();
    size_t handledBefore = content.received.size();
    tick();
    ++ticks;
    size_t queued = net.ReceivedCount();
    ASSERT_LE(content.received.size(), handledBefore + 1) << "tick " << ticks;
    // A queue that is already full must stop the manager from taking bytes, so it may only stay
    // level or shrink. Below the limit, one tick may add its whole share, even if that ends above
    // the limit.
    if (queuedBefore >= NetManager::kMaxQueuedFrames) {
      ASSERT_LE(queued, queuedBefore) << "tick " << ticks << " took bytes with a full queue";
    } else {
      ASSERT_LE(queued, queuedBefore + mostTakenInATick) << "tick " << ticks;
    }
    // Whole frames are cut out in the tick that takes them, so less than one frame may remain
    // buffered.
    ASSERT_LT(net.BufferedBytes(), frameSize) << "tick " << ticks << " kept more than a part frame";
    // Nothing was handed on: the receive thread is behind, give it the core.
    if (content.received.size() == handledBefore)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(content.received.size(), frames) << "frames did not arrive after " << ticks << " ticks";
  for (size_t i = 0; i < frames; ++i) {
    ASSERT_EQ(content.received[i], std::make_pair(2006, bodies[i])) << "frame " << i;
  }
}

TEST_F(NetManagerTest, BytesAServerSendsBeforeTheConnectionIsSeenOpenAreKept) {
  net_test::LoopbackListener server;
  sharedNetServerSettings().host = "127.0.0.1";
  sharedNetServerSettings().port = server.port();
  net.Connect();
  int accepted = server.acceptOne();
  ASSERT_GE(accepted, 0);
  // More than one tick hands on, sent before the client's first tick: the connected status
  // must not come after some of them and empty the stream buffer in mid-frame.
  std::string early;
  size_t frames = 0;
  while (early.size() < 2 * NetManager::kDeliveryBytesPerTick) {
    // The counter numbers the frames and ends up as their total, which the wait below uses.
    early += frame(2011, "{\"n\":" + std::to_string(frames++) + ",\"pad\":\"" +
                             std::string(1000, 'p') + "\"}");
  }
  net_test::BackgroundSender sender(accepted, early);
  ASSERT_TRUE(net_test::waitUntil(
      [this] { tick(); }, [&] { return content.received.size() >= frames; }, "every early frame"))
      << content.received.size() << " of " << frames << " frames arrived";
  for (size_t i = 0; i < frames; ++i) {
    ASSERT_EQ(content.received[i].first, 2011) << "frame " << i;
    // rfind from position 0 tests for a prefix. The comma after the number keeps frame 1 from
    // matching frame 10.
    ASSERT_EQ(content.received[i].second.rfind("{\"n\":" + std::to_string(i) + ",", 0), 0u)
        << "frame " << i;
  }
}

}  // namespace
