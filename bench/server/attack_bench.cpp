// A well-behaved player beside a hostile peer: the local game server runs as its own process
// with its default limits, and a player makes a new connection and logs in every 50 ms, first
// on the quiet server, then while one attack (range(0), see kAttacks) runs. Reported: how many
// of the player's logins succeeded, their median and 99th percentile beside the quiet ones,
// the server's peak resident memory and how many diagnostic lines it wrote.
//
// The hostile peers connect from addresses of their own (127.0.0.2 and up), the player from
// 127.0.0.1, as on the open internet. LUMERATH_ATTACK_SERVER=PATH runs another build of the
// server instead, for a before-and-after comparison.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/server_process.h"
#include "wire_frame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kQuietTime = std::chrono::seconds(4);
constexpr auto kAttackTime = std::chrono::seconds(8);
constexpr auto kLoginEvery = std::chrono::milliseconds(50);

// A connected socket from `from` to 127.0.0.1:port, or -1.
int connectFrom(const char* from, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(std::uint16_t(port));
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The n-th hostile address: 127.0.0.2, 127.0.0.3, ...
std::string hostileAddress(int n) { return "127.0.0." + std::to_string(2 + n); }

bool sendAll(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return true;
}

// A whole reply frame within `seconds`, or empty.
std::string readReply(int fd, int seconds) {
  std::string reply;
  char buffer[4096];
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (reply.size() < 4 ||
         reply.size() < (std::size_t(std::uint8_t(reply[0])) << 24 |
                         std::size_t(std::uint8_t(reply[1])) << 16 |
                         std::size_t(std::uint8_t(reply[2])) << 8 | std::uint8_t(reply[3]))) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, int(left)) <= 0) return {};
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    reply.append(buffer, std::size_t(n));
  }
  return reply;
}

// The player: a new connection and one login every 50 ms for `length`; the milliseconds of
// each login answered with success, and the count of the others.
struct Logins {
  std::vector<double> millis;
  std::vector<double> connectMillis;  // of those, the part until connect() returned
  int failed = 0;
};

Logins playFor(int port, Clock::duration length) {
  const std::string login = server::encodeRequest(
      1001, R"({"UDID":"bench-player","package":"com.quentorfall.Lumerath"})");
  Logins out;
  const auto end = Clock::now() + length;
  for (auto next = Clock::now(); next < end; next += kLoginEvery) {
    std::this_thread::sleep_until(next);
    const auto start = Clock::now();
    const int fd = connectFrom("127.0.0.1", port);
    const auto connected = Clock::now();
    const std::string reply = fd >= 0 && sendAll(fd, login) ? readReply(fd, 5) : std::string();
    if (fd >= 0) close(fd);
    // Success is the code 0 of the registered player's login.
    if (reply.size() > server::kReplyHeaderSize &&
        reply.find("\"res_code\":0") != std::string::npos) {
      out.millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      out.connectMillis.push_back(
          std::chrono::duration<double, std::milli>(connected - start).count());
    } else {
      ++out.failed;
    }
  }
  return out;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// One hostile peer's work until `stop`; each attack runs several of them on threads.
using Attack = std::function<void(int game, int http, const std::atomic<bool>& stop)>;

// Connections opened from `addresses` addresses, `count` on `port`, held open and doing nothing;
// those the server closes are opened again, at most once a second each.
void holdIdle(int port, int count, int addresses, const std::atomic<bool>& stop,
              const std::function<void(int)>& each = {}) {
  std::vector<int> fds(std::size_t(count), -1);
  while (!stop) {
    const auto round = Clock::now();
    for (int i = 0; i < count && !stop; ++i) {
      int& fd = fds[std::size_t(i)];
      if (fd >= 0) {
        pollfd p{fd, POLLRDHUP, 0};
        if (poll(&p, 1, 0) > 0) {
          close(fd);
          fd = -1;
        }
      }
      if (fd < 0) fd = connectFrom(hostileAddress(i % addresses).c_str(), port);
      if (fd >= 0 && each) each(fd);
    }
    std::this_thread::sleep_until(round + std::chrono::seconds(1));
  }
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
}

const std::string& slowFrame() {
  static const std::string frame = server::encodeRequest(1001, std::string(60000, ' '));
  return frame;
}

struct AttackCase {
  const char* name;
  Attack run;
};

const std::vector<AttackCase> kAttacks = {
    {"idle_300_game_100_http",
     [](int game, int http, const std::atomic<bool>& stop) {
       std::thread h([&] { holdIdle(http, 100, 1, stop); });
       holdIdle(game, 300, 1, stop);
       h.join();
     }},
    {"one_byte_a_second_300",
     [](int game, int, const std::atomic<bool>& stop) {
       holdIdle(game, 300, 1, stop, [](int fd) {
         // The next byte of a frame that would take 17 hours to finish.
         static std::size_t at = 0;
         send(fd, slowFrame().data() + (at++ % slowFrame().size()), 1, MSG_NOSIGNAL | MSG_DONTWAIT);
       });
     }},
    {"idle_5000_game_5000_http",
     [](int game, int http, const std::atomic<bool>& stop) {
       std::thread h([&] { holdIdle(http, 5000, 1, stop); });
       holdIdle(game, 5000, 1, stop);
       h.join();
     }},
    {"idle_600_game_from_64_addresses",
     [](int game, int, const std::atomic<bool>& stop) { holdIdle(game, 600, 64, stop); }},
    {"uploads_4MiB_one_byte_short_255_from_16_addresses",
     [](int, int http, const std::atomic<bool>& stop) {
       const std::string head =
           "POST /puf HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: "
           "4194304\r\n\r\n";
       const std::string almost = head + std::string(4194303, 'x');
       std::vector<std::thread> peers;
       for (int i = 0; i < 255; ++i) {
         peers.emplace_back([&, i] {
           // Each peer tries again a second after its upload was refused or ended.
           for (auto next = Clock::now(); !stop; next += std::chrono::seconds(1)) {
             std::this_thread::sleep_until(next);
             const int fd = connectFrom(hostileAddress(i % 16).c_str(), http);
             if (fd < 0) continue;
             sendAll(fd, almost);
             // Held until the server gives up on it (or refused at once).
             pollfd p{fd, POLLRDHUP, 0};
             while (!stop && poll(&p, 1, 100) == 0) {
             }
             close(fd);
           }
         });
       }
       for (auto& t : peers) t.join();
     }},
    {"bodies_of_32000_zeros_32_peers",
     [](int game, int, const std::atomic<bool>& stop) {
       const std::string frame = server::encodeRequest(1001, std::string(32000, '0'));
       std::string run;
       while (run.size() < 256 * 1024) run += frame;
       std::vector<std::thread> peers;
       for (int i = 0; i < 32; ++i) {
         peers.emplace_back([&] {
           while (!stop) {
             const int fd = connectFrom(hostileAddress(0).c_str(), game);
             if (fd < 0) {
               std::this_thread::sleep_for(std::chrono::milliseconds(100));
               continue;
             }
             // A peer the server refused tries again at once: the attack keeps every place taken.
             // Replies are read and dropped, so the server never holds this peer back for them.
             std::thread reader([fd] {
               char sink[65536];
               while (recv(fd, sink, sizeof sink, 0) > 0) {
               }
             });
             while (!stop && sendAll(fd, run)) {
             }
             shutdown(fd, SHUT_RDWR);
             reader.join();
             close(fd);
           }
         });
       }
       for (auto& t : peers) t.join();
     }},
};

long statusKilobytes(pid_t pid, const char* key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      long value = 0;
      status >> value;
      return value;
    }
  }
  return 0;
}

