#pragma once
// UTF-8 <-> UTF-16 for texts that cross to the Java host. Java's own "modified UTF-8" cannot
// carry characters outside the basic plane (an emoji in a nickname), so texts cross as UTF-16.
// Broken input never fails: each byte or unit that is not part of a well-formed character
// becomes U+FFFD.

#include <string>

namespace platform::jni {

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace platform::jni
