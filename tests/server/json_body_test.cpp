#include "json_body.h"

#include <gtest/gtest.h>

namespace server {
namespace {

std::string nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

TEST(JsonBody, NestingIsBoundedBeforeTheParserRecurses) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"a request body", R"({"account":1,"score":5})", true},
      {"at the limit", nested(kMaxBodyDepth), true},
      {"one past the limit", nested(kMaxBodyDepth + 1), false},
      {"1,001 deep", nested(1001), false},
      {"1,001 deep, unclosed", std::string(1001, '{'), false},
      {"brackets inside a string do not count", R"({"nickname":")" + std::string(1001, '[') + R"("})", true},
      {"an escaped quote keeps the string open", R"({"a":"\"[[[["})", true},
      // A comment could otherwise hide a quote and with it the brackets after it.
      {"comments are refused", "// \"\n" + nested(3), false},
  };
  for (const Case& c : cases) {
    Json::Value value;
    std::string error;
    EXPECT_EQ(parseBody(c.text, value, error), c.accepted) << c.name;
    EXPECT_EQ(error.empty(), c.accepted) << c.name;
  }
}

}  // namespace
}  // namespace server
