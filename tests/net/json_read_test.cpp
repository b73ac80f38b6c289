#include "net/json_read.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The reader is kept from one parse to the next; nothing of a parse, failed or not, may reach
// the next one.
TEST(JsonRead, EachParseStandsAloneThoughTheReaderIsReused) {
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {R"({"a":1,"b":[1,2)", false},  // cut short
      {R"({"a":2})", true},
      {std::string(200, '[') + std::string(200, ']'), false},  // too deep
      {R"({"a":3})", true},
      {"", false},
      {R"({"a":5})", true},
  };
  for (const Case& c : cases) {
    Json::Value out(7);
    EXPECT_EQ(net_json::parse(c.text, out), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_TRUE(out.isNull()) << c.text;
    }
  }
  Json::Value last;
  ASSERT_TRUE(net_json::parse(R"({"a":5})", last));
  EXPECT_EQ(last.size(), 1u) << "no member of an earlier body is left over";
  EXPECT_EQ(last["a"].asInt(), 5);
}

TEST(JsonRead, ThreadsParseAtTheSameTime) {
  auto parseMany = [](int value, bool& allRight) {
    allRight = true;
    const std::string text = "{\"v\":" + std::to_string(value) + "}";
    for (int i = 0; i < 2000; ++i) {
      Json::Value out;
      allRight = allRight && net_json::parse(text, out) && out["v"].asInt() == value;
    }
  };
  bool first = false, second = false;
  std::thread other(parseMany, 1, std::ref(first));
  parseMany(2, second);
  other.join();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

}  // namespace
