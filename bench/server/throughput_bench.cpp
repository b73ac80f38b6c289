// Requests per second and latency of the server program at 50 and 200 clients, one connection
// and one player each, on SQLite with one process against PostgreSQL (a throwaway cluster, which
// skips its syncs) with 1 and 4 worker processes: logins (1001), item purchases that start a
// round (2004, a write per request), score reports (2009, each a round really played from the
// seed its 2004 handed out, which the server replays before it books the score) and the
// contest page (2011).
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/diagnostics.h"
#include "logic/scratch_dir.h"
#include "net/server_process.h"
#include "postgres_storage.h"
#include "server/socket_client.h"
#include "sqlite_storage.h"
#include "support/played_round.h"
#include "support/postgres_cluster.h"
#include "wire_frame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRequestsPerClient = 50;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// The account number in a registration reply's body, 0 when there is none.
long long accountOf(const std::string& frame) {
  const std::size_t at = frame.find("\"account\":");
  return at == std::string::npos ? 0 : std::atoll(frame.c_str() + at + 10);
}

// CPU seconds used so far by the process `root` and every process below it (server workers,
// database sessions), split into the threads named "replay" and all the others.
struct TreeCpu {
  double replay = 0;
  double other = 0;
};
TreeCpu treeCpu(pid_t root) {
  std::map<pid_t, pid_t> parents;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const pid_t pid = pid_t(std::atoi(entry.path().filename().c_str()));
    if (pid <= 0) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    parents[pid] = parent;
  }
  auto below = [&](pid_t pid) {
    for (int depth = 0; depth < 8 && pid > 1; ++depth, pid = parents[pid]) {
      if (pid == root) return true;
    }
    return false;
  };
  const double tick = double(sysconf(_SC_CLK_TCK));
  TreeCpu cpu;
  for (const auto& [pid, parent] : parents) {
    if (!below(pid)) continue;
    std::error_code ignored;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
      std::ifstream stat(task.path() / "stat");
      std::string line;
      std::getline(stat, line);
      const std::size_t open = line.find('('), close = line.rfind(')');
      if (open == std::string::npos || close == std::string::npos) continue;
      const std::string name = line.substr(open + 1, close - open - 1);
      std::istringstream rest(line.substr(close + 2));
      std::string field;
      double utime = 0, stime = 0;
      for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
      }
      (name == "replay" ? cpu.replay : cpu.other) += (utime + stime) / tick;
    }
  }
  return cpu;
}

// The JSON body of a reply frame.
Json::Value bodyOf(const std::string& frame) {
  Json::Value body;
  if (frame.size() < server::kReplyHeaderSize) return body;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  const char* begin = frame.data() + server::kReplyHeaderSize;
  std::string errors;
  reader->parse(begin, frame.data() + frame.size(), &body, &errors);
  return body;
}

// Every client's reports: for each, a round handed out by 2004 and played to its end by the
// game's rules with a random tapper, on the threads of the machine before the clock starts.
std::vector<std::vector<std::string>> playedReports(const std::vector<int>& sockets,
                                                    const std::vector<long long>& accounts) {
  struct Issued {
    std::string id;
    std::uint32_t seed = 0;
  };
  std::vector<std::vector<Issued>> issued(sockets.size());
  const std::string buy = "{\"items\":[],\"c_game_money\":0,\"c_diamond\":0,\"account\":";
  for (std::size_t c = 0; c < sockets.size(); ++c) {
    const std::string request =
        server::encodeRequest(2004, buy + std::to_string(accounts[c]) + "}");
    for (int n = 0; n < kRequestsPerClient; ++n) {
      server::testing::sendAll(sockets[c], request);
      const Json::Value reply = bodyOf(server::testing::readFrame(sockets[c]));
      if (!reply.isObject() || !reply["round_id"].isString() || !reply["seed"].isIntegral()) {
        return {};
      }
      issued[c].push_back({reply["round_id"].asString(), std::uint32_t(reply["seed"].asInt64())});
    }
  }
  std::vector<std::vector<std::string>> reports(sockets.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> players;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
    players.emplace_back([&] {
      for (std::size_t c; (c = next++) < sockets.size();) {
        for (std::size_t n = 0; n < issued[c].size(); ++n) {
          const played_round::PlayedRound played = played_round::play(
              issued[c][n].seed, {}, std::uint32_t(c * 1000 + n + 1), std::uint32_t(n + 1));
          Json::Value body;
          body["account"] = Json::Int64(accounts[c]);
          body["score"] = Json::Int64(played.score);
          body["round_id"] = issued[c][n].id;
          body["recording"] = played.compact;
          Json::StreamWriterBuilder writer;
          writer["indentation"] = "";
          reports[c].push_back(server::encodeRequest(2009, Json::writeString(writer, body)));
        }
      }
    });
  }
  for (std::thread& t : players) t.join();
  return reports;
}

