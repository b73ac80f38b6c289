#include "server_options.h"

#include <charconv>
#include <cstdio>

#include "diagnostics.h"

namespace server {
namespace {

constexpr const char* kUsage =
    "usage: lumerath_server [--host ADDR] [--port N] [--http-port N] [--db PATH] [--public-host "
    "NAME]\n"
    "                       [--fault-close-after BYTES] [--fault-bad-version] [--fault-drip-ms "
    "MS]\n"
    "                       [--fault-refuse] [--max-connections N] [--max-http-connections N]\n"
    "                       [--max-per-address N] [--idle-timeout SECONDS] [--session-timeout "
    "SECONDS]\n"
    "                       [--request-timeout SECONDS] [--min-receive-rate BYTES] "
    "[--max-upload-bytes BYTES]\n"
    "                       [--turn-cost BYTES] [--clock-offset-file PATH] [--accept-fast-rounds]\n"
    "Port 0 picks a free port; the chosen ports are printed on the first line.\n"
    "--db takes an SQLite file (default :memory:) or a PostgreSQL address, postgresql://...\n"
    "--max-connections (default 256) caps game connections, --max-http-connections (default 64)\n"
    "HTTP connections and --max-per-address (default 16) the connections of one address on each\n"
    "port; more are closed at once. --idle-timeout (default 60) closes a connection that holds\n"
    "part of a request or unsent replies and moves no byte for that long, --session-timeout\n"
    "(default 300) a game connection that sends nothing between requests. A request must arrive\n"
    "within --request-timeout (default 10) plus a second for every --min-receive-rate (default\n"
    "1024) bytes of it. --max-upload-bytes (default 32 MiB) bounds the upload bodies held at "
    "once,\n"
    "--turn-cost (default 16384) what one connection's requests may cost in one turn.\n"
    "--clock-offset-file (for tests) adds the whole seconds written in PATH, read at every\n"
    "request, to the server's clock. --accept-fast-rounds lets a round's own time run ahead of\n"
    "the clock, for headless runs that play faster than real time.\n";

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
    } else if (a == "--clock-offset-file") {
      const auto v = value();
      if (!v) break;
      o.clockOffsetFile = *v;
    } else if (a == "--port" && (n = numberValue()) && *n < 65536) {
      o.server.port = int(*n);
    } else if (a == "--http-port" && (n = numberValue()) && *n < 65536) {
      o.server.httpPort = int(*n);
    } else if (a == "--fault-close-after" && (n = numberValue())) {
      o.server.faults.closeAfterBytes = std::size_t(*n);
    } else if (a == "--fault-drip-ms" && (n = numberValue()) && *n < 60000) {
      o.server.faults.dripMillis = int(*n);
    } else if (a == "--accept-fast-rounds") {
      o.acceptFastRounds = true;
    } else if (a == "--fault-bad-version") {
      o.server.faults.badVersion = true;
    } else if (a == "--fault-refuse") {
      o.server.faults.refuse = true;
    } else if (a == "--max-connections" && (n = numberValue()) && *n >= 1 && *n <= 1'000'000) {
      o.server.limits.maxGameConnections = int(*n);
    } else if (a == "--max-http-connections" && (n = numberValue()) && *n >= 1 && *n <= 1'000'000) {
      o.server.limits.maxHttpConnections = int(*n);
    } else if (a == "--max-per-address" && (n = numberValue()) && *n >= 1 && *n <= 1'000'000) {
      o.server.limits.maxConnectionsPerAddress = int(*n);
    } else if (a == "--idle-timeout" && (n = numberValue()) && *n >= 1 && *n <= 24 * 3600) {
      o.server.limits.idleTimeoutMillis = int(*n * 1000);
    } else if (a == "--session-timeout" && (n = numberValue()) && *n >= 1 && *n <= 24 * 3600) {
      o.server.limits.sessionTimeoutMillis = int(*n * 1000);
    } else if (a == "--request-timeout" && (n = numberValue()) && *n >= 1 && *n <= 24 * 3600) {
      o.server.limits.requestTimeoutMillis = int(*n * 1000);
    } else if (a == "--min-receive-rate" && (n = numberValue()) && *n <= 1'000'000'000) {
      o.server.limits.minReceiveRate = int(*n);
    } else if (a == "--max-upload-bytes" && (n = numberValue()) && *n >= 1) {
      o.server.limits.maxUploadBytes = std::size_t(*n);
    } else if (a == "--turn-cost" && (n = numberValue()) && *n >= 1) {
      o.server.limits.turnCost = std::size_t(*n);
    } else {
      diagnostic("lumerath_server: bad option or value near '" + a + "' (--help lists the options)");
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace server
