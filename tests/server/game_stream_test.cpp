/*
 * Encoded request frames go into a GameStream through receive, serve answers them within a cost
 * budget, and replies decodes the unread output for checking. The tests never consume that output,
 * so a later count includes the replies of earlier turns. The state serve returns tells whether
 * requests are left over, more bytes are needed or the framing is broken.
 */
#include "game_stream.h"

#include <gtest/gtest.h>

#include "diagnostic_capture.h"
#include "server_test_support.h"
#include "sqlite_storage.h"

namespace server {
namespace {

// Command ids and bodies of the whole replies in `bytes`, in order.
std::vector<std::pair<int, std::string>> replies(std::string_view bytes) {
  std::vector<std::pair<int, std::string>> out;
  while (bytes.size() >= kReplyHeaderSize) {
    const auto byte = [&](std::size_t i) { return std::size_t(std::uint8_t(bytes[i])); };
    const std::size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    // The length counts the header too: a smaller one would wrap the body size below, and zero
    // would loop forever.
    if (length < kReplyHeaderSize || length > bytes.size()) break;
    out.emplace_back(int(byte(5) << 8 | byte(6)),
                     std::string(bytes.substr(kReplyHeaderSize, length - kReplyHeaderSize)));
    bytes.remove_prefix(length);
  }
  return out;
}

// Sixteen bodiless requests' worth: each costs kRequestCost and its 13 bytes.
constexpr std::size_t kTurn = 16 * kRequestCost;

class GameStreamTest : public ::testing::Test {
 protected:
  GameStreamTest()
      : storage_(SqliteStorage::open(":memory:")), rules_(*storage_, RulesSettings{}) {}
  testing::DiagnosticCapture diagnostics_;
  // Must stay declared before rules_, which is built from it, as members initialise in declaration
  // order.
  std::unique_ptr<SqliteStorage> storage_;
  GameRules rules_;
  GameStream stream_;
};

TEST_F(GameStreamTest, AnswersABoundedNumberOfRequestsPerTurnInOrder) {
  std::string requests;
  for (int i = 0; i < 40; ++i) requests += encodeRequest(i % 2 ? 2005 : 2007, "");
  const std::string partial = encodeRequest(2013, "").substr(0, 5);
  stream_.receive(requests + partial);

  // Fifteen requests cost 15 * 13 = 195 above fifteen kRequestCost, which still leaves some
  // budget, so a sixteenth is answered and overdraws it.
  EXPECT_EQ(stream_.serve(rules_, kTurn), GameStream::State::kMore);
  EXPECT_EQ(replies(stream_.output().unread()).size(), 16u);
  EXPECT_EQ(stream_.serve(rules_, kTurn), GameStream::State::kMore);
  // Two turns of 16 leave 8 requests, which fit this turn.
  EXPECT_EQ(stream_.serve(rules_, kTurn), GameStream::State::kWaiting);
  const auto answered = replies(stream_.output().unread());
  ASSERT_EQ(answered.size(), 40u);
  for (std::size_t i = 0; i < answered.size(); ++i)
    EXPECT_EQ(answered[i].first, i % 2 ? 2005 : 2007) << i;
  EXPECT_EQ(stream_.unreadInput(), partial.size()) << "the partial frame waits for the rest";
}

TEST_F(GameStreamTest, DeeplyNestedBodyIsRefusedAndLaterRequestsAreAnswered) {
  // Within the login's body limit, so the nesting itself is what is refused.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // Both frames arrive together, so the second answer shows that a refused body is still consumed
  // whole.
  stream_.receive(encodeRequest(1001, deep) + encodeRequest(1001, R"({"UDID":"device-1"})"));
  EXPECT_EQ(stream_.serve(rules_, kTurn), GameStream::State::kWaiting);
  const auto answered = replies(stream_.output().unread());
  ASSERT_EQ(answered.size(), 2u);
  EXPECT_EQ(testing::parseJson(answered[0].second)["res_code"].asInt(), 1);
  EXPECT_EQ(testing::parseJson(answered[1].second)["res_code"].asInt(), 2)
      << "an unknown device, answered";
  EXPECT_TRUE(diagnostics_.saw("nested deeper"));
}

TEST_F(GameStreamTest, BrokenFrameEndsTheStreamAfterTheWholeOnesBeforeIt) {
  // The explicit size keeps the leading zero bytes. They declare a length of 5, which breaks the
  // stream without waiting for more.
  stream_.receive(encodeRequest(2005, "") + std::string("\0\0\0\5", 4));
  EXPECT_EQ(stream_.serve(rules_, kTurn), GameStream::State::kBroken);
  EXPECT_EQ(replies(stream_.output().unread()).size(), 1u);
  EXPECT_NE(stream_.brokenReason().find("below the header"), std::string::npos)
      << stream_.brokenReason();
}

}  // namespace
}  // namespace server
