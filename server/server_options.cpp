#include "server_options.h"

#include "command_line.h"

namespace server {

int parseOptions(int argc, const char* const* argv, ProgramOptions& o) {
  CLI::App app{"The local game server: the game's TCP protocol and its HTTP side. Port 0 picks a free "
               "port; the ports bound are printed on the first line of standard output.",
               "lumerath_server"};
  app.add_option("--host", o.server.host, "address to listen on: a name, IPv4 or IPv6 address")
      ->check(command_line::kHost)
      ->capture_default_str();
  app.add_option("--port", o.server.port, "game port")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--http-port", o.server.httpPort, "HTTP port (photos, icons)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--db", o.database, "SQLite database file (:memory: keeps nothing)")
      ->check(CLI::Validator(
          [](std::string& path) { return path == ":memory:" ? std::string() : command_line::kWritableFile(path); },
          "FILE"))
      ->capture_default_str();
  app.add_option("--public-host", o.publicHost, "host name put into photo and icon addresses (default: --host)")
      ->check(command_line::kHost);
  app.add_option("--max-connections", o.server.limits.maxConnections,
                 "caps game and HTTP connections together; more are closed at once")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  int idleSeconds = o.server.limits.idleTimeoutMillis / 1000;
  app.add_option("--idle-timeout", idleSeconds,
                 "seconds after which a connection holding part of a request or unsent replies and "
                 "moving no byte is closed")
      ->check(CLI::Range(1, 24 * 3600))
      ->capture_default_str();
  long long closeAfter = 0;
  app.add_option("--fault-close-after", closeAfter, "fault: close a game connection once it has been sent this many bytes")
      ->check(CLI::Range(0LL, 1LL << 40));
  app.add_option("--fault-drip-ms", o.server.faults.dripMillis, "fault: replies go out one byte at a time, this many ms apart")
      ->check(CLI::Range(0, 59'999));
  app.add_flag("--fault-bad-version", o.server.faults.badVersion, "fault: replies carry version byte 2");
  app.add_flag("--fault-refuse", o.server.faults.refuse, "fault: every game connection is reset as soon as it is accepted");
  command_line::lastValueWins(app);

  const int status = command_line::parse(app, argc, argv);
  if (status != command_line::kGoOn) return status;
  o.server.host = command_line::withoutBrackets(o.server.host);
  o.publicHost = command_line::withoutBrackets(o.publicHost);
  o.server.limits.idleTimeoutMillis = idleSeconds * 1000;
  if (app.count("--fault-close-after")) o.server.faults.closeAfterBytes = std::size_t(closeAfter);
  return kStartServer;
}

}  // namespace server
