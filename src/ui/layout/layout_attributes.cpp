/*
 * Turns attribute text into numbers, flags and bytes. Numeric getters fetch the raw text, let
 * parseNumber accept or refuse it as a whole, then check the range before converting. The object
 * keeps only references, so the element and the report function must outlive it.
 */
#include "ui/layout/layout_attributes.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace ui {
namespace {

// The whole text must be one finite number (surrounding blanks allowed).
std::optional<double> parseNumber(const char* text) {
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Refuses text with no number at the start, such as "", overflow such as "1e999", and "nan" or
  // "inf", which strtod itself accepts.
  if (end == text || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  if (*end != '\0') return std::nullopt;
  return value;
}

unsigned char truncateToByte(double value) {
  if (value <= 0.0) return 0;
  if (value >= 255.0) return 255;
  return static_cast<unsigned char>(value);
}

}  // namespace

void LayoutAttributes::reportBad(const char* name, const char* needed) const {
  // Called only after the attribute was found, so its text is not null here.
  report_(element_.GetLineNum(), std::string("attribute ") + name + "=\"" +
                                     element_.Attribute(name) + "\" of <" + element_.Name() +
                                     "> is not " + needed + "; read as 0");
}

float LayoutAttributes::number(const char* name) const {
  const char* raw = element_.Attribute(name);
  if (!raw) return 0.0f;
  const auto value = parseNumber(raw);
  // Keeps the value within float range before the narrowing cast.
  if (!value || std::fabs(*value) > 3.0e38) {
    reportBad(name, "a number");
    return 0.0f;
  }
  return static_cast<float>(*value);
}

int LayoutAttributes::integer(const char* name) const {
  const char* raw = element_.Attribute(name);
  if (!raw) return 0;
  const auto value = parseNumber(raw);
  // The bounds allow for truncation: 2147483647.9 becomes 2147483647, but 2147483648 would not fit
  // an int.
  if (!value || *value <= -2147483649.0 || *value >= 2147483648.0) {
    reportBad(name, "an integer");
    return 0;
  }
  return static_cast<int>(*value);
}

bool LayoutAttributes::boolean(const char* name) const {
  const char* raw = element_.Attribute(name);
  if (!raw) return false;
  if (std::strcmp(raw, "true") == 0) return true;
  if (std::strcmp(raw, "false") == 0) return false;
  const auto value = parseNumber(raw);
  if (!value) {
    reportBad(name, "true, false or an integer");
    return false;
  }
  // Truncated first, so "0.5" is false and "-1" is true.
  return std::trunc(*value) != 0.0;
}

unsigned char LayoutAttributes::channel(const char* name) const {
  return truncateToByte(number(name));
}

unsigned char LayoutAttributes::alpha(const char* name) const {
  // 0.5 gives 127.5, stored as 127; values outside 0..1 are clamped to 0 or 255.
  return truncateToByte(static_cast<double>(number(name)) * 255.0);
}

std::string LayoutAttributes::text(const char* name) const {
  const char* raw = element_.Attribute(name);
  return raw ? raw : "";
}

ZVUIPoint LayoutAttributes::point(const char* xName, const char* yName) const {
  return {number(xName), number(yName)};
}

}  // namespace ui
