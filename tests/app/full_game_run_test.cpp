// The whole game, headless, against the local game server: a new device registers, visits the
// menu pages, plays two seeded rounds and their results. Afterwards the server's ranking
// holds the new nickname with the best round, and the save file shows one heart per round
// spent. The same run against four server processes on PostgreSQL ends as it does on SQLite.

#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/screenshot_stats.h"
#include "engine/backends/sdl/png_file.h"
#include "logic/scratch_dir.h"
#include "net/server_process.h"
#include "support/emulated_program.h"
#include "support/raw_server_client.h"
#if LUMERATH_SERVER_POSTGRES
#include "support/postgres_cluster.h"
#endif

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The desktop program's headless autoplay against `server`, in `dir`; what it printed, or
// empty when it failed.
std::string autoplay(const ScratchDir& dir, const net_test::ServerProcess& server) {
  const std::string address = "127.0.0.1:" + std::to_string(server.gamePort());
  const std::string command =
      "cd " + dir.path() + " && " + test_support::emulatedProgram(LUMERATH_DESKTOP_PROGRAM) +
      " --headless --resources " + LUMERATH_SOURCE_DIR + "/assets --writable " + dir.path() +
      "writable --screenshots " + dir.path() + "shots --seed 7" + " --server " + address +
      " --http 127.0.0.1:" + std::to_string(server.httpPort()) +
      " --autoplay --nickname Tester > " + dir.path() + "out.txt 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return readAll(dir.path() + "out.txt");
}

