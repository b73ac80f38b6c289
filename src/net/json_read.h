#pragma once
// Checked reading of JSON from the network. jsoncpp throws on a type mismatch and on very
// deep nesting; these helpers test every type and bound the nesting before parsing, so a
// malformed body is a failed read, never a throw.
#include <json/value.h>

#include <string>

namespace net_json {

// Deepest nesting of arrays and objects a body may have.
inline constexpr int kMaxDepth = 64;

// Parses exactly [data, data + length). False for invalid JSON, a comment, too deep a
// nesting or an empty text; `out` is then null.
bool parse(char const* data, size_t length, Json::Value& out);
bool parse(std::string const& text, Json::Value& out);

// Each reader leaves `out` unchanged and returns false unless `object` is an object holding
// `key` with a value of the wanted type.
bool readInt(Json::Value const& object, char const* key, int& out);
bool readInt64(Json::Value const& object, char const* key, long long& out);
bool readString(Json::Value const& object, char const* key, std::string& out);
bool readBool(Json::Value const& object, char const* key, bool& out);
// A pointer to the array under `key`, or null.
Json::Value const* readArray(Json::Value const& object, char const* key);

// Compact one-line text followed by a line feed, the form every request body takes.
std::string writeCompact(Json::Value const& value);

}  // namespace net_json
