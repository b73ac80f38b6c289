#include "json_body.h"

#include <memory>

namespace server {
namespace {

// Bracket depth outside strings; gives up as soon as it passes the limit.
bool nestingWithinLimit(std::string_view text) {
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
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxBodyDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace

bool parseBody(std::string_view text, Json::Value& value, std::string& error) {
  if (!nestingWithinLimit(text)) {
    error = "nested deeper than " + std::to_string(kMaxBodyDepth) + " levels";
    return false;
  }
  Json::CharReaderBuilder builder;
  // Above the pre-check, so jsoncpp's own limit (which throws) is never reached.
  builder["stackLimit"] = kMaxBodyDepth * 2;
  // A comment could hide a quote from the bracket count; the game never sends one.
  builder["allowComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  return reader->parse(text.data(), text.data() + text.size(), &value, &error);
}

}  // namespace server
