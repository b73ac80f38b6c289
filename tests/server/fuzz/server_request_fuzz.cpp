// libFuzzer target: any bytes as what one peer sends the server, through the request framing and
// the rules over a fresh in-memory database (or, when the first byte is odd, through the HTTP
// side). The first byte also picks how the bytes are split into reads and how many requests are
// answered per turn, as the event loop does. Nothing is written to disk, so parallel workers
// share no files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "diagnostics.h"
#include "game_rules.h"
#include "game_stream.h"
#include "http_stream.h"
#include "sqlite_storage.h"

namespace {

// Monday 2026-12-28 00:00 UTC; every request moves the clock on a day, so contest weeks end and
// are settled within one input.
constexpr std::int64_t kMonday = 1798416000;
constexpr std::int64_t kDay = 24 * 3600;

void feedGame(server::GameRules& rules, std::string_view bytes, std::size_t chunk,
              std::size_t budget) {
  server::GameStream stream;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    stream.receive(bytes.substr(at, chunk));
    server::GameStream::State state;
    do {
      state = stream.serve(rules, budget);
      stream.output().consume(stream.output().size());
      stream.output().compact();
    } while (state == server::GameStream::State::kMore);
    if (state == server::GameStream::State::kBroken) return;
  }
}

void feedHttp(server::Storage& storage, std::string_view bytes, std::size_t chunk) {
  server::HttpStream stream;
  for (std::size_t at = 0; at < bytes.size() && !stream.answered(); at += chunk) {
    stream.receive(bytes.substr(at, chunk), storage);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    server::setDiagnosticSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t chunk = 1 + (control >> 3) * 8;
  const std::size_t budget = (1 + ((control >> 1) & 3)) * server::kRequestCost;

  auto storage = server::SqliteStorage::open(":memory:");
  if (!storage) return 0;
  if (control & 1) {
    feedHttp(*storage, bytes, chunk);
    return 0;
  }
  std::int64_t clock = kMonday;
  server::RulesSettings settings;
  settings.now = [&clock] { return clock += kDay; };
  server::GameRules rules(*storage, settings);
  feedGame(rules, bytes, chunk, budget);
  return 0;
}
