#include "net/json_read.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace net_json {

namespace {

// Deepest bracket nesting outside strings; stops counting once past the limit. A closing
// bracket before any opening one does not lower the count, so it cannot buy room for more.
// A '/' outside a string can only open a comment, which JSON has none of: one could hide a
// quote from this count, and jsoncpp takes some comments even when told not to.
bool strictAndWithinLimit(char const* data, size_t length) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = 0; i < length; ++i) {
    char c = data[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '/') {
      return false;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

// Building a reader costs about as much as parsing a typical reply, so each thread keeps one
// and reuses it: a reader holds no state from one parse to the next.
Json::CharReader& reader() {
  thread_local const std::unique_ptr<Json::CharReader> instance = [] {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    builder["collectComments"] = false;
    // Above the pre-check, so jsoncpp's own limit (which throws) is never reached.
    builder["stackLimit"] = kMaxDepth * 2;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
  }();
  return *instance;
}

}  // namespace

bool parse(char const* data, size_t length, Json::Value& out) {
  out = Json::Value();
  if (!data || length == 0 || !strictAndWithinLimit(data, length)) return false;
  std::string errors;
  bool parsed = false;
  // jsoncpp reports some faults only by throwing; none may leave a reply handler.
  try {
    parsed = reader().parse(data, data + length, &out, &errors);
  } catch (std::exception const&) {
    parsed = false;
  }
  if (!parsed) out = Json::Value();
  return parsed;
}

bool parse(std::string const& text, Json::Value& out) {
  return parse(text.data(), text.size(), out);
}

bool readInt(Json::Value const& object, char const* key, int& out) {
  if (!object.isObject() || !object.isMember(key) || !object[key].isInt()) return false;
  out = object[key].asInt();
  return true;
}

bool readInt64(Json::Value const& object, char const* key, long long& out) {
  if (!object.isObject() || !object.isMember(key) || !object[key].isInt64()) return false;
  out = object[key].asInt64();
  return true;
}

bool readString(Json::Value const& object, char const* key, std::string& out) {
  if (!object.isObject() || !object.isMember(key) || !object[key].isString()) return false;
  out = object[key].asString();
  return true;
}

bool readBool(Json::Value const& object, char const* key, bool& out) {
  if (!object.isObject() || !object.isMember(key) || !object[key].isBool()) return false;
  out = object[key].asBool();
  return true;
}

Json::Value const* readArray(Json::Value const& object, char const* key) {
  if (!object.isObject() || !object.isMember(key) || !object[key].isArray()) return nullptr;
  return &object[key];
}

std::string writeCompact(Json::Value const& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value) + "\n";
}

}  // namespace net_json
