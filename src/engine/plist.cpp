/*
 * Turns property-list XML into a tree of PlistValue and reads numbers out of brace-wrapped text.
 * loadPlistFile fetches the bytes for parsePlist, which checks the root and lets parseElement
 * recurse through the first element inside it; a failure at any level stops the walk and comes
 * back as false with the reason in `error`. The finished tree is queried through find and the
 * getters built on it, which answer with the caller's fallback rather than fail. parseNumber
 * decides what counts as a number for elements, string values and pairs alike.
 */
#include "engine/plist.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/diagnostics.h"
#include "engine/file_utils.h"

namespace engine {
namespace {
// Deeper nesting than any sheet needs is taken as a broken (or hostile) file.
constexpr int kMaxDepth = 64;

// The whole text must be one finite number, with blanks allowed on either side: strtod skips the
// leading ones and the loop the trailing ones. "12 " gives 12, while "12px", "" and "1e999"
// (infinite) are refused. Except for null text, `out` is overwritten even when the result is
// false.
bool parseNumber(const char* text, double& out) {
  if (!text) return false;
  char* end = nullptr;
  out = std::strtod(text, &end);
  while (end && *end && std::strchr(" \t\r\n", *end)) ++end;
  return end != text && end && *end == '\0' && std::isfinite(out);
}

// `out` is assigned only after all children have parsed, so a failed branch leaves it as it was.
// `depth` is 0 for the top value and grows by one per level, so kMaxDepth itself is still
// accepted.
bool parseElement(const tinyxml2::XMLElement* element, PlistValue& out, std::string& error,
                  int depth) {
  if (depth > kMaxDepth) {
    error = "nesting too deep";
    return false;
  }
  const char* name = element->Name();
  const char* text = element->GetText();
  if (std::strcmp(name, "dict") == 0) {
    PlistValue::Dict dict;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      if (std::strcmp(child->Name(), "key") != 0) {
        error = std::string("expected <key> in <dict>, found <") + child->Name() + ">";
        return false;
      }
      // Keys and values are siblings, so the element after a key is its value whatever its type; a
      // key at the end of the dict has none.
      const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
      if (!valueElement) {
        error =
            std::string("key '") + (child->GetText() ? child->GetText() : "") + "' has no value";
        return false;
      }
      PlistValue value;
      if (!parseElement(valueElement, value, error, depth + 1)) return false;
      dict.emplace_back(child->GetText() ? child->GetText() : "", std::move(value));
      // Steps onto the value so that the loop's own advance lands on the next key.
      child = valueElement;
    }
    out = PlistValue::makeDict(std::move(dict));
  } else if (std::strcmp(name, "array") == 0) {
    PlistValue::Array array;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      PlistValue value;
      if (!parseElement(child, value, error, depth + 1)) return false;
      array.push_back(std::move(value));
    }
    out = PlistValue::makeArray(std::move(array));
  } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
             std::strcmp(name, "data") == 0) {
    // Dates and data are kept as their text; nothing of ours reads them.
    out = PlistValue::makeString(text ? text : "");
  } else if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
    double number = 0;
    if (!parseNumber(text, number)) {
      error = std::string("<") + name + "> holds '" + (text ? text : "") + "', not a number";
      return false;
    }
    out = PlistValue::makeNumber(number, name[0] == 'i');
  } else if (std::strcmp(name, "true") == 0) {
    out = PlistValue::makeBool(true);
  } else if (std::strcmp(name, "false") == 0) {
    out = PlistValue::makeBool(false);
  } else {
    error = std::string("unknown element <") + name + ">";
    return false;
  }
  return true;
}

// Splits "{a,b}" into two numbers.
bool parsePair(const std::string& text, float& a, float& b) {
  // The outermost braces count and text outside them is ignored. "{12, -3}" leaves "12, -3", split
  // at the first comma into 12 and -3; "{1,2,3}" fails because "2,3" is not a number.
  size_t open = text.find('{'), close = text.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  const std::string inner = text.substr(open + 1, close - open - 1);
  const size_t comma = inner.find(',');
  if (comma == std::string::npos) return false;
  double x = 0, y = 0;
  if (!parseNumber(inner.substr(0, comma).c_str(), x) ||
      !parseNumber(inner.substr(comma + 1).c_str(), y))
    return false;
  a = static_cast<float>(x);
  b = static_cast<float>(y);
  return true;
}
}  // namespace

