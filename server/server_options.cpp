#include "server_options.h"

#include <charconv>
#include <cstdio>

namespace server {
namespace {

constexpr const char* kUsage =
    "usage: lumerath_server [--host ADDR] [--port N] [--http-port N] [--db PATH] [--public-host NAME]\n"
    "                       [--fault-close-after BYTES] [--fault-bad-version] [--fault-drip-us US]\n"
    "                       [--fault-refuse]\n"
    "Port 0 picks a free port; the chosen ports are printed on the first line.\n";

std::optional<long long> number(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args) {
  ProgramOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    auto numberValue = [&]() -> std::optional<long long> {
      const std::optional<std::string> v = value();
      return v ? number(*v) : std::nullopt;
    };
    std::optional<long long> n;
    if (a == "--help") {
      std::printf("%s", kUsage);
      return std::nullopt;
    } else if (a == "--host") {
      const auto v = value();
      if (!v) break;
      o.server.host = *v;
    } else if (a == "--public-host") {
      const auto v = value();
      if (!v) break;
      o.publicHost = *v;
    } else if (a == "--db") {
      const auto v = value();
      if (!v) break;
      o.database = *v;
    } else if (a == "--port" && (n = numberValue()) && *n < 65536) {
      o.server.port = int(*n);
    } else if (a == "--http-port" && (n = numberValue()) && *n < 65536) {
      o.server.httpPort = int(*n);
    } else if (a == "--fault-close-after" && (n = numberValue())) {
      o.server.faults.closeAfterBytes = std::size_t(*n);
    } else if (a == "--fault-drip-us" && (n = numberValue()) && *n < 60000000) {
      o.server.faults.dripMicros = int(*n);
    } else if (a == "--fault-bad-version") {
      o.server.faults.badVersion = true;
    } else if (a == "--fault-refuse") {
      o.server.faults.refuse = true;
    } else {
      std::printf("lumerath_server: bad option or value near '%s'\n%s", a.c_str(), kUsage);
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace server
