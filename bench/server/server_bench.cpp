// Figures of the local game server: cutting a 10 MB request stream beside a plain copy of the
// same bytes (and beside cutting it by erasing the front once per frame), and another player's
// reply time while one peer floods 10 MB of requests and reads nothing, beside the same round
// trips on a quiet server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "byte_queue.h"
#include "diagnostics.h"
#include "game_server.h"
#include "server/socket_client.h"
#include "sqlite_storage.h"
#include "wire_frame.h"

namespace {

using server::testing::connectTo;
using Clock = std::chrono::steady_clock;

std::string requestStream(std::size_t bytes) {
  const std::string frames[] = {server::encodeRequest(2005, ""),
                                server::encodeRequest(2009, R"({"account":1,"score":12000})"),
                                server::encodeRequest(1001, R"({"UDID":"device-1"})")};
  std::string stream;
  for (std::size_t i = 0; stream.size() < bytes; ++i) stream += frames[i % 3];
  return stream;
}

// What one read delivers at most, as in the server's loop.
constexpr std::size_t kRead = 64 * 1024;

void BM_CopyStream(benchmark::State& state) {
  const std::string stream = requestStream(std::size_t(state.range(0)));
  std::string copy(stream.size(), '\0');
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += kRead) {
      std::memcpy(copy.data() + at, stream.data() + at, std::min(kRead, stream.size() - at));
    }
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}
BENCHMARK(BM_CopyStream)->Arg(10 << 20);

// The server's way: a read offset, one compaction per read.
void BM_CutRequests(benchmark::State& state) {
  const std::string stream = requestStream(std::size_t(state.range(0)));
  for (auto _ : state) {
    server::ByteQueue queue;
    std::size_t frames = 0;
    for (std::size_t at = 0; at < stream.size(); at += kRead) {
      queue.append(std::string_view(stream).substr(at, kRead));
      while (true) {
        const server::CutOutcome cut = server::cutRequest(queue.unread());
        if (cut.result != server::CutResult::kFrame) break;
        queue.consume(cut.frameSize);
        ++frames;
      }
      queue.compact();
    }
    benchmark::DoNotOptimize(frames);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}
BENCHMARK(BM_CutRequests)->Arg(10 << 20);

// The former way, for comparison: the whole stream buffered, its front erased once per frame.
void BM_CutByErasingTheFront(benchmark::State& state) {
  const std::string stream = requestStream(std::size_t(state.range(0)));
  for (auto _ : state) {
    std::string buffer = stream;
    std::size_t frames = 0;
    while (true) {
      const server::CutOutcome cut = server::cutRequest(buffer);
      if (cut.result != server::CutResult::kFrame) break;
      buffer.erase(0, cut.frameSize);
      ++frames;
    }
    benchmark::DoNotOptimize(frames);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}
BENCHMARK(BM_CutByErasingTheFront)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// One login and its whole reply; milliseconds, or a negative value when no reply came in 60 s.
double roundTripMillis(int fd, const std::string& login) {
  const auto start = Clock::now();
  if (send(fd, login.data(), login.size(), MSG_NOSIGNAL) != ssize_t(login.size())) return -1;
  std::string reply;
  char buffer[4096];
  while (reply.size() < 4 ||
         reply.size() < std::size_t(std::uint8_t(reply[2]) << 8 | std::uint8_t(reply[3]))) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) return -1;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return -1;
    reply.append(buffer, std::size_t(n));
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
  }
  return 0;
}

// Another player's login round trips while (range 1) one peer sends 10 MB of requests and reads
// none of its replies, or (range 0) on a quiet server. The flood window ends when the flooder
// has sent 10 MB or the server has held it back for half a second.
void BM_ReplyTimeBesideAFlood(benchmark::State& state) {
  const bool flood = state.range(0) != 0;
  server::setDiagnosticSink([](const std::string&) {});
  auto storage = server::SqliteStorage::open(":memory:");
  server::ServerOptions options;
  options.port = 0;
  options.httpPort = 0;
  auto game = server::GameServer::start(options, *storage, server::RulesSettings{});
  std::thread loop([&] { game->run(); });
  const std::string login = server::encodeRequest(1001, R"({"UDID":"device-1"})");
  std::vector<double> times;
  std::size_t floodedLeast = flood ? std::size_t(-1) : 0;  // over the iterations
  const long residentBefore = residentKilobytes();
  long residentPeak = residentBefore;
  for (auto _ : state) {
    const int player = connectTo(game->tcpPort());
    const int flooder = flood ? connectTo(game->tcpPort()) : -1;
    std::atomic<bool> flooding{flood};
    std::atomic<std::size_t> flooded{0};
    std::thread sender;
    if (flood) {
      sender = std::thread([&] {
        const std::string chunk = requestStream(64 * 1024);
        while (flooded < (10u << 20)) {
          const ssize_t n = send(flooder, chunk.data(), chunk.size(), MSG_NOSIGNAL);
          if (n <= 0) break;
          flooded += std::size_t(n);
        }
        flooding = false;
      });
    }
    std::size_t lastFlooded = 0;
    auto lastMove = Clock::now();
    for (int i = 0; flood ? flooding.load() : i < 200; ++i) {
      times.push_back(roundTripMillis(player, login));
      residentPeak = std::max(residentPeak, residentKilobytes());
      if (flooded != lastFlooded) {
        lastFlooded = flooded;
        lastMove = Clock::now();
      } else if (Clock::now() - lastMove > std::chrono::milliseconds(500)) {
        break;
      }
    }
    if (flood) {
      shutdown(flooder, SHUT_RDWR);
      sender.join();
      close(flooder);
      floodedLeast = std::min<std::size_t>(floodedLeast, flooded);
    }
    close(player);
  }
  game->stop();
  loop.join();
  server::setDiagnosticSink({});
  std::sort(times.begin(), times.end());
  const bool allAnswered = !times.empty() && times.front() >= 0;
  state.counters["round_trips"] = double(times.size());
  state.counters["all_answered"] = allAnswered ? 1 : 0;
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["worst_ms"] = times.empty() ? 0 : times.back();
  state.counters["flooded_MB"] = double(floodedLeast) / (1 << 20);
  state.counters["rss_growth_MB"] = double(residentPeak - residentBefore) / 1024;
}
BENCHMARK(BM_ReplyTimeBesideAFlood)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
