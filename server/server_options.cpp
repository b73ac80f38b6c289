#include "server_options.h"

#include <charconv>
#include <cstdio>

#include "diagnostics.h"

namespace server {
namespace {

constexpr const char* kUsage =
    "usage: lumerath_server [--host ADDR] [--port N] [--http-port N] [--db PATH] [--public-host NAME]\n"
    "                       [--fault-close-after BYTES] [--fault-bad-version] [--fault-drip-ms MS]\n"
    "                       [--fault-refuse] [--max-connections N] [--idle-timeout SECONDS]\n"
    "Port 0 picks a free port; the chosen ports are printed on the first line.\n"
    "--db takes an SQLite file (default :memory:) or a PostgreSQL address, postgresql://...\n"
    "--max-connections (default 256) caps game and HTTP connections together; more are closed\n"
    "at once. --idle-timeout (default 60) closes a connection that holds part of a request or\n"
    "unsent replies and moves no byte for that long.\n";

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
    } else if (a == "--fault-drip-ms" && (n = numberValue()) && *n < 60000) {
      o.server.faults.dripMillis = int(*n);
    } else if (a == "--fault-bad-version") {
      o.server.faults.badVersion = true;
    } else if (a == "--fault-refuse") {
      o.server.faults.refuse = true;
    } else if (a == "--max-connections" && (n = numberValue()) && *n >= 1 && *n <= 1'000'000) {
      o.server.limits.maxConnections = int(*n);
    } else if (a == "--idle-timeout" && (n = numberValue()) && *n >= 1 && *n <= 24 * 3600) {
      o.server.limits.idleTimeoutMillis = int(*n * 1000);
    } else {
      diagnostic("lumerath_server: bad option or value near '" + a + "' (--help lists the options)");
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace server