// Linear search in file order, so the first of two equal keys wins. Values that are not dicts have
// an empty dict_ and give null. The pointer aims into this value and must not outlive it.
const PlistValue* PlistValue::find(const std::string& key) const {
  for (const auto& [k, v] : dict_)
    if (k == key) return &v;
  return nullptr;
}

double PlistValue::numberOr(const std::string& key, double fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  if (v->isNumber()) return v->number_;
  if (v->isBool()) return v->boolean_ ? 1 : 0;
  double parsed = 0;
  if (v->isString() && parseNumber(v->string_.c_str(), parsed)) return parsed;
  return fallback;
}

std::string PlistValue::stringOr(const std::string& key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  return v && v->isString() ? v->string_ : fallback;
}

int PlistValue::intOr(const std::string& key, int fallback) const {
  // Numbers are finite (parseNumber refuses the rest), so the clamp leaves a castable value.
  const double value =
      std::clamp(std::trunc(numberOr(key, fallback)), double(std::numeric_limits<int>::min()),
                 double(std::numeric_limits<int>::max()));
  return static_cast<int>(value);
}

// Unlike numberOr, this does not parse strings: the text "1" gives the fallback, while the number
// 1 gives true.
bool PlistValue::boolOr(const std::string& key, bool fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  if (v->isBool()) return v->boolean_;
  if (v->isNumber()) return v->number_ != 0;
  return fallback;
}

// Each factory fills just the field that goes with its type and leaves the others at their
// defaults, which find relies on.
PlistValue PlistValue::makeDict(Dict d) {
  PlistValue v;
  v.type_ = Type::kDict;
  v.dict_ = std::move(d);
  return v;
}
PlistValue PlistValue::makeArray(Array a) {
  PlistValue v;
  v.type_ = Type::kArray;
  v.array_ = std::move(a);
  return v;
}
PlistValue PlistValue::makeString(std::string s) {
  PlistValue v;
  v.type_ = Type::kString;
  v.string_ = std::move(s);
  return v;
}
PlistValue PlistValue::makeNumber(double n, bool integer) {
  PlistValue v;
  v.type_ = integer ? Type::kInteger : Type::kReal;
  v.number_ = n;
  return v;
}
PlistValue PlistValue::makeBool(bool b) {
  PlistValue v;
  v.type_ = Type::kBool;
  v.boolean_ = b;
  return v;
}

bool parsePlist(const std::vector<uint8_t>& bytes, PlistValue& out, std::string& error) {
  // Cleared first, so after a failure `out` is of type kNone rather than holding an earlier tree.
  out = PlistValue();
  tinyxml2::XMLDocument doc;
  if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
      tinyxml2::XML_SUCCESS) {
    error =
        std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unknown error");
    return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Name(), "plist") != 0) {
    error = "root element is not <plist>";
    return false;
  }
  const tinyxml2::XMLElement* top = root->FirstChildElement();
  if (!top) {
    error = "<plist> is empty";
    return false;
  }
  return parseElement(top, out, error, 0);
}

bool loadPlistFile(const std::string& fileName, PlistValue& out) {
  std::vector<uint8_t> bytes;
  if (!FileUtils::instance().readFile(fileName, bytes)) return false;
  std::string error;
  if (!parsePlist(bytes, out, error)) {
    diagnostic("plist '" + fileName + "': " + error);
    return false;
  }
  return true;
}

bool parsePointString(const std::string& text, Vec2& out) { return parsePair(text, out.x, out.y); }

bool parseSizeString(const std::string& text, Size& out) {
  return parsePair(text, out.width, out.height);
}

bool parseRectString(const std::string& text, Rect& out) {
  // "{{x,y},{w,h}}": the first inner pair ends at the first '}'.
  const size_t firstClose = text.find('}');
  if (firstClose == std::string::npos) return false;
  const size_t secondOpen = text.find('{', firstClose);
  if (secondOpen == std::string::npos) return false;
  // In "{{2,3},{4,5}}" firstClose is 5 and secondOpen 7, so these cut out "{2,3}" and "{4,5}",
  // with the braces parsePair needs.
  const std::string first = text.substr(text.find('{') + 1, firstClose - text.find('{'));
  const std::string second = text.substr(secondOpen, text.find('}', secondOpen) - secondOpen + 1);
  // The origin is written before the second pair is parsed, so `out` is meaningful only when the
  // result is true.
  return parsePair(first, out.origin.x, out.origin.y) &&
         parsePair(second, out.size.width, out.size.height);
}

}  // namespace engine
