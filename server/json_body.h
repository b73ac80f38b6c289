#pragma once
// Reading a request's JSON body without letting the peer choose how deep the parser recurses.
#include <json/json.h>

#include <string>
#include <string_view>

namespace server {

// Deepest nesting of arrays and objects a request body may have; the game's bodies have two.
inline constexpr int kMaxBodyDepth = 64;

// Parses exactly `text` into `value`. False, with `error` saying why, for invalid JSON or a
// nesting deeper than kMaxBodyDepth (refused before the parser sees it, so it never throws).
bool parseBody(std::string_view text, Json::Value& value, std::string& error);

}  // namespace server
