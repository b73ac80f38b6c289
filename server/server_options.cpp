/*
 * Declares the command line with CLI11 and writes what it parses into the caller's ProgramOptions.
 * Most options are bound straight to a field, so the values the caller passes in are the defaults,
 * and range checks reject a bad value during parsing. Options whose absence must stay visible, or
 * whose unit differs from the field's, go through a callback instead. The two host names are
 * normalised last, after a successful parse.
 */
#include "server_options.h"

#include "command_line.h"
#include "storage_address.h"

namespace server {

namespace {

// Limits in seconds on the command line, in milliseconds inside.
void addSeconds(CLI::App& app, const std::string& name, int& millis, const std::string& help) {
  // The callback writes through the reference to the caller's limit, which therefore has to
  // outlive the parse. No variable is bound here that the help could read a default from, so it is
  // given by hand and in seconds: 30000 ms is shown as 30. The largest value, 24 hours, becomes
  // 86,400,000 ms and fits an int.
  app.add_option_function<int>(
         name, [&millis](int seconds) { millis = seconds * 1000; }, help)
      ->check(CLI::Range(1, 24 * 3600))
      ->default_str(std::to_string(millis / 1000));
}

}  // namespace

int parseOptions(int argc, const char* const* argv, ProgramOptions& o) {
  CLI::App app{
      "The local game server: the game's TCP protocol and its HTTP side. Port 0 picks a free "
      "port; the ports bound are printed on the first line of standard output.",
      "lumerath_server"};
  // An alias into `o`, not a copy: options bound to `limits` below change the caller's options
  // directly. capture_default_str() takes the value a field holds at that moment for the help
  // text, so defaults have to be in place before this function is called.
  ConnectionLimits& limits = o.server.limits;
  app.add_option("--host", o.server.host, "address to listen on: a name, IPv4 or IPv6 address")
      ->check(command_line::kHost)
      ->capture_default_str();
  app.add_option("--port", o.server.port, "game port")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--http-port", o.server.httpPort, "HTTP port (photos, icons)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option(
         "--db", o.database,
         "SQLite database file (:memory: keeps nothing) or PostgreSQL address postgresql://...")
      ->check(CLI::Validator(
          [](std::string& path) {
            // An empty string means the value is accepted. The in-memory name and a PostgreSQL
            // address are not files, so they must get past the file check, which is applied to
            // everything else.
            return path == ":memory:" || isPostgresAddress(path)
                       ? std::string()
                       : command_line::kWritableFile(path);
          },
          "FILE"))
      ->capture_default_str();
  app.add_option("--workers", o.workers,
                 "serving processes on the same ports and database; a killed one is replaced")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  // Set by a callback so that the optional stays empty when the option is missing. An explicit 0
  // means no replay threads, while empty asks for the default share of the cores, and the two must
  // not be confused.
  app.add_option_function<int>(
         "--replay-threads", [&o](int threads) { o.replayThreads = threads; },
         "threads of each process replaying reported rounds beside its serving loop (0: the loop "
         "replays them itself); default the processor's cores shared among the workers")
      ->check(CLI::Range(0, 256));
  app.add_flag("--share-ports", o.server.sharePorts,
               "let processes started separately listen on the same ports (SO_REUSEPORT)");
  app.add_option("--public-host", o.publicHost,
                 "host name put into photo and icon addresses (default: --host)")
      ->check(command_line::kHost);
  app.add_option("--max-connections", limits.maxGameConnections,
                 "game connections at once; more are closed at once")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  app.add_option("--max-http-connections", limits.maxHttpConnections, "HTTP connections at once")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  app.add_option("--max-per-address", limits.maxConnectionsPerAddress,
                 "connections of one address on each port")
      ->check(CLI::Range(1, 1'000'000))
      ->capture_default_str();
  addSeconds(app, "--idle-timeout", limits.idleTimeoutMillis,
             "closes a connection that holds part of a request or unsent replies and moves no byte "
             "this long");
  addSeconds(app, "--session-timeout", limits.sessionTimeoutMillis,
             "closes a game connection that sends nothing between requests this long");
  addSeconds(
      app, "--request-timeout", limits.requestTimeoutMillis,
      "a request must arrive within this, plus a second for every --min-receive-rate bytes of it");
  app.add_option("--min-receive-rate", limits.minReceiveRate,
                 "bytes per second a request's time grows by")
      ->check(CLI::Range(0, 1'000'000'000))
      ->capture_default_str();
  // The bounds are built as std::size_t because a plain int 1 shifted by 40 would overflow. The
  // upper one is 2^40 bytes, or 1 TiB.
  app.add_option("--max-upload-bytes", limits.maxUploadBytes, "upload bodies held at once")
      ->check(CLI::Range(std::size_t(1), std::size_t(1) << 40))
      ->capture_default_str();
  app.add_option("--turn-cost", limits.turnCost,
                 "what one connection's requests may cost in one turn")
      ->check(CLI::Range(std::size_t(1), std::size_t(1) << 40))
      ->capture_default_str();
  app.add_option("--clock-offset-file", o.clockOffsetFile,
                 "for tests: the whole seconds written in this file, read at every request, are "
                 "added to the clock");
  app.add_flag(
      "--accept-fast-rounds", o.acceptFastRounds,
      "a round's own time may run ahead of the clock (headless runs play faster than real time)");
  // Every 32-bit value is a valid seed, 0 included, so no number can stand for "not given"; the
  // optional stays empty instead, and that selects random seeds.
  app.add_option_function<std::uint32_t>(
         "--round-seeds", [&o](std::uint32_t seed) { o.firstRoundSeed = seed; },
         "for tests: rounds get this seed and the ones after it, in the order the database "
         "holds them, so that two runs of the game play the same boards on any storage and "
         "any number of processes (default: random seeds)")
      ->check(CLI::Range(std::uint32_t(0), std::uint32_t(0xFFFFFFFFu)));
  app.add_option(
         "--store-public-key", o.storePublicKey,
         "the store's Ed25519 public key (64 hexadecimal digits) that signs purchase receipts; "
         "default the desktop test store's")
      ->check([](const std::string& key) {
        return key.size() == 64 ? std::string() : std::string("64 digits");
      });
  // The field is written only when the option is given, so a run without it keeps whatever the
  // caller's options hold.
  app.add_option_function<std::size_t>(
         "--fault-close-after",
         [&o](std::size_t bytes) { o.server.faults.closeAfterBytes = bytes; },
         "fault: close a game connection once it has been sent this many bytes")
      ->check(CLI::Range(std::size_t(0), std::size_t(1) << 40));
  app.add_option("--fault-drip-ms", o.server.faults.dripMillis,
                 "fault: replies go out one byte at a time, this many ms apart")
      ->check(CLI::Range(0, 59'999));
  app.add_flag("--fault-bad-version", o.server.faults.badVersion,
               "fault: replies carry version byte 2");
  app.add_flag("--fault-refuse", o.server.faults.refuse,
               "fault: every game connection is reset as soon as it is accepted");
  command_line::lastValueWins(app);

  const int status = command_line::parse(app, argc, argv);
  // Any other status is already the exit code to end with, and goes to the caller unchanged.
  // Fields may have been filled by then, so `o` is only meant to be used after kStartServer.
  if (status != command_line::kGoOn) return status;
  // Has to follow the parse, which stores the hosts as they were typed. From here on the rest of
  // the program sees them without brackets, as the socket calls expect an IPv6 address.
  o.server.host = command_line::withoutBrackets(o.server.host);
  o.publicHost = command_line::withoutBrackets(o.publicHost);
  return kStartServer;
}

}  // namespace server