// User and system CPU time of the process so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  // The command name in parentheses holds no spaces here; fields 14 and 15 are the times.
  for (int i = 1; i < 14 && stat >> field; ++i) {
  }
  long user = 0, system = 0;
  stat >> user >> system;
  return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

int lineCount(const std::string& path) {
  std::ifstream in(path);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// The server program under test; LUMERATH_ATTACK_SERVER names another build of it to compare.
std::string serverBinary() {
  const char* other = std::getenv("LUMERATH_ATTACK_SERVER");
  return other && *other ? other : LUMERATH_SERVER_BINARY;
}

void BM_NewLoginsDuringAnAttack(benchmark::State& state) {
  const AttackCase& attack = kAttacks.at(std::size_t(state.range(0)));
  state.SetLabel(attack.name);
  // Ten thousand connections need ten thousand descriptors here.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  char logPath[] = "/tmp/lumerath_attack_bench_XXXXXX";
  close(mkstemp(logPath));
  for (auto _ : state) {
    net_test::ServerProcess process(serverBinary(), {}, logPath);
    if (!process.started()) {
      state.SkipWithError("the server did not start");
      break;
    }
    const int registration = connectFrom("127.0.0.1", process.gamePort());
    sendAll(registration,
            server::encodeRequest(1003, R"({"UDID":"bench-player","nickname":"Bencher"})"));
    readReply(registration, 5);
    close(registration);

    const Logins quiet = playFor(process.gamePort(), kQuietTime);
    const long residentBefore = statusKilobytes(process.pid(), "VmRSS:");
    const double cpuBefore = cpuSeconds(process.pid());
    const auto attackStart = Clock::now();
    std::atomic<bool> stop{false};
    std::thread hostile([&] { attack.run(process.gamePort(), process.httpPort(), stop); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the attack under way
    const Logins during = playFor(process.gamePort(), kAttackTime);
    const long peak = statusKilobytes(process.pid(), "VmHWM:");
    const double busy = (cpuSeconds(process.pid()) - cpuBefore) /
                        std::chrono::duration<double>(Clock::now() - attackStart).count();
    stop = true;
    hostile.join();

    const double quietP99 = percentile(quiet.millis, 0.99);
    const double duringP99 = percentile(during.millis, 0.99);
    state.SetIterationTime(std::chrono::duration<double>(kAttackTime).count());
    state.counters["logins"] = double(during.millis.size()) + during.failed;
    state.counters["failed"] = during.failed;
    state.counters["quiet_p50_ms"] = percentile(quiet.millis, 0.5);
    state.counters["quiet_p99_ms"] = quietP99;
    state.counters["p50_ms"] = percentile(during.millis, 0.5);
    state.counters["p99_ms"] = duringP99;
    state.counters["connect_p50_ms"] = percentile(during.connectMillis, 0.5);
    state.counters["p99_of_quiet"] = quietP99 > 0 ? duringP99 / quietP99 : 0;
    state.counters["rss_before_MB"] = double(residentBefore) / 1024;
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["server_cpu"] = busy;
  }
  state.counters["server_lines"] = lineCount(logPath);
  std::remove(logPath);
}
BENCHMARK(BM_NewLoginsDuringAnAttack)
    ->DenseRange(0, int(kAttacks.size()) - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
