/*
 * Checks the byte layout of request and reply frames and how a stream is cut back into requests.
 * encodeRequest builds the streams that cutRequest takes apart again, while a reply is compared
 * with its expected bytes. A cut ends here in a frame with its size, a wait for more bytes, or a
 * refusal with a reason.
 */
#include "wire_frame.h"

#include <gtest/gtest.h>

namespace server {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(char(v));
  return s;
}

TEST(WireFrame, RequestRoundTripsThroughTheCutter) {
  const std::string stream = encodeRequest(2009, R"({"score":1})") + encodeRequest(2005, "");
  CutOutcome first = cutRequest(stream);
  ASSERT_EQ(first.result, CutResult::kFrame);
  EXPECT_EQ(first.request.command, 2009);
  EXPECT_EQ(first.request.body, R"({"score":1})");
  EXPECT_EQ(first.frameSize, kRequestHeaderSize + 11);
  CutOutcome second = cutRequest(std::string_view(stream).substr(first.frameSize));
  ASSERT_EQ(second.result, CutResult::kFrame);
  EXPECT_EQ(second.request.command, 2005);
  EXPECT_TRUE(second.request.body.empty());
  EXPECT_EQ(first.frameSize + second.frameSize, stream.size());
}

TEST(WireFrame, ReplyHeaderHasFifteenBytesInNetworkOrder) {
  // A 300 byte body makes both lengths fill two bytes, so a swapped order would show: 300 + 15 =
  // 315 is 00 00 01 3b, and 300 is 01 2c.
  const std::string frame = encodeReply(1001, std::string(300, 'x'));
  ASSERT_EQ(frame.size(), 315u);
  EXPECT_EQ(frame.substr(0, 4), bytes({0, 0, 1, 0x3b}));
  EXPECT_EQ(frame[4], 1);
  EXPECT_EQ(frame.substr(5, 2), bytes({0x03, 0xe9}));
  EXPECT_EQ(frame.substr(7, 4), bytes({0, 0, 0, 1}));
  EXPECT_EQ(frame.substr(13, 2), bytes({0x01, 0x2c}));
  EXPECT_EQ(encodeReply(1, "", 2)[4], 2);
}

TEST(WireFrame, PartialInputWaitsForMore) {
  const std::string whole = encodeRequest(1001, R"({"UDID":"a"})");
  // Runs from 0, the empty input, to one byte short of the whole frame.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_EQ(cutRequest(whole.substr(0, cut)).result, CutResult::kNeedMore)
        << "after " << cut << " bytes";
  }
}

TEST(WireFrame, BrokenFramesAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::string stream;
  };
  // The second stream holds only its 4 length bytes, so a length above the cap must be refused at
  // once and not waited for.
  const Case cases[] = {
      {"length below header", bytes({0, 0, 0, 5, 1, 0, 0, 0, 0, 0, 1, 0, 0})},
      {"length above cap", bytes({0x7f, 0xff, 0xff, 0xff})},
      {"body past frame", bytes({0, 0, 0, 13, 1, 0x03, 0xe9, 0, 0, 0, 1, 0, 9})},
      {"bad version", bytes({0, 0, 0, 13, 7, 0x03, 0xe9, 0, 0, 0, 1, 0, 0})},
      {"bad protocol word", bytes({0, 0, 0, 13, 1, 0x03, 0xe9, 0, 0, 0, 2, 0, 0})},
  };
  for (const Case& c : cases) {
    const CutOutcome out = cutRequest(c.stream);
    EXPECT_EQ(out.result, CutResult::kBroken) << c.name;
    EXPECT_FALSE(out.reason.empty()) << c.name;
  }
}

}  // namespace
}  // namespace server
