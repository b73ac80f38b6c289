#include "server_options.h"

#include <gtest/gtest.h>

#include "diagnostic_capture.h"

namespace server {
namespace {

TEST(ServerOptions, LimitsHaveDefaultsAndTakeSaneValues) {
  const std::optional<ProgramOptions> defaults = parseOptions({});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->server.limits.maxGameConnections, 256);
  EXPECT_EQ(defaults->server.limits.idleTimeoutMillis, 60'000);

  const std::optional<ProgramOptions> set = parseOptions({"--max-connections", "3", "--idle-timeout", "5"});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->server.limits.maxGameConnections, 3);
  EXPECT_EQ(set->server.limits.idleTimeoutMillis, 5000);

  testing::DiagnosticCapture diagnostics;
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--max-connections", "0"}, {"--idle-timeout", "0"}, {"--idle-timeout", "-3"}, {"--max-connections"}}) {
    EXPECT_FALSE(parseOptions(bad)) << bad[0];
  }
  EXPECT_EQ(diagnostics.count("bad option or value"), 4);
}

}  // namespace
}  // namespace server
