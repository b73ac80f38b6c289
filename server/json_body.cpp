#include "json_body.h"

#include <memory>

namespace server {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the JSON number at the front of `s` (RFC 8259: -?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?),
// or 0 when it is not one. The parser would read "-" as 0 and "01" as 1.
std::size_t numberLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  if (i >= s.size() || !isDigit(s[i])) return 0;
  if (s[i] == '0') {
    ++i;
  } else {
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  if (i < s.size() && s[i] == '.') {
    if (++i >= s.size() || !isDigit(s[i])) return 0;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i >= s.size() || !isDigit(s[i])) return 0;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  // A number runs into the next structural character or white space, never into more of itself.
  if (i < s.size() &&
      (isDigit(s[i]) || s[i] == '.' || s[i] == '-' || s[i] == '+' || s[i] == 'e' || s[i] == 'E')) {
    return 0;
  }
  return i;
}

// One pass outside strings: the bracket depth (given up as soon as it passes the limit) and the
// grammar of every number. Empty when both hold, else the reason.
std::string lexicalProblem(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '/') {
      // Outside a string it can only open a comment, which JSON has none of. jsoncpp takes
      // comments after a value even when told not to, and a quote inside one would hide the
      // brackets after it from this count.
      return "comments are not JSON";
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxBodyDepth)
        return "nested deeper than " + std::to_string(kMaxBodyDepth) + " levels";
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if (c == '-' || c == '+' || c == '.' || isDigit(c)) {
      const std::size_t length = numberLength(text.substr(i));
      if (length == 0) return "a number is not written as JSON numbers are";
      i += length - 1;
    }
  }
  return {};
}

// Every text and key in `value`; the parser copies bytes and decodes \u escapes without checking
// that the result is UTF-8, so one name could be sent in several byte forms that look alike.
bool textsAreUtf8(const Json::Value& value) {
  if (value.isString()) {
    const char* begin = nullptr;
    const char* end = nullptr;
    return value.getString(&begin, &end) &&
           isStrictUtf8(std::string_view(begin, std::size_t(end - begin)));
  }
  if (value.isArray()) {
    for (const Json::Value& item : value) {
      if (!textsAreUtf8(item)) return false;
    }
  }
  if (value.isObject()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!isStrictUtf8(it.name()) || !textsAreUtf8(*it)) return false;
    }
  }
  return true;
}

}  // namespace

bool isStrictUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
      if (lead == 0xED) high = 0x9F;  // surrogates U+D800 to U+DFFF (CESU-8)
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong below U+10000
      if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
      return false;  // a continuation byte, an overlong C0/C1 lead or F5 and above
    }
    if (i + length > text.size()) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

bool parseBody(std::string_view text, Json::Value& value, std::string& error) {
  error = lexicalProblem(text);
  if (!error.empty()) return false;
  Json::CharReaderBuilder builder;
  // Above the pre-check, so jsoncpp's own limit (which throws) is never reached.
  builder["stackLimit"] = kMaxBodyDepth * 2;
  // Refused by the pass above already; the game never sends one.
  builder["allowComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &error)) return false;
  if (!textsAreUtf8(value)) {
    error = "a text is not UTF-8";
    value = Json::Value();
    return false;
  }
  return true;
}

}  // namespace server
