/*
 * Checks command-line options at three levels. Most tests pass argument lists through parsed(),
 * which calls parseOptions in the test's own process and hands back the filled ProgramOptions for
 * field-by-field checks. One test skips the parser and starts a GameServer from ServerOptions set
 * by hand, to show that the host text can really be listened on. The last runs the built server
 * binary, since exit codes and output streams can only be seen from outside.
 */
#include "server_options.h"

#include <gtest/gtest.h>

#include "game_server.h"
#include "sqlite_storage.h"
#include "support/program_output.h"

namespace server {
namespace {

// Gives nullopt for every result other than kStartServer, so a help request and a bad option look
// the same here.
std::optional<ProgramOptions> parsed(std::vector<std::string> args) {
  args.insert(args.begin(), "lumerath_server");
  // The pointers refer to the strings inside args, so they are collected only after the program
  // name is inserted: a later insert could move the strings and leave them dangling.
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  ProgramOptions options;
  if (parseOptions(int(argv.size()), argv.data(), options) != kStartServer) return std::nullopt;
  return options;
}

TEST(ServerOptions, LimitsHaveDefaultsAndTakeSaneValues) {
  const std::optional<ProgramOptions> defaults = parsed({});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->server.limits.maxGameConnections, 256);
  EXPECT_EQ(defaults->server.limits.idleTimeoutMillis, 60'000);
  EXPECT_FALSE(defaults->server.faults.closeAfterBytes);

  const std::optional<ProgramOptions> set =
      parsed({"--max-connections", "3", "--idle-timeout", "5", "--fault-close-after", "0"});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->server.limits.maxGameConnections, 3);
  // The option is given in seconds and stored in milliseconds: 5 becomes 5000.
  EXPECT_EQ(set->server.limits.idleTimeoutMillis, 5000);
  // Zero is a real setting, distinct from the empty optional that the defaults hold.
  EXPECT_EQ(set->server.faults.closeAfterBytes, std::optional<std::size_t>(0));
}

TEST(ServerOptions, TheDatabaseIsAFileOrAPostgresAddress) {
  for (const char* database : {":memory:", "postgresql://game@db.example/lumerath",
                               "postgres:///lumerath?host=/run/postgresql"}) {
    const std::optional<ProgramOptions> options = parsed({"--db", database});
    ASSERT_TRUE(options) << database;
    EXPECT_EQ(options->database, database);
  }
}

TEST(ServerOptions, HostNamesAndIpv6AddressesAreAddresses) {
  // Each pair is the text given and the host expected; only the bracketed IPv6 form changes,
  // losing its brackets.
  for (const auto& [given, host] : std::vector<std::pair<std::string, std::string>>{
           {"localhost", "localhost"}, {"::1", "::1"}, {"[::1]", "::1"}, {"0.0.0.0", "0.0.0.0"}}) {
    const std::optional<ProgramOptions> options = parsed({"--host", given});
    ASSERT_TRUE(options) << given;
    EXPECT_EQ(options->server.host, host);
  }
  // A wrapper's default followed by the user's own value: the last one counts.
  EXPECT_EQ(parsed({"--port", "1", "--port", "2"})->server.port, 2);
}

TEST(ServerOptions, TheServerListensOnAHostNameAndOnIpv6) {
  for (const std::string host : {"localhost", "::1"}) {
    // Declared before the server that uses it, so it is destroyed after it.
    auto storage = SqliteStorage::open(":memory:");
    ASSERT_TRUE(storage);
    ServerOptions options;
    options.host = host;
    // Port 0 lets the system pick a free port, so runs cannot collide; tcpPort() must then report
    // the port really bound, which is above 0.
    options.port = 0;
    options.httpPort = 0;
    auto running = GameServer::start(options, *storage, RulesSettings{});
    ASSERT_TRUE(running) << host;
    EXPECT_GT(running->tcpPort(), 0) << host;
  }
}

// What the user sees: --help on stdout with exit code 0; any bad option or value one line on
// stderr that says what the option takes, exit code 2, and nothing started.
TEST(ServerOptions, HelpAndEveryKindOfBadOptionReachTheRightStreamWithTheRightCode) {
  test_support::expectOptionCases(
      LUMERATH_SERVER_BINARY,
      {
          {{"--help"}, 0, "--max-connections"},
          {{"--port", "70000"}, 2, "--port: Value 70000 not in range 0 to 65535"},
          {{"--port", "abc"}, 2, "--port: Value abc not in range 0 to 65535"},
          {{"--http-port", "99999999999"}, 2, "Value 99999999999 not in range 0 to 65535"},
          {{"--http-port"}, 2, "--http-port"},
          {{"--max-connections", "0"}, 2, "not in range 1 to 1000000"},
          {{"--idle-timeout", "-3"}, 2, "not in range 1 to 86400"},
          {{"--session-timeout", "0"}, 2, "not in range 1 to 86400"},
          {{"--turn-cost", "0"}, 2, "--turn-cost: Value 0 not in range 1 to"},
          {{"--fault-drip-ms", "60000"}, 2, "not in range 0 to 59999"},
          {{"--db", "/no/such/folder/server.db"}, 2, "/no/such/folder is no writable folder"},
          {{"--host", "bad host!"}, 2, "bad host! is not a host name"},
          {{"--bogus"}, 2, "--bogus"},
      });
}

}  // namespace
}  // namespace server
