/*
 * Scans a format once from left to right and collects its conversion letters, which holds then
 * compares with the expected list.
 */
#include "screens/rules/printf_format.h"

#include <cctype>
#include <cstring>

namespace printf_format {

std::string conversions(const std::string& format) {
  std::string found;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    }
    // The l in "%ld" is not in this set, so the whole format yields "?", whatever was found before
    // it.
    if (i >= format.size() || !std::strchr("diouxXcs", format[i])) return "?";
    found += format[i];
  }
  return found;
}

bool holds(const std::string& format, const std::string& expected) {
  return conversions(format) == expected;
}

}  // namespace printf_format
