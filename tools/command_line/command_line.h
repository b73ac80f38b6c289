#pragma once
// How every program of ours meets its command line, through CLI11: --help prints the usage to
// stdout and exits 0; a bad option or value prints one line to stderr naming the option and what
// it takes (its range or its choices) and exits 2, before the program does anything else.

#include <CLI/CLI.hpp>
#include <string>

namespace command_line {

// What parse() returns when the program should go on.
constexpr int kGoOn = -1;

// Parses argv into `app`: kGoOn, or the exit code the program ends with now.
int parse(CLI::App& app, int argc, const char* const* argv);

// An option given twice takes its last value, as a wrapper script's defaults followed by the
// user's own arguments expect. Applied to every option `app` has so far.
void lastValueWins(CLI::App& app);

// A file the program writes: its folder exists and is writable, and it is no folder itself.
extern const CLI::Validator kWritableFile;
// A folder the program writes into: it exists and is writable, or the program can make it in the
// nearest folder of its path that exists.
extern const CLI::Validator kWritableFolder;

// HOST:PORT, HOST a host name, an IPv4 address or an IPv6 address in brackets ("[::1]:9102"),
// PORT 1 to 65535.
struct HostPort {
  std::string host;  // without brackets
  int port = 0;
};
bool parseHostPort(const std::string& text, HostPort& out);
extern const CLI::Validator kHostPort;
// A host name, an IPv4 address or an IPv6 address (in brackets or not).
bool isHost(const std::string& text);
extern const CLI::Validator kHost;
// An IPv6 address comes without its brackets.
std::string withoutBrackets(const std::string& host);

}  // namespace command_line
