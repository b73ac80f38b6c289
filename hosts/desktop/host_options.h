#pragma once
// Command-line options of the desktop program. The options are declared in host_options.cpp;
// flags of other layers (--dev-round, --record FILE, ...) are declared there too and land in
// `extra`, so adding one needs no change here.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct HostOptions {
  std::string resources = "assets";  // folder searched for the app's files
  std::string writable;              // the player's files; defaultWritableDirectory() if empty
  int width = 640;                   // frame size in pixels
  int height = 960;
  bool headless = false;             // no window, no sound, fixed dt per frame
  bool drawOnlyScreenshots = false;  // headless: draw only the frames a screenshot is taken of
  int speed = 0;            // headless: game time at most this many times real time; 0: no limit
  int frames = 0;           // stop after this many frames; 0: no limit
  std::string screenshots;  // folder for screenshots; empty: "screenshots"
  std::string script;       // file of timed commands (see host_script.h)
  std::optional<uint32_t> seed;  // random seed; unset: fixed for headless, clock otherwise
  std::string lang;              // "ch", "en" or empty (the system's)
  bool demo = false;             // run the engine demo instead of the game
  // Other layers' flags by name without the dashes; flags without a value map to "1".
  std::map<std::string, std::string> extra;

  bool hasExtra(const std::string& name) const { return extra.count(name) != 0; }
};

// "HOST:PORT" (a name, a dotted IPv4 address or an IPv6 address in brackets, a port from 1 to
// 65535) split in two, the host without brackets; false when the text is not of that shape.
bool parseHostAndPort(const std::string& text, std::string& host, unsigned short& port);

// What parseHostOptions() returns when the program should run.
constexpr int kRunHost = -1;

// Fills `out` from the arguments (argv[0] is skipped); "--name value" and "--name=value" both
// work, and an option given twice keeps its last value. Returns kRunHost, or the exit code to
// end with now: 0 after --help (the usage on stdout), 2 after a bad option or value (one line on
// stderr naming it and what it takes). Files the run writes into and the nickname are checked
// here, before anything runs.
int parseHostOptions(int argc, const char* const* argv, HostOptions& out);

// $XDG_DATA_HOME/lumerath, else ~/.local/share/lumerath, else ./writable.
std::string defaultWritableDirectory();
