/*
 * Turns a round's seed, taps and outcome into lines of text and back, and hashes the board so that
 * two runs can be compared. RoundRecorder fills a RoundRecording between begin and finish,
 * serialise and parse convert it, and RoundReplayer hands its taps out as the ticks pass. The end
 * line is written only for a finished recording.
 */
#include "gameplay/round_recording.h"

#include <cinttypes>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "gameplay/rules/round_rules.h"

namespace {
constexpr const char* kHeader = "lumerath-round-recording 1";

uint64_t mix(uint64_t hash, uint64_t value) {
  // FNV-1a over the value's eight bytes.
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xffu;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Takes the exact bits, so the smallest difference between two floats changes the hash.
uint64_t floatBits(float value) {
  uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
}  // namespace

std::string RoundRecording::serialise() const {
  std::string text = std::string(kHeader) + "\nseed " + std::to_string(seed) + "\n";
  char line[96];
  for (const RecordedTap& tap : taps) {
    // Nine significant digits are enough to read the same float back, so a replayed tap lands on
    // the same point.
    std::snprintf(line, sizeof line, "tap %ld %.9g %.9g\n", tap.tick, tap.x, tap.y);
    text += line;
  }
  if (finished) {
    std::snprintf(line, sizeof line, "end %lld %016" PRIx64 "\n", finalScore, boardHash);
    text += line;
  }
  return text;
}

bool RoundRecording::parse(const std::string& text, RoundRecording& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    error = "not a round recording (first line must be \"" + std::string(kHeader) + "\")";
    return false;
  }
  RoundRecording parsed;
  bool haveSeed = false;
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string verb;
    fields >> verb;
    bool ok = false;
    if (verb == "seed") {
      unsigned long seed = 0;
      // A seed beyond 32 bits is refused instead of being cut short by the cast below.
      ok = static_cast<bool>(fields >> seed) && seed <= UINT32_MAX;
      parsed.seed = static_cast<uint32_t>(seed);
      haveSeed = ok;
    } else if (verb == "tap") {
      RecordedTap tap;
      // Ticks may repeat but not go back: tapsDue stops at the first later tap and would hold up
      // an earlier one behind it.
      ok = static_cast<bool>(fields >> tap.tick >> tap.x >> tap.y) && tap.tick >= 0 &&
           (parsed.taps.empty() || tap.tick >= parsed.taps.back().tick);
      parsed.taps.push_back(tap);
    } else if (verb == "end") {
      std::string hash;
      ok = static_cast<bool>(fields >> parsed.finalScore >> hash) && hash.size() == 16 &&
           std::sscanf(hash.c_str(), "%16" SCNx64, &parsed.boardHash) == 1;
      parsed.finished = ok;
    }
    std::string rest;
    // Anything left after the expected fields spoils the line; an unknown verb has already left ok
    // false.
    if (ok && fields >> rest) ok = false;
    if (!ok) {
      error = "bad line " + std::to_string(lineNumber) + ": \"" + line + "\"";
      return false;
    }
  }
  if (!haveSeed) {
    error = "no seed line";
    return false;
  }
  // Assigned only once every line has passed, so a failed parse leaves the caller's recording as
  // it was.
  out = std::move(parsed);
  return true;
}

bool RoundRecording::saveToFile(const std::string& path, std::string& error) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << serialise();
  // Closing flushes the buffer, so the test below also catches a write that fails only then.
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool RoundRecording::loadFromFile(const std::string& path, RoundRecording& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (!parse(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// The order of cells and fields is part of the result: changing it, or adding a field, makes the
// hashes in existing recordings stop matching.
uint64_t roundStateHash(const RoundRules& rules) {
  uint64_t hash = 14695981039346656037ull;
  for (int index = 0; index < kBoardCells; ++index) {
    const GPDiamondInfo& info = *rules.board().cell(index);
    hash = mix(hash, static_cast<uint64_t>(info.color));
    hash = mix(hash, static_cast<uint64_t>(info.status));
    hash = mix(hash, static_cast<uint64_t>(info.sprite));
    hash = mix(hash, floatBits(info.fallLeft));
  }
  hash = mix(hash, static_cast<uint64_t>(rules.numbers().score));
  return hash;
}

void RoundRecorder::begin(uint32_t seed) {
  recording_ = RoundRecording{};
  recording_.seed = seed;
  tick_ = 0;
}

void RoundRecorder::finish(const RoundRules& rules) {
  recording_.finished = true;
  recording_.finalScore = rules.numbers().score;
  recording_.boardHash = roundStateHash(rules);
}

// Each tap is given out once, as next_ moves past it. With taps at ticks 3, 3 and 7, the first
// call with 3 returns two taps, a second call with 3 none.
std::vector<RecordedTap> RoundReplayer::tapsDue(long ticksDone) {
  std::vector<RecordedTap> due;
  while (next_ < recording_.taps.size() && recording_.taps[next_].tick <= ticksDone) {
    due.push_back(recording_.taps[next_++]);
  }
  return due;
}
