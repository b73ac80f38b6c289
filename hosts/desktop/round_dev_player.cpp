#include "round_dev_player.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "desktop_host.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/round_hooks.h"
#include "gameplay/rules/random_tapper.h"
#include "gameplay/rules/round_recording.h"

namespace {

// About the number of round ticks from ready to time over; spreads --random-taps N evenly.
constexpr int kRoundTicks = 2500;
// Play seconds left when the automatic player shows the pause panel once.
constexpr float kPauseAt = 30.0f;
constexpr int kPauseTicks = 12;

struct DevRounds {
  RoundHooks hooks;
  RoundRecorder recorder;
  std::unique_ptr<RoundReplayer> replayer;
  std::optional<RandomTapper> tapper;
  std::string recordPath;
  bool quitAtEnd = false;
  bool shotReady = false, shotChain = false, shotItem = false, shotPause = false, shotOver = false;
  int pauseStage = 0;  // 0 not yet, 1 paused, 2 done
  long pausedAt = 0;
};

DevRounds& dev() {
  static DevRounds rounds;
  return rounds;
}

void screenshot(bool& taken, const char* name) {
  if (taken) return;
  taken = true;
  if (DesktopHost* host = DesktopHost::running()) host->requestScreenshot(name);
}

void afterTick(LogicGamePlaying& round) {
  DevRounds& d = dev();
  const RoundRules& rules = round.session().rules();
  if (rules.subStatus() == kSubStatusReadyGo) screenshot(d.shotReady, "round-ready");
  if (rules.flamesShown() && rules.numbers().chainCount >= 8)
    screenshot(d.shotChain, "round-super-chain");
  if (round.boardView() && round.boardView()->itemAreaShown()) {
    screenshot(d.shotItem, "round-item");
  }
  if (rules.subStatus() == kSubStatusOver) screenshot(d.shotOver, "round-time-over");

  if (d.replayer) {
    if (rules.subStatus() == kSubStatusPaused) screenshot(d.shotPause, "round-pause");
    return;  // a replay plays only what was recorded
  }
  if (d.tapper) {
    if (d.pauseStage == 0 && rules.subStatus() == kSubStatusPlaying &&
        rules.numbers().remainingTime <= kPauseAt) {
      round.changeGameStatusPause();
      d.pauseStage = 1;
      d.pausedAt = round.roundTicks();
      return;
    }
    if (d.pauseStage == 1) {
      screenshot(d.shotPause, "round-pause");
      if (round.roundTicks() - d.pausedAt >= kPauseTicks) {
        round.resumeFromGameStatusPause();
        d.pauseStage = 2;
      }
      return;
    }
    if (auto point = d.tapper->nextTap(rules)) round.tapBoard(*point);
  }
}

void roundEnded(LogicGamePlaying& round) {
  DevRounds& d = dev();
  const RoundRules& rules = round.session().rules();
  std::printf("round final score: %lld\n", rules.numbers().score);
  if (!d.recordPath.empty()) {
    std::string error;
    if (d.recorder.recording().saveToFile(d.recordPath, error)) {
      std::printf("round recorded to %s\n", d.recordPath.c_str());
    } else {
      std::printf("round recording: %s\n", error.c_str());
    }
  }
  if (d.replayer && d.replayer->recording().finished) {
    const RoundRecording& recorded = d.replayer->recording();
    const uint64_t hash = roundStateHash(rules);
    if (recorded.finalScore == rules.numbers().score && recorded.boardHash == hash) {
      std::printf("replay matches the recording: score %lld\n", recorded.finalScore);
    } else {
      std::printf("replay differs from the recording: recorded score %lld, replayed %lld\n",
                  recorded.finalScore, rules.numbers().score);
    }
  }
  if (d.quitAtEnd) {
    if (DesktopHost* host = DesktopHost::running()) host->quit();
  }
}

}  // namespace

bool wantsDevRounds(const HostOptions& options) {
  return options.hasExtra("record") || options.hasExtra("replay") ||
         options.hasExtra("random-taps");
}

bool setUpDevRounds(const HostOptions& options) {
  if (!wantsDevRounds(options)) return true;
  DevRounds& d = dev();
  d.quitAtEnd = options.headless;
  d.hooks.seed = options.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  if (options.hasExtra("replay")) {
    RoundRecording recording;
    std::string error;
    if (!RoundRecording::loadFromFile(options.extra.at("replay"), recording, error)) {
      std::printf("replay: %s\n", error.c_str());
      return false;
    }
    d.hooks.items = recording.items;
    d.replayer = std::make_unique<RoundReplayer>(std::move(recording));
    d.hooks.replayer = d.replayer.get();
  }
  if (options.hasExtra("record")) {
    d.recordPath = options.extra.at("record");
    d.hooks.recorder = &d.recorder;
  }
  if (options.hasExtra("random-taps") && !d.replayer) {
    // The option parser let through only a whole number from 1 on.
    const std::string& given = options.extra.at("random-taps");
    int taps = 400;
    std::from_chars(given.data(), given.data() + given.size(), taps);
    d.tapper.emplace(d.hooks.seed + 1, kRoundTicks / taps);
    // The automatic player brings every item that shows on the board.
    d.hooks.items = std::vector<int>{0, 2, 3, 4, 5};
  }
  d.hooks.afterTick = afterTick;
  d.hooks.roundEnded = roundEnded;
  installRoundHooks(&d.hooks);
  return true;
}
