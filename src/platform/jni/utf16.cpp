/*
 * Converts text between UTF-8 and UTF-16 by way of single code points. utf8ToUtf16 repeatedly
 * calls decodeUtf8, which moves the position forward, and splits large code points into surrogate
 * pairs; utf16ToUtf8 joins the pairs again and writes through appendUtf8. Both loops advance on
 * every pass, whatever the input, so they end.
 */
#include "platform/jni/utf16.h"

namespace platform::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the character at `at` and advances past it; a malformed sequence (overlong, a
// surrogate, past U+10FFFF, cut short) yields U+FFFD for its first byte only.
char32_t decodeUtf8(const std::string& s, size_t& at) {
  // Needs `at` below the size. The cast keeps bytes from 0x80 up from turning negative where char
  // is signed.
  const auto lead = static_cast<unsigned char>(s[at]);
  size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // `least` is the smallest value that needs this length. C0 AF decodes to 0x2F, below 0x80, and
    // is refused as overlong.
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // Checked before the loop so that it never reads past the end.
  if (at + length > s.size()) {
    ++at;
    return kReplacement;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(s[at + i]);
    if (!isContinuation(byte)) {
      // Only the lead byte is given up: E2 41 yields U+FFFD and then 'A', which skipping the whole
      // length would lose.
      ++at;
      return kReplacement;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return value;
}

// Expects a valid code point. U+20AC takes three bytes: E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input: no byte yields more than one unit.
  out.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    const char32_t c = decodeUtf8(utf8, at);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 has offset 0xF600, which gives the pair D83D DE00.
      const char32_t offset = c - 0x10000;
      out += static_cast<char16_t>(0xD800 + (offset >> 10));
      out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
  }
  return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    // The length is tested before the next unit is read, so a high surrogate at the end falls
    // through to the replacement below.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(utf16[i + 1]) - 0xDC00));
      // Skips the low half, already used.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace platform::jni
