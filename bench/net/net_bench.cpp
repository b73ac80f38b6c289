// Figures of the network client: frames per second through the frame cutter and decoder (and
// through the whole content layer) beside a plain copy of the same bytes, and the loopback
// round trip of a login through the local game server, in ticks and milliseconds, the
// worst tick while a server floods the client and while one sends costly frames, and requests
// sent to a peer that reads slowly; and one reply body parsed by the client's JSON reading
// (one reader kept per thread) beside a reader built for the body, as it once was.
#include <benchmark/benchmark.h>
#include <json/reader.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/mutable_data.h"
#include "engine/diagnostics.h"
#include "net/frame_builder.h"
#include "net/json_read.h"
#include "net/loopback_peer.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "net/net_requests.h"
#include "net/net_settings.h"
#include "net/recording_receivers.h"
#include "net/recording_socket_delegate.h"
#include "net/server_process.h"
#include "net/socket.h"
#include "net/socket_base.h"
#include "net/socket_connect.h"

namespace {

constexpr int kFramesPerStream = 600;
constexpr size_t kChunk = 2049;  // what one socket read delivers at most

// A stream of typical replies: shop lists, rankings, score reports and exchanges.
std::string typicalStream() {
  std::vector<std::string> replies = {
      net_test::frame(
          2005,
          R"({"res_code":0,"values":[{"id":1,"several":500,"diamond":5},{"id":2,"several":1200,"diamond":10},{"id":3,"several":3000,"diamond":20}]})"),
      net_test::frame(
          2011,
          R"({"res_code":0,"my_ranking":4,"match_score":8800,"top_ten":[{"ranking":1,"head_version":3,"account":42,"score":12000,"nickname":"Ann","head_portrait":"http://127.0.0.1:8180/head/42.jpg"},{"ranking":2,"head_version":0,"account":43,"score":11000,"nickname":"Bo","head_portrait":""}]})"),
      net_test::frame(
          2009,
          R"({"res_code":0,"level":4,"c_exp":25,"exp":60,"score":12000,"score_code":3,"level_code":2,"c_game_money":120,"game_money":2120,"c_diamond":1,"diamond":21})"),
      net_test::frame(2006, R"({"res_code":0,"diamond":10,"game_money":6000})"),
  };
  std::string stream;
  for (int i = 0; i < kFramesPerStream; ++i) stream += replies[i % replies.size()];
  return stream;
}

// A ranking reply, the most common large body.
constexpr const char* kRankingBody =
    R"({"res_code":0,"my_ranking":4,"match_score":8800,"top_ten":[{"ranking":1,"head_version":3,"account":42,"score":12000,"nickname":"Ann","head_portrait":"http://127.0.0.1:8180/head/42.jpg"},{"ranking":2,"head_version":0,"account":43,"score":11000,"nickname":"Bo","head_portrait":""}]})";

void BM_ParseReplyBody(benchmark::State& state) {
  const std::string body = kRankingBody;
  for (auto _ : state) {
    Json::Value value;
    benchmark::DoNotOptimize(net_json::parse(body, value));
  }
}
BENCHMARK(BM_ParseReplyBody);

// The same parse with a reader built for each body, with the settings net_json uses.
void BM_ParseReplyBodyWithANewReader(benchmark::State& state) {
  const std::string body = kRankingBody;
  for (auto _ : state) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = net_json::kMaxDepth * 2;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    benchmark::DoNotOptimize(
        reader->parse(body.data(), body.data() + body.size(), &value, &errors));
  }
}
BENCHMARK(BM_ParseReplyBodyWithANewReader);

void feed(NetManager& net, std::string const& stream) {
  for (size_t at = 0; at < stream.size(); at += kChunk) {
    size_t piece = std::min(kChunk, stream.size() - at);
    net.SplitMessage(stream.data() + at, static_cast<int>(piece));
  }
}

void BM_MemcpyOfTheStream(benchmark::State& state) {
  std::string stream = typicalStream();
  std::vector<char> target(stream.size());
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += kChunk) {
      std::memcpy(target.data() + at, stream.data() + at, std::min(kChunk, stream.size() - at));
    }
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerStream);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_MemcpyOfTheStream);

// A content layer that takes every message at once: what remains is cutting and decoding.
class CountingContent : public NetDataManager {
 public:
  bool ReceiveMessage(int messageId, ZVMutableData* body) override {
    ++messages;
    bytes += body ? body->Length() : 0;
    return true;
  }
  bool IsNotDealOrReDealInfo() override { return false; }
  int64_t messages = 0;
  int64_t bytes = 0;
};