// Args: storage (0 SQLite, 1 PostgreSQL), workers, clients, command, and the threads of each
// process replaying reported rounds (-1 the server's default, 0 in its serving loop).
void BM_Throughput(benchmark::State& state) {
  const bool postgres = state.range(0) == 1;
  const int workers = int(state.range(1));
  const int clients = int(state.range(2));
  const int command = int(state.range(3));
  const int replayThreads = int(state.range(4));
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  ScratchDir scratch;
  const std::string database = postgres ? test_support::PostgresCluster::shared().freshDatabase()
                                        : scratch.path() + "bench.db";
  for (auto _ : state) {
    std::vector<std::string> args{"--db", database, "--workers", std::to_string(workers),
                                  "--max-connections", "1000", "--max-per-address", "1000",
                                  // Rounds are played ahead, faster than real time.
                                  "--accept-fast-rounds"};
    if (replayThreads >= 0) {
      args.push_back("--replay-threads");
      args.push_back(std::to_string(replayThreads));
    }
    net_test::ServerProcess server(LUMERATH_SERVER_BINARY, args, scratch.path() + "server.log");
    if (!server.started()) {
      state.SkipWithError("the server did not start");
      break;
    }
    std::vector<int> sockets;
    std::vector<long long> accounts;
    for (int i = 0; i < clients; ++i) {
      sockets.push_back(server::testing::connectTo(server.gamePort()));
      const std::string name = "bench" + std::to_string(i);
      server::testing::sendAll(
          sockets.back(), server::encodeRequest(
                              1003, "{\"UDID\":\"u" + name + "\",\"nickname\":\"" + name + "\"}"));
      accounts.push_back(accountOf(server::testing::readFrame(sockets.back())));
    }
    // Every round takes a heart: the players have bought plenty beforehand.
    {
      std::unique_ptr<server::Storage> storage;
      if (postgres) {
        storage = server::PostgresStorage::open(database);
      } else {
        storage = server::SqliteStorage::open(database);
      }
      for (const long long id : accounts) {
        std::optional<server::Account> a = storage ? storage->accountById(id) : std::nullopt;
        if (!a) continue;
        a->extraHearts = 10 * kRequestsPerClient;
        storage->saveAccount(*a);
      }
    }
    std::vector<std::vector<std::string>> reports;
    if (command == 2009) {
      // The rules' lines about boards they reseed, while the rounds are played here.
      const engine::DiagnosticSink before = engine::setDiagnosticSink([](const std::string&) {});
      reports = playedReports(sockets, accounts);
      engine::setDiagnosticSink(before);
      if (reports.size() != sockets.size()) {
        state.SkipWithError("the server handed out no rounds");
        break;
      }
    }
    std::vector<std::vector<double>> millis(static_cast<std::size_t>(clients));
    std::atomic<int> failed{0};
    const TreeCpu serverBefore = treeCpu(server.pid());
    const pid_t databasePid = postgres ? test_support::PostgresCluster::shared().pid() : -1;
    const TreeCpu databaseBefore = postgres ? treeCpu(databasePid) : TreeCpu{};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        const std::string account = std::to_string(accounts[std::size_t(i)]);
        const std::string body =
            command == 1001 ? "{\"UDID\":\"ubench" + std::to_string(i) + "\"}"
            : command == 2004
                ? "{\"account\":" + account + ",\"items\":[],\"c_game_money\":0,\"c_diamond\":0}"
                : "{\"account\":" + account + "}";
        const std::string request = server::encodeRequest(command, body);
        for (int n = 0; n < kRequestsPerClient; ++n) {
          const auto sent = Clock::now();
          server::testing::sendAll(
              sockets[std::size_t(i)],
              command == 2009 ? reports[std::size_t(i)][std::size_t(n)] : request);
          const std::string reply = server::testing::readFrame(sockets[std::size_t(i)]);
          if (reply.find("\"res_code\":0") == std::string::npos) ++failed;
          millis[std::size_t(i)].push_back(
              std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
      });
    }
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const TreeCpu serverAfter = treeCpu(server.pid());
    const TreeCpu databaseAfter = postgres ? treeCpu(databasePid) : TreeCpu{};
    for (int fd : sockets) close(fd);
    std::vector<double> all;
    for (const auto& m : millis) all.insert(all.end(), m.begin(), m.end());
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = double(all.size()) / seconds;
    state.counters["p50_ms"] = percentile(all, 0.5);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["failed"] = failed.load();
    // Where the time goes, in CPU microseconds per request: the server's replays, the rest of
    // the server (its loops: parsing, the rules, SQLite, sockets) and the database's sessions.
    const double requests = double(std::max<std::size_t>(1, all.size()));
    state.counters["replay_us"] = (serverAfter.replay - serverBefore.replay) * 1e6 / requests;
    state.counters["serve_us"] = (serverAfter.other - serverBefore.other) * 1e6 / requests;
    state.counters["db_us"] = (databaseAfter.other - databaseBefore.other) * 1e6 / requests;
  }
}
BENCHMARK(BM_Throughput)
    ->ArgsProduct({{0}, {1}, {50, 200}, {1001, 2004, 2009, 2011}, {-1}})
    ->ArgsProduct({{1}, {1, 4}, {50, 200}, {1001, 2004, 2009, 2011}, {-1}})
    // Score reports replayed in the serving loop itself, as one thread of each process would.
    ->ArgsProduct({{0}, {1}, {50, 200}, {2009}, {0}})
    ->ArgsProduct({{1}, {1, 4}, {50, 200}, {2009}, {0}})
    ->ArgsProduct({{1}, {4}, {200}, {2009}, {8, 15}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
