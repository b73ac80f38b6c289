/*
 * Appends little-endian numbers and length-prefixed texts through chained calls, so a test can
 * also write counts and lengths that do not match what follows.
 */
#pragma once
// Builds language files byte by byte, independently of the encoder under test.

#include <cstdint>
#include <string>
#include <vector>

class LanguageFileBuilder {
 public:
  LanguageFileBuilder& int32(int32_t v) {
    // Lowest byte first: 7 becomes 07 00 00 00.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  LanguageFileBuilder& int16(int16_t v) {
    bytes_.push_back(static_cast<unsigned char>(v));
    bytes_.push_back(static_cast<unsigned char>(v >> 8));
    return *this;
  }
  LanguageFileBuilder& text(const std::string& s) {
    // The length counts bytes: three Chinese characters in UTF-8 make 9.
    int16(static_cast<int16_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  LanguageFileBuilder& entry(const std::string& key, const std::string& value) {
    return text(key).text(value);
  }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};