void BM_SplitAndDecode(benchmark::State& state) {
  std::string stream = typicalStream();
  CountingContent content;
  NetManager net;
  net.init(&content);
  for (auto _ : state) {
    feed(net, stream);
    while (net.ReceivedCount() > 0) net.DealMessageListOnce();
  }
  benchmark::DoNotOptimize(content.bytes);
  if (content.messages != state.iterations() * kFramesPerStream) state.SkipWithError("frames lost");
  state.SetItemsProcessed(state.iterations() * kFramesPerStream);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_SplitAndDecode);

// The same two runs side by side in every iteration, so the ratio comes from one machine
// state: "of_memcpy" is the cutter and decoder's speed as a share of memcpy's (1 = as fast).
void BM_SplitAndDecodeBesideMemcpy(benchmark::State& state) {
  std::string stream = typicalStream();
  std::vector<char> target(stream.size());
  CountingContent content;
  NetManager net;
  net.init(&content);
  using Clock = std::chrono::steady_clock;
  Clock::duration copying{}, cutting{};
  for (auto _ : state) {
    auto begin = Clock::now();
    for (size_t at = 0; at < stream.size(); at += kChunk) {
      std::memcpy(target.data() + at, stream.data() + at, std::min(kChunk, stream.size() - at));
    }
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
    auto copied = Clock::now();
    feed(net, stream);
    while (net.ReceivedCount() > 0) net.DealMessageListOnce();
    auto cut = Clock::now();
    copying += copied - begin;
    cutting += cut - copied;
  }
  if (content.messages != state.iterations() * kFramesPerStream) state.SkipWithError("frames lost");
  state.counters["of_memcpy"] = std::chrono::duration<double>(copying).count() /
                                std::chrono::duration<double>(cutting).count();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_SplitAndDecodeBesideMemcpy);

void BM_SplitDecodeAndHandle(benchmark::State& state) {
  std::string stream = typicalStream();
  net_test::RecordingLogic logic;
  NetManager net;
  NetDataManager content;
  net.init(&content);
  content.init(&net, &logic);
  for (auto _ : state) {
    feed(net, stream);
    while (net.ReceivedCount() > 0) net.DealMessageListOnce();
    logic.menu.calls.clear();
    logic.noticed.clear();
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerStream);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_SplitDecodeAndHandle);

// A server that floods 20 MB of small frames at a client ticking as fast as it can: the
// worst and mean tick of NetMgrLoop until every frame has reached the content layer, with the
// most frames and stream bytes the message layer held at once.
void BM_WorstTickWhileAServerFloods(benchmark::State& state) {
  constexpr size_t kFloodBytes = 20u * 1000u * 1000u;
  const std::string one = net_test::frame(2006, R"({"res_code":0,"diamond":10,"game_money":6000})");
  const size_t frames = kFloodBytes / one.size();
  std::string flood;
  flood.reserve(frames * one.size());
  for (size_t i = 0; i < frames; ++i) flood += one;

  for (auto _ : state) {
    net_test::LoopbackListener listener;
    sharedNetServerSettings().port = listener.port();
    CountingContent content;
    NetManager net;
    net.init(&content);
    std::atomic<bool> open{false};
    std::thread server([&] {
      int peer = listener.acceptOne();
      if (peer < 0) return;
      while (!open.load()) std::this_thread::yield();
      net_test::sendAll(peer, flood);
      // Stays open until the client has read everything, then the client closes first.
      char byte;
      while (recv(peer, &byte, 1, 0) > 0) {
      }
      close(peer);
    });
    net.Connect();
    // The flood starts once the client has seen the connection open.
    using Clock = std::chrono::steady_clock;
    auto connectBy = Clock::now() + std::chrono::seconds(10);
    while (net.SocketStatus() != ZVSocketN::kSocketConnected && Clock::now() < connectBy)
      net.NetMgrLoop(0.025f);
    open.store(true);
    Clock::duration worst{}, total{};
    int64_t ticks = 0;
    size_t mostQueued = 0;
    unsigned int mostBuffered = 0;
    auto giveUp = Clock::now() + std::chrono::minutes(5);
    while (content.messages < static_cast<int64_t>(frames) && Clock::now() < giveUp) {
      auto begin = Clock::now();
      net.NetMgrLoop(0.025f);
      auto spent = Clock::now() - begin;
      worst = std::max(worst, spent);
      total += spent;
      ++ticks;
      mostQueued = std::max(mostQueued, net.ReceivedCount());
      mostBuffered = std::max(mostBuffered, net.BufferedBytes());
    }
    net.StopConnect();
    server.join();
    if (content.messages != static_cast<int64_t>(frames))
      state.SkipWithError("the flood did not arrive whole");
    state.SetIterationTime(std::chrono::duration<double>(worst).count());
    state.counters["worst_tick_ms"] = std::chrono::duration<double, std::milli>(worst).count();
    state.counters["mean_tick_us"] =
        std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(ticks);
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["most_queued_frames"] = static_cast<double>(mostQueued);
    state.counters["most_stream_bytes"] = mostBuffered;
  }
  sharedNetServerSettings() = NetServerSettings{};
}
BENCHMARK(BM_WorstTickWhileAServerFloods)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Main-thread CPU time of one NetMgrLoop, in milliseconds; the socket threads' work is theirs.
double threadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The frames a costly server sends: range(0) 0 is zlib bombs (1010 bodies of 64 KiB that inflate
// to about 60 MB), 1 is JSON of 32,000 numbers (2011 bodies of 64 KiB).
std::string costlyFrame(int mode) {
  if (mode == 0) {
    std::string zeros(60u * 1000u * 1000u, '\0');
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<Bytef const*>(zeros.data()), static_cast<uLong>(zeros.size()), 9);
    packed.resize(size);
    return net_test::frame(1010, packed);
  }
  std::string numbers = "[0";
  while (numbers.size() < 64000) numbers += ",0";
  return net_test::frame(2011, numbers + "]");
}

