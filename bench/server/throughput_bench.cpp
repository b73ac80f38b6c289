// Requests per second and latency of the server program at 50 and 200 clients, one connection
// and one player each, on SQLite with one process against PostgreSQL (a throwaway cluster, which
// skips its syncs) with 1 and 4 worker processes: logins (1001), item purchases that start a
// round (2004, a write per request) and the contest page (2011).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "logic/scratch_dir.h"
#include "net/server_process.h"
#include "server/socket_client.h"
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

// Args: storage (0 SQLite, 1 PostgreSQL), workers, clients, command.
void BM_Throughput(benchmark::State& state) {
  const bool postgres = state.range(0) == 1;
  const int workers = int(state.range(1));
  const int clients = int(state.range(2));
  const int command = int(state.range(3));
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  ScratchDir scratch;
  const std::string database = postgres ? test_support::PostgresCluster::shared().freshDatabase()
                                        : scratch.path() + "bench.db";
  for (auto _ : state) {
    net_test::ServerProcess server(LUMERATH_SERVER_BINARY,
                                   {"--db", database, "--workers", std::to_string(workers),
                                    "--max-connections", "1000", "--max-per-address", "1000"},
                                   scratch.path() + "server.log");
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
    std::vector<std::vector<double>> millis(static_cast<std::size_t>(clients));
    std::atomic<int> failed{0};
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
          server::testing::sendAll(sockets[std::size_t(i)], request);
          const std::string reply = server::testing::readFrame(sockets[std::size_t(i)]);
          if (reply.find("\"res_code\":0") == std::string::npos) ++failed;
          millis[std::size_t(i)].push_back(
              std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
      });
    }
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (int fd : sockets) close(fd);
    std::vector<double> all;
    for (const auto& m : millis) all.insert(all.end(), m.begin(), m.end());
    state.SetIterationTime(seconds);
    state.counters["requests_per_s"] = double(all.size()) / seconds;
    state.counters["p50_ms"] = percentile(all, 0.5);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["failed"] = failed.load();
  }
}
BENCHMARK(BM_Throughput)
    ->ArgsProduct({{0}, {1}, {50, 200}, {1001, 2004, 2011}})
    ->ArgsProduct({{1}, {1, 4}, {50, 200}, {1001, 2004, 2011}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
