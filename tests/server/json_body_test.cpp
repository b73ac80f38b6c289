/*
 * Checks which request bodies parseBody accepts, through two tables of named cases: one for
 * nesting depth and comments, one for number syntax and UTF-8. Each case is parsed on its own, and
 * its name is printed on failure.
 */
#include "json_body.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// Gives balanced arrays, so depth is the only thing that can be wrong with them: nested(3) is
// [[[]]].
std::string nested(int depth) {
  return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

TEST(JsonBody, NestingIsBoundedBeforeTheParserRecurses) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  // The limit itself is allowed and one more is not. Brackets count only outside strings, so the
  // check has to follow quotes and escapes just as the parser does; wherever the two disagree,
  // depth could go uncounted.
  const Case cases[] = {
      {"a request body", R"({"account":1,"score":5})", true},
      {"at the limit", nested(kMaxBodyDepth), true},
      {"one past the limit", nested(kMaxBodyDepth + 1), false},
      {"1,001 deep", nested(1001), false},
      {"1,001 deep, unclosed", std::string(1001, '{'), false},
      {"brackets inside a string do not count",
       R"({"nickname":")" + std::string(1001, '[') + R"("})", true},
      {"an escaped quote keeps the string open", R"({"a":"\"[[[["})", true},
      // A comment could otherwise hide a quote and with it the brackets after it.
      {"comments are refused", "// \"\n" + nested(3), false},
      // jsoncpp skips a comment after a value even with comments turned off; a quote in it
      // then hid 200 brackets from the count, and the parser's own limit threw.
      {"a comment after a value hiding a quote", "[1/*\"*/," + nested(200) + "]", false},
      {"a comment after a member's value", R"({"account":1/* x */})", false},
      {"a comment before a member's name", R"({/* x */"account":1})", false},
      {"a comment after the body", R"({"account":1}// x)", false},
      {"a slash inside a text is a text", R"({"nickname":"a/*b*/c//"})", true},
  };
  for (const Case& c : cases) {
    Json::Value value;
    std::string error;
    EXPECT_EQ(parseBody(c.text, value, error), c.accepted) << c.name;
    // A refusal must come with a message and a success must leave it empty, so a caller may test
    // either.
    EXPECT_EQ(error.empty(), c.accepted) << c.name;
  }
}

TEST(JsonBody, NumbersAreJsonNumbersAndTextsStrictUtf8) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"integers, negatives, fractions, exponents", R"([0,-7,12,1.5,-0.25,3e2,4E-1,5e+3])", true},
      {"a minus sign alone", R"({"score":-})", false},
      {"a leading zero", R"({"score":01})", false},
      {"a plus sign", R"({"score":+1})", false},
      {"a point without digits after it", R"({"score":1.})", false},
      {"a point without digits before it", R"({"score":.5})", false},
      {"an exponent without digits", R"({"score":1e})", false},
      {"digits inside a text are a text", R"({"udid":"-01.e+"})", true},
      {"raw UTF-8", "{\"nickname\":\"\xE5\xB0\x8F\xE6\x98\x8E\"}", true},
      {"an overlong form", "{\"nickname\":\"\xC0\xAF\"}", false},
      {"a truncated sequence", "{\"nickname\":\"\xE5\xB0\"}", false},
      {"a surrogate written as bytes", "{\"nickname\":\"\xED\xB0\x80\"}", false},
      {"a lone surrogate escape", R"({"nickname":"\udc00"})", false},
      {"a key that is not UTF-8", "{\"\xFF\":1}", false},
  };
  for (const Case& c : cases) {
    Json::Value value;
    std::string error;
    EXPECT_EQ(parseBody(c.text, value, error), c.accepted) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace server