// A server that sends nothing but costly frames (range(0), above) to a client ticking as fast as
// it can, with the real content layer: the worst, 99th-percentile and mean main-thread CPU time
// of a tick until every frame has been dealt with. A real reply closes the run.
void BM_WorstTickUnderACostlyServer(benchmark::State& state) {
  constexpr int kFrames = 400;
  const std::string frame = costlyFrame(static_cast<int>(state.range(0)));
  std::string stream;
  for (int i = 0; i < kFrames; ++i) stream += frame;
  stream += net_test::frame(2006, R"({"res_code":0,"diamond":10,"game_money":6000})");
  int lines = 0;
  auto previousSink = engine::setDiagnosticSink([&lines](std::string const&) { ++lines; });
  for (auto _ : state) {
    net_test::LoopbackListener listener;
    sharedNetServerSettings().port = listener.port();
    net_test::RecordingLogic logic;
    NetManager net;
    NetDataManager content;
    net.init(&content);
    content.init(&net, &logic);
    std::atomic<bool> open{false};
    std::thread server([&] {
      int peer = listener.acceptOne();
      if (peer < 0) return;
      while (!open.load()) std::this_thread::yield();
      net_test::sendAll(peer, stream);
      char byte;
      while (recv(peer, &byte, 1, 0) > 0) {
      }
      close(peer);
    });
    net.Connect();
    using Clock = std::chrono::steady_clock;
    auto connectBy = Clock::now() + std::chrono::seconds(10);
    while (net.SocketStatus() != ZVSocketN::kSocketConnected && Clock::now() < connectBy)
      net.NetMgrLoop(0.025f);
    open.store(true);
    std::vector<double> ticks;
    auto giveUp = Clock::now() + std::chrono::minutes(5);
    auto closed = [&] {
      return !logic.menu.calls.empty() && logic.menu.calls.back() == "ExchangeGold(10,6000)";
    };
    while (!closed() && Clock::now() < giveUp) {
      double before = threadCpuMillis();
      net.NetMgrLoop(0.025f);
      ticks.push_back(threadCpuMillis() - before);
    }
    net.StopConnect();
    server.join();
    if (!closed()) state.SkipWithError("the closing reply did not arrive");
    state.counters["replies_handed_on"] = static_cast<double>(logic.menu.calls.size() - 1);
    std::sort(ticks.begin(), ticks.end());
    double total = 0;
    for (double t : ticks) total += t;
    state.SetIterationTime(ticks.empty() ? 0 : ticks.back() / 1e3);
    state.counters["worst_tick_cpu_ms"] = ticks.empty() ? 0 : ticks.back();
    state.counters["p99_tick_cpu_ms"] = ticks.empty() ? 0 : ticks[ticks.size() * 99 / 100];
    state.counters["mean_tick_cpu_us"] =
        ticks.empty() ? 0 : total * 1e3 / static_cast<double>(ticks.size());
    state.counters["ticks"] = static_cast<double>(ticks.size());
    state.counters["frames"] = kFrames;
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
  }
  state.counters["diagnostic_lines"] = lines;
  engine::setDiagnosticSink(previousSink);
  sharedNetServerSettings() = NetServerSettings{};
}
BENCHMARK(BM_WorstTickUnderACostlyServer)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 128 request frames of 60 KiB (7.5 MiB) sent to a loopback peer that reads range(0) bytes a
// call: bytes per second through the send queue, the longest one SendMessageInfo kept the
// main thread, and the most the queue held. Each frame is sent once the queue has room for it.
void BM_SendToASlowReader(benchmark::State& state) {
  const auto step = static_cast<size_t>(state.range(0));
  const std::string frame(60u * 1024u, 'r');
  constexpr size_t kFrames = 128;
  const size_t total = kFrames * frame.size();
  using Clock = std::chrono::steady_clock;
  Clock::duration worstSend{};
  unsigned int mostQueued = 0;
  for (auto _ : state) {
    net_test::LoopbackListener listener;
    net_test::RecordingSocketDelegate delegate;
    ZVSocketConnect connection(&delegate);
    connection.ConnectSocket("127.0.0.1", listener.port(), 10.0f);
    int peer = listener.acceptOne();
    auto connectBy = Clock::now() + std::chrono::seconds(10);
    while (!delegate.saw("status:2") && Clock::now() < connectBy) connection.UpdateSocket(0.025f);
    std::atomic<size_t> got{0};
    std::thread reader([&] {
      std::vector<char> buffer(step);
      ssize_t n;
      while ((n = recv(peer, buffer.data(), step, 0)) > 0) got += static_cast<size_t>(n);
    });
    auto begin = Clock::now();
    size_t sent = 0;
    while (got.load() < total && delegate.endings() == 0 && peer >= 0) {
      if (sent < total &&
          connection.QueuedSendBytes() + frame.size() <= ZVSocketN::ZVSocket::kSendBufferCap) {
        auto before = Clock::now();
        if (!connection.SendMessageInfo(frame.data(), static_cast<int>(frame.size()))) break;
        worstSend = std::max(worstSend, Clock::now() - before);
        sent += frame.size();
      } else {
        connection.UpdateSocket(0.025f);
        std::this_thread::yield();
      }
      mostQueued = std::max(mostQueued, connection.QueuedSendBytes());
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    if (got.load() != total) state.SkipWithError("the frames did not arrive whole");
    shutdown(peer, SHUT_RDWR);
    reader.join();
    close(peer);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(total));
  state.counters["worst_send_us"] = std::chrono::duration<double, std::micro>(worstSend).count();
  state.counters["most_queued_bytes"] = mostQueued;
}
BENCHMARK(BM_SendToASlowReader)
    ->Arg(300)
    ->Arg(64 * 1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

#ifdef LUMERATH_SERVER_BINARY
// One login from SendMessage to the reply reaching the logic manager, over an open loopback
// connection to the local game server, ticking every range(0) ms as the game scene would.
void BM_LoginRoundTrip(benchmark::State& state) {
  net_test::ServerProcess server(LUMERATH_SERVER_BINARY, {});
  if (!server.started()) {
    state.SkipWithError("the local game server did not start");
    return;
  }
  sharedNetServerSettings().port = server.gamePort();
  net_test::RecordingLogic logic;
  NetManager net;
  NetDataManager content;
  net.init(&content);
  content.init(&net, &logic);
  auto interval = std::chrono::milliseconds(state.range(0));
  std::string login = NetRequests::Login("bench-device", 0, 0);
  ZVMutableData body;
  body.AppenString(login);
  auto roundTrip = [&](int64_t& ticks) {
    size_t before = logic.menu.calls.size();
    content.NoticeNetDataMgrSendMessage(1001, &body);
    while (logic.menu.calls.size() == before && ticks < 100000) {
      if (interval.count() > 0) std::this_thread::sleep_for(interval);
      net.NetMgrLoop(static_cast<float>(interval.count()) / 1000.0f);
      ++ticks;
    }
  };
  int64_t warmUp = 0;
  roundTrip(warmUp);  // opens the connection
  int64_t totalTicks = 0;
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    int64_t ticks = 0;
    roundTrip(ticks);
    totalTicks += ticks;
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(totalTicks), benchmark::Counter::kAvgIterations);
  sharedNetServerSettings() = NetServerSettings{};
}
BENCHMARK(BM_LoginRoundTrip)
    ->Arg(25)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
#endif

}  // namespace
