#pragma once
// Reading the attributes of one layout element with the file's conversions. A missing attribute
// reads as 0 (false); a value that is not what the attribute needs is reported through the
// given function and read as 0 too. Private to the layout reader.

#include <tinyxml2.h>

#include <functional>
#include <string>

#include "ui/layout/ui_file_data.h"

namespace ui {

using ProblemReport = std::function<void(int line, const std::string& what)>;

class LayoutAttributes {
 public:
  LayoutAttributes(const tinyxml2::XMLElement& element, const ProblemReport& report)
      : element_(element), report_(report) {}

  bool has(const char* name) const { return element_.Attribute(name) != nullptr; }
  // Finite decimal number.
  float number(const char* name) const;
  // Decimal number truncated toward zero.
  int integer(const char* name) const;
  // "true", "false", or an integer (non-zero is true).
  bool boolean(const char* name) const;
  // Colour channel 0..255, truncated to a byte.
  unsigned char channel(const char* name) const;
  // Fraction 0..1, times 255, truncated to a byte.
  unsigned char alpha(const char* name) const;
  // Text of the attribute; missing gives "".
  std::string text(const char* name) const;
  ZVUIPoint point(const char* xName, const char* yName) const;

 private:
  void reportBad(const char* name, const char* needed) const;

  const tinyxml2::XMLElement& element_;
  const ProblemReport& report_;
};

}  // namespace ui
