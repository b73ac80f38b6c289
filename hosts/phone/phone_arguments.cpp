#include "phone_arguments.h"

#include <charconv>
#include <cstring>

namespace {

template <typename Number>
bool readNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [stop, result] = std::from_chars(text.data(), end, out);
  return result == std::errc() && stop == end;
}

bool readAddress(const std::string& text, std::string& host, unsigned short& port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  return readNumber(text.substr(colon + 1), port) && port != 0;
}

bool readSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  return x != std::string::npos && readNumber(text.substr(0, x), width) &&
         readNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 4096 &&
         height <= 4096;
}

}  // namespace

bool readPhoneArguments(int argc, const char* const* argv, PhoneArguments& out,
                        std::string& error) {
  // argv[0] is the program's (or the library's) name.
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--headless" || name == "--autoplay") {
      (name == "--headless" ? out.headless : out.autoplay) = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = name + ": unknown argument, or its value is missing";
      return false;
    }
    const std::string value = argv[++i];
    bool ok = true;
    if (name == "--resources") {
      out.resources = value;
    } else if (name == "--writable") {
      out.writable = value;
    } else if (name == "--screenshot") {
      out.screenshot = value;
    } else if (name == "--screenshots") {
      out.screenshots = value;
    } else if (name == "--size") {
      ok = readSize(value, out.width, out.height);
    } else if (name == "--frames") {
      ok = readNumber(value, out.frames) && out.frames >= 0;
    } else if (name == "--seed") {
      uint32_t seed = 0;
      ok = readNumber(value, seed);
      out.seed = seed;
    } else if (name == "--server") {
      ok = readAddress(value, out.serverHost, out.serverPort);
    } else if (name == "--http") {
      ok = readAddress(value, out.httpHost, out.httpPort);
    } else {
      error = name + ": unknown argument";
      return false;
    }
    if (!ok) {
      error = name + " " + value + ": not a valid value";
      return false;
    }
  }
  return true;
}
