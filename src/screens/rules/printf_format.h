#pragma once
// Dictionary words used as printf formats come from a language file, which is outside input:
// a word is only used as a format when its conversions are exactly the ones the caller passes.

#include <string>

namespace printf_format {

// The conversion letters of `format` in order ("%d天%d小时" gives "dd"), "%%" skipped. Flags,
// a width and a precision in digits are allowed; a '*' width, a length modifier or a format
// ending in '%' make the format unusable, and the result is "?".
std::string conversions(const std::string& format);
// Whether `format` takes exactly the arguments described by `expected` (e.g. "dd" for two ints).
bool holds(const std::string& format, const std::string& expected);

}  // namespace printf_format