// The lines of `printed` that start with `prefix`, in order. Only the PostgreSQL run uses it,
// which a build without libpq (the arm64 one) leaves out.
[[maybe_unused]] std::vector<std::string> linesStarting(const std::string& printed,
                                                        const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

TEST(FullGameRunTest, ANewPlayerRegistersPlaysTwoRoundsAndIsRanked) {
  ScratchDir dir;
  // The headless game plays its rounds faster than real time.
  net_test::ServerProcess server(LUMERATH_SERVER_BINARY,
                                 {"--db", dir.path() + "server.db", "--accept-fast-rounds"});
  ASSERT_TRUE(server.started());
  const std::string printed = autoplay(dir, server);
  ASSERT_FALSE(printed.empty()) << readAll(dir.path() + "out.txt");

  std::vector<long long> scores;
  const std::regex scoreLine("final score: (\\d+)");
  for (auto it = std::sregex_iterator(printed.begin(), printed.end(), scoreLine);
       it != std::sregex_iterator(); ++it) {
    scores.push_back(std::stoll((*it)[1].str()));
  }
  ASSERT_EQ(scores.size(), 2u) << printed;
  EXPECT_GT(scores[0], 0);
  EXPECT_GT(scores[1], 0);
  std::vector<int> hearts;
  const std::regex heartLine("hearts after paying: (\\d+)");
  for (auto it = std::sregex_iterator(printed.begin(), printed.end(), heartLine);
       it != std::sregex_iterator(); ++it) {
    hearts.push_back(std::stoi((*it)[1].str()));
  }
  // The shop first: 55 diamonds bought in the test store on top of the 25 a new player holds,
  // then 1000 gold for 5, a life for 2 and a fourth item slot for 30; the apps page's first
  // download has paid its 200 gold before.
  EXPECT_NE(printed.find("after the shop: diamonds 43, gold 3200, hearts 6, item slots 4\n"),
            std::string::npos)
      << printed;
  EXPECT_EQ(hearts, (std::vector<int>{5, 4})) << "one heart per round, saved each time";
  EXPECT_NE(printed.find("totals: gold "), std::string::npos) << printed;
  EXPECT_NE(printed.find("hearts 4, item slots 4\n"), std::string::npos) << printed;

  // The save file's first field is the heart count.
  const std::string saved = readAll(dir.path() + "writable/UserData.Info");
  ASSERT_EQ(saved.size(), 31u);
  EXPECT_EQ(int32_t(uint8_t(saved[0]) | uint8_t(saved[1]) << 8 | uint8_t(saved[2]) << 16 |
                    uint8_t(saved[3]) << 24),
            4);
  EXPECT_EQ(readAll(dir.path() + "writable/Purchases.Info"), "") << "the purchase was confirmed";

  // Every screen was written.
  for (const char* shot : {"registration",
                           "menu-contest",
                           "menu-items",
                           "menu-apps",
                           "shop-diamonds",
                           "shop-diamonds-bought",
                           "shop-gold",
                           "shop-lives",
                           "shop-slots",
                           "items-1-chosen",
                           "round-1",
                           "results-1",
                           "menu-after-round-1",
                           "items-2",
                           "round-2",
                           "results-2",
                           "menu-end",
                           "contest-before-round",
                           "inbox",
                           "settings",
                           "settings-switched",
                           "settings-back",
                           "help",
                           "apps",
                           "apps-reward"}) {
    EXPECT_TRUE(std::ifstream(dir.path() + "shots/" + shot + ".png").good()) << shot;
  }

  // The contest page is really drawn over the background: the picture shows at the bottom
  // edge, while the top bar and the page look nothing like the bare picture.
  engine::Image menu, background;
  std::string error;
  ASSERT_TRUE(engine::sdl::readPng(dir.path() + "shots/menu-contest.png", menu, error)) << error;
  ASSERT_TRUE(engine::sdl::readPng(std::string(LUMERATH_SOURCE_DIR) + "/assets/DiTu.png",
                                   background, error))
      << error;
  EXPECT_LT(distance(statsOf(menu, 0.97, 1), statsOf(background, 0.97, 1)), 10.0)
      << "the background";
  EXPECT_GT(distance(statsOf(menu, 0, 0.08), statsOf(background, 0, 0.08)), 25.0) << "the top bar";
  EXPECT_GT(distance(statsOf(menu, 0.2, 0.8), statsOf(background, 0.2, 0.8)), 25.0) << "the page";

  // The server ranks the new player with the better of its two rounds.
  std::string udid = readAll(dir.path() + "writable/desktop_device_id");
  udid.erase(std::remove(udid.begin(), udid.end(), '\n'), udid.end());
  test_support::RawClient client(server.gamePort());
  ASSERT_TRUE(client.connected());
  Json::Value login;
  login["UDID"] = udid;
  login["package"] = "com.quentorfall.Lumerath";
  const Json::Value account = client.ask(1001, login);
  ASSERT_EQ(account["res_code"].asInt(), 0) << account;
  EXPECT_EQ(account["nickname"].asString(), "Tester");
  // The server holds the diamonds the game ended with: the purchase was credited once.
  std::smatch totals;
  ASSERT_TRUE(std::regex_search(printed, totals, std::regex("totals: gold \\d+, diamonds (\\d+)")))
      << printed;
  Json::Value base;
  ASSERT_TRUE(Json::Reader().parse(account["body_msg"].asString(), base)) << account;
  EXPECT_EQ(base["diamond"].asInt64(), std::stoll(totals[1].str()));
  Json::Value ask;
  ask["account"] = account["account"];
  const Json::Value ranking = client.ask(2011, ask);
  ASSERT_EQ(ranking["res_code"].asInt(), 0) << ranking;
  EXPECT_EQ(ranking["my_ranking"].asInt(), 1);
  EXPECT_EQ(ranking["match_score"].asInt64(), std::max(scores[0], scores[1]));
  ASSERT_GE(ranking["top_ten"].size(), 1u);
  EXPECT_EQ(ranking["top_ten"][0]["nickname"].asString(), "Tester");
  EXPECT_EQ(ranking["top_ten"][0]["score"].asInt64(), std::max(scores[0], scores[1]));
}

#if LUMERATH_SERVER_POSTGRES
// The same scripted run (the server hands out seeds that follow from the account, not from
// chance) against SQLite with one process and against four processes sharing a PostgreSQL
// database: the rounds, the shop and the totals come out the same, and each server holds them.
TEST(FullGameRunTest, FourProcessesOnPostgresEndTheRunWithTheTotalsOfSqlite) {
  test_support::PostgresCluster& cluster = test_support::PostgresCluster::shared();
  const std::string database = cluster.freshDatabase();
  ASSERT_FALSE(database.empty()) << cluster.problem();
  struct Run {
    std::string printed;
    Json::Value base;  // the account as the server holds it afterwards
  };
  auto run = [](const std::vector<std::string>& storage, ScratchDir& dir) {
    std::vector<std::string> args = storage;
    for (const char* a : {"--accept-fast-rounds", "--round-seeds", "2027"}) args.push_back(a);
    net_test::ServerProcess server(LUMERATH_SERVER_BINARY, args, dir.path() + "server.log");
    Run r;
    if (!server.started()) return r;
    r.printed = autoplay(dir, server);
    std::string udid = readAll(dir.path() + "writable/desktop_device_id");
    udid.erase(std::remove(udid.begin(), udid.end(), '\n'), udid.end());
    test_support::RawClient client(server.gamePort());
    Json::Value login;
    login["UDID"] = udid;
    login["package"] = "com.quentorfall.Lumerath";
    const Json::Value account = client.ask(1001, login);
    Json::Reader().parse(account["body_msg"].asString(), r.base);
    return r;
  };
  // Both at once: each is a run of its own, on its own server and folder.
  ScratchDir sqliteDir, postgresDir;
  auto onSqlite = std::async(std::launch::async, run,
                             std::vector<std::string>{"--db", sqliteDir.path() + "server.db"},
                             std::ref(sqliteDir));
  const Run postgres = run({"--db", database, "--workers", "4"}, postgresDir);
  const Run sqlite = onSqlite.get();
  ASSERT_FALSE(sqlite.printed.empty()) << readAll(sqliteDir.path() + "out.txt");
  ASSERT_FALSE(postgres.printed.empty())
      << readAll(postgresDir.path() + "out.txt") << readAll(postgresDir.path() + "server.log");

  const std::vector<std::string> scores = linesStarting(sqlite.printed, "final score: ");
  ASSERT_EQ(scores.size(), 2u) << sqlite.printed;
  EXPECT_EQ(linesStarting(postgres.printed, "final score: "), scores);
  const std::vector<std::string> totals = linesStarting(sqlite.printed, "totals: ");
  ASSERT_FALSE(totals.empty()) << sqlite.printed;
  EXPECT_EQ(linesStarting(postgres.printed, "totals: "), totals);
  EXPECT_EQ(linesStarting(postgres.printed, "after the shop: "),
            linesStarting(sqlite.printed, "after the shop: "));
  ASSERT_TRUE(sqlite.base.isObject());
  for (const char* key :
       {"game_money", "diamond", "level", "exp", "top_score", "prop_num", "life_num"}) {
    EXPECT_TRUE(sqlite.base.isMember(key)) << key;
    EXPECT_EQ(postgres.base[key], sqlite.base[key]) << key;
  }
}
#endif

}  // namespace
