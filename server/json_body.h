#pragma once
// Reading a request's JSON body without letting the peer choose how deep the parser recurses,
// and without the parser's leniencies: numbers must be JSON numbers and texts strict UTF-8.
#include <json/json.h>

#include <string>
#include <string_view>

namespace server {

// Deepest nesting of arrays and objects a request body may have; the game's bodies have two.
inline constexpr int kMaxBodyDepth = 64;

// Parses exactly `text` into `value`. False, with `error` saying why, for invalid JSON (a
// comment anywhere, which jsoncpp would skip in places even when told not to), a
// nesting deeper than kMaxBodyDepth (refused before the parser sees it, so it never throws), a
// number outside JSON's grammar ("-", "01", "1.", "+1"), or a text or key that is not strict
// UTF-8 (overlong forms, surrogates, truncated sequences).
bool parseBody(std::string_view text, Json::Value& value, std::string& error);

// Whether `text` is well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool isStrictUtf8(std::string_view text);

}  // namespace server
