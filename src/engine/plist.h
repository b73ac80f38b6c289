#pragma once
// A small reader for XML property lists (sprite sheets, particle files): dict, array, string,
// real, integer, true and false. Dicts keep their keys in file order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class PlistValue {
 public:
  enum class Type { kNone, kDict, kArray, kString, kReal, kInteger, kBool };
  using Dict = std::vector<std::pair<std::string, PlistValue>>;
  using Array = std::vector<PlistValue>;

  Type type() const { return type_; }
  bool isDict() const { return type_ == Type::kDict; }
  bool isArray() const { return type_ == Type::kArray; }
  bool isString() const { return type_ == Type::kString; }
  // Real or integer.
  bool isNumber() const { return type_ == Type::kReal || type_ == Type::kInteger; }
  bool isBool() const { return type_ == Type::kBool; }

  const Dict& dict() const { return dict_; }
  const Array& array() const { return array_; }
  const std::string& string() const { return string_; }
  double number() const { return number_; }
  bool boolean() const { return boolean_; }

  // The value under `key` of a dict; null when absent or when this is no dict.
  const PlistValue* find(const std::string& key) const;
  // Numbers, numeric strings and booleans as a number; `fallback` otherwise.
  double numberOr(const std::string& key, double fallback) const;
  // The same as a whole number: the fraction cut off, and a number beyond the range of int
  // (a broken file may hold 1e300) taken as the nearest end of that range.
  int intOr(const std::string& key, int fallback) const;
  std::string stringOr(const std::string& key, const std::string& fallback) const;
  bool boolOr(const std::string& key, bool fallback) const;

  static PlistValue makeDict(Dict d);
  static PlistValue makeArray(Array a);
  static PlistValue makeString(std::string s);
  static PlistValue makeNumber(double n, bool integer);
  static PlistValue makeBool(bool b);

 private:
  Type type_ = Type::kNone;
  Dict dict_;
  Array array_;
  std::string string_;
  double number_ = 0;
  bool boolean_ = false;
};

// Parses `bytes`; on failure returns false with a one-line reason in `error`.
bool parsePlist(const std::vector<uint8_t>& bytes, PlistValue& out, std::string& error);
// Reads `fileName` through FileUtils and parses it; false with one diagnostic line naming
// the file when it is missing or broken.
bool loadPlistFile(const std::string& fileName, PlistValue& out);

// "{x,y}", "{w,h}" and "{{x,y},{w,h}}" as sprite sheets write them. False when malformed.
bool parsePointString(const std::string& text, Vec2& out);
bool parseSizeString(const std::string& text, Size& out);
bool parseRectString(const std::string& text, Rect& out);

}  // namespace engine
