#pragma once
// Command-line options of the desktop program. The table of recognised flags lives in
// host_options.cpp; flags of other layers (--dev-round, --record FILE, ...) are added to
// that table and land in `extra`, so adding one needs no change here.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct HostOptions {
  std::string resources = "assets";  // folder searched for the app's files
  std::string writable;              // the player's files; defaultWritableDirectory() if empty
  int width = 640;                   // frame size in pixels
  int height = 960;
  bool headless = false;         // no window, no sound, fixed dt per frame
  int frames = 0;                // stop after this many frames; 0: no limit
  std::string screenshots;       // folder for screenshots; empty: "screenshots"
  std::string script;            // file of timed commands (see host_script.h)
  std::optional<uint32_t> seed;  // random seed; unset: fixed for headless, clock otherwise
  std::string lang;              // "ch", "en" or empty (the system's)
  bool demo = false;             // run the engine demo instead of the game
  // Other layers' flags by name without the dashes; flags without a value map to "1".
  std::map<std::string, std::string> extra;

  bool hasExtra(const std::string& name) const { return extra.count(name) != 0; }
};

// "HOST:PORT" (a name or dotted IPv4, a port from 1 to 65535) split in two; false when the
// text is not of that shape.
bool parseHostAndPort(const std::string& text, std::string& host, unsigned short& port);

// Fills `out` from the arguments (argv[0] is skipped). Accepts "--name value" and
// "--name=value". False with a one-line reason in `error` on an unknown flag or bad value.
// "--help" sets `extra["help"]`.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);

// One line per flag, for --help.
std::string hostOptionsUsage();

// $XDG_DATA_HOME/lumerath, else ~/.local/share/lumerath, else ./writable.
std::string defaultWritableDirectory();
