/*
 * Checks command line values before a program acts on them and turns the outcome of parsing into
 * an exit code or a signal to go on. The validators return an empty string for a good value and
 * otherwise the message that parse() prints. The path checks only look at the file system and
 * create nothing, and the host checks go by spelling, with no name lookup.
 */
#include "command_line.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>

namespace command_line {
namespace {

namespace fs = std::filesystem;

// Making an entry in a folder takes search permission as well as write permission, hence both
// flags. With the error code overload a missing folder gives false and does not throw.
bool writableFolder(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder, error) && access(folder.c_str(), W_OK | X_OK) == 0;
}

// A bare name such as "out.bin" has an empty parent path, which stands for the current folder.
fs::path folderOf(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// IPv4 addresses pass here too, being digits and dots, so callers test separately only for IPv6.
bool isHostName(const std::string& text) {
  if (text.empty() || text.size() > 253 || text.front() == '-' || text.front() == '.') return false;
  for (const char c : text) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '-' && c != '.') return false;
  }
  return true;
}

bool isIpv6(const std::string& text) {
  in6_addr address{};
  return inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

}  // namespace

int parse(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a request for help as an exception as well, told apart by its exit code of 0.
    if (error.get_exit_code() == 0) {  // --help
      std::cout << app.help();
      return 0;
    }
    std::cerr << app.get_name() << ": " << error.what() << " (--help lists the options)\n";
    return 2;
  }
  return kGoOn;
}

void lastValueWins(CLI::App& app) {
  for (CLI::Option* option : app.get_options()) {
    if (option->get_expected_max() == 1)
      option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
}

const CLI::Validator kWritableFile(
    [](const std::string& path) -> std::string {
      std::error_code error;
      if (fs::is_directory(path, error)) return path + " is a folder, not a file";
      if (!writableFolder(folderOf(path))) {
        return path + " cannot be written: " + folderOf(path).string() + " is no writable folder";
      }
      if (fs::exists(path, error) && access(path.c_str(), W_OK) != 0)
        return path + " is not writable";
      return {};
    },
    "FILE");

const CLI::Validator kWritableFolder(
    [](const std::string& path) -> std::string {
      std::error_code error;
      if (fs::exists(path, error)) {
        return writableFolder(path) ? std::string() : path + " is no writable folder";
      }
      // Made absolute first, so that a relative path also climbs to a folder that exists. For
      // /tmp/a/b/c with only /tmp present, the walk goes from /tmp/a/b to /tmp/a to /tmp. The root
      // is its own parent, so the loop has to stop there.
      fs::path existing = fs::absolute(path, error).parent_path();
      while (!existing.empty() && !fs::exists(existing, error) &&
             existing != existing.root_path()) {
        existing = existing.parent_path();
      }
      if (!writableFolder(existing))
        return path + " cannot be made: " + existing.string() + " is no writable folder";
      return {};
    },
    "DIR");

bool isHost(const std::string& text) {
  const std::string host = withoutBrackets(text);
  return isHostName(host) || isIpv6(host);
}

std::string withoutBrackets(const std::string& host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    return host.substr(1, host.size() - 2);
  return host;
}

bool parseHostPort(const std::string& text, HostPort& out) {
  // The last colon separates the port: "[::1]:9102" splits into "[::1]" and "9102", while "::1:80"
  // leaves the unbracketed host "::1" and is refused.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  if (host.find(':') != std::string::npos) {  // IPv6 must be bracketed so the port stays apart
    if (host.size() < 2 || host.front() != '[' || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
    if (!isIpv6(host)) return false;
  } else if (!isHostName(host)) {
    return false;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // An empty port gives an error, "80x" stops before the end, and 70000 converts but is out of
  // range. `out` is written only after all checks pass.
  if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
    return false;
  out = {host, value};
  return true;
}

const CLI::Validator kHostPort(
    [](const std::string& text) -> std::string {
      HostPort parsed;
      if (parseHostPort(text, parsed)) return {};
      return text +
             " is not HOST:PORT (HOST a name, an IPv4 address or [an IPv6 address], PORT 1 to "
             "65535)";
    },
    "HOST:PORT");

const CLI::Validator kHost(
    [](const std::string& text) -> std::string {
      return isHost(text) ? std::string()
                          : text + " is not a host name, an IPv4 or an IPv6 address";
    },
    "HOST");

}  // namespace command_line
