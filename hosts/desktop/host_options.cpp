#include "host_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

namespace {

bool parseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return false;
  out = value;
  return true;
}

// The frame sizes the game has layouts and resolution profiles for; the first is the default.
constexpr const char* kFrameSizes[] = {"640x960", "720x1280", "768x1024"};

// "640x960, 720x1280 or 768x1024"
std::string frameSizeList() {
  std::string list;
  const size_t count = std::size(kFrameSizes);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += kFrameSizes[i];
  }
  return list;
}

bool parseSize(const std::string& text, HostOptions& o) {
  if (std::find(std::begin(kFrameSizes), std::end(kFrameSizes), text) == std::end(kFrameSizes)) {
    return false;
  }
  const size_t x = text.find('x');
  return parseInt(text.substr(0, x), 1, 8192, o.width) && parseInt(text.substr(x + 1), 1, 8192, o.height);
}

struct OptionEntry {
  const char* name;
  const char* valueName;  // null: a flag without a value
  std::string help;
  // Stores the value; false when the value is not acceptable.
  std::function<bool(const std::string& value, HostOptions&)> apply;
  std::string expected = {};  // what a refused value should have been; empty: valueName
};

// Stores a value that must not be empty.
std::function<bool(const std::string&, HostOptions&)> toText(std::string HostOptions::*field) {
  return [field](const std::string& value, HostOptions& o) {
    o.*field = value;
    return !value.empty();
  };
}

// Sets a flag that takes no value.
std::function<bool(const std::string&, HostOptions&)> toFlag(bool HostOptions::*field) {
  return [field](const std::string&, HostOptions& o) {
    o.*field = true;
    return true;
  };
}

// Stores an address "HOST:PORT" under its name, once it is known to be one.
std::function<bool(const std::string&, HostOptions&)> toAddress(const char* name) {
  return [name](const std::string& value, HostOptions& o) {
    std::string host;
    unsigned short port = 0;
    if (!parseHostAndPort(value, host, port)) return false;
    o.extra[name] = value;
    return true;
  };
}

// Stores a flag of another layer under its name.
std::function<bool(const std::string&, HostOptions&)> toExtra(const char* name) {
  return [name](const std::string& value, HostOptions& o) {
    o.extra[name] = value;
    return true;
  };
}

const std::vector<OptionEntry>& optionTable() {
  static const std::vector<OptionEntry> table = {
      {"resources", "DIR", "folder of the app's files (default: assets)",
       toText(&HostOptions::resources)},
      {"writable", "DIR", "folder for the player's files (default: a per-user data folder)",
       toText(&HostOptions::writable)},
      {"size", "WxH", "frame size in pixels: " + frameSizeList() + " (default " + kFrameSizes[0] + ")",
       [](const std::string& v, HostOptions& o) { return parseSize(v, o); }, frameSizeList()},
      {"headless", nullptr, "no window and no sound; a fixed time step per frame",
       toFlag(&HostOptions::headless)},
      {"frames", "N", "stop after N frames",
       [](const std::string& v, HostOptions& o) { return parseInt(v, 1, 100000000, o.frames); }},
      {"screenshots", "DIR", "folder the screenshots are written to",
       toText(&HostOptions::screenshots)},
      {"script", "FILE", "timed commands: taps, keys, text, dialog answers, screenshots",
       toText(&HostOptions::script)},
      {"seed", "N", "seed of the random source",
       [](const std::string& v, HostOptions& o) {
         int seed = 0;
         if (!parseInt(v, 0, 2147483647, seed)) return false;
         o.seed = static_cast<uint32_t>(seed);
         return true;
       }},
      {"lang", "ch|en", "language of the texts",
       [](const std::string& v, HostOptions& o) {
         o.lang = v;
         return v == "ch" || v == "en";
       }},
      {"demo", nullptr, "run the engine demo scene",
       toFlag(&HostOptions::demo)},
      {"help", nullptr, "print this list", toExtra("help")},
      // Flags of the game layers, read through HostOptions::extra.
      {"dev-round", nullptr, "start straight in a round", toExtra("dev-round")},
      {"record", "FILE", "record the run's input to FILE", toExtra("record")},
      {"replay", "FILE", "replay the input recorded in FILE", toExtra("replay")},
      {"random-taps", "N", "tap N random places over the run", toExtra("random-taps")},
      {"store", "succeed|fail|cancel", "answer every test-store purchase this way, without its dialog",
       [](const std::string& v, HostOptions& o) {
         o.extra["store"] = v;
         return v == "succeed" || v == "fail" || v == "cancel";
       }},
      {"store-key", "HEX", "the test store's Ed25519 private key that signs receipts (default: the test key)",
       [](const std::string& v, HostOptions& o) {
         o.extra["store-key"] = v;
         return v.size() == 64;
       }},
      {"server", "HOST:PORT", "the game server (default: the built-in setting)", toAddress("server")},
      {"http", "HOST:PORT", "the game server's photo upload (default: the built-in setting)",
       toAddress("http")},
      {"autoplay", nullptr, "play the whole game by itself: registration, menu, two rounds",
       toExtra("autoplay")},
      {"nickname", "NAME", "the nickname --autoplay registers a new player with",
       toExtra("nickname")},
      {"photo", "FILE", "the picture the photo picker hands the game (a JPEG or PNG)",
       toExtra("photo")},
  };
  return table;
}

}  // namespace

bool parseHostAndPort(const std::string& text, std::string& host, unsigned short& port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int number = 0;
  if (!parseInt(text.substr(colon + 1), 1, 65535, number)) return false;
  host = text.substr(0, colon);
  for (char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '-';
    if (!allowed) return false;
  }
  port = static_cast<unsigned short>(number);
  return true;
}

bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      error = "unexpected argument \"" + arg + "\" (options start with --; see --help)";
      return false;
    }
    std::string name = arg.substr(2);
    std::optional<std::string> inlineValue;
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const OptionEntry* entry = nullptr;
    for (const OptionEntry& s : optionTable()) {
      if (name == s.name) entry = &s;
    }
    if (entry == nullptr) {
      error = "unknown option --" + name + " (see --help)";
      return false;
    }
    std::string value = "1";
    if (entry->valueName != nullptr) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        error = "--" + name + " needs a value " + entry->valueName;
        return false;
      }
    } else if (inlineValue) {
      error = "--" + name + " takes no value";
      return false;
    }
    if (!entry->apply(value, out)) {
      const std::string expected = !entry->expected.empty() ? entry->expected
                                   : entry->valueName != nullptr ? entry->valueName
                                                                 : "no value";
      error = "bad value \"" + value + "\" for --" + name + " (expected " + expected + ")";
      return false;
    }
  }
  return true;
}

std::string hostOptionsUsage() {
  std::string text = "usage: lumerath [options]\n";
  for (const OptionEntry& s : optionTable()) {
    std::string flag = std::string("  --") + s.name;
    if (s.valueName != nullptr) flag += std::string(" ") + s.valueName;
    if (flag.size() < 24) flag.resize(24, ' ');
    text += flag + " " + s.help + "\n";
  }
  return text;
}

std::string defaultWritableDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/lumerath";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/lumerath";
  }
  return "writable";
}
