/*
 * Collects a round's inputs, turns them into text and back, and computes the digest that tells
 * whether two runs ended alike. RoundRecorder has to begin before anything else, since that
 * discards what it held; ticks and inputs follow, and finish adds score and digest. serialise and
 * parse share one line format, so a change to one needs the same change in the other.
 * RoundReplayer gives the inputs back by tick.
 */
#include "gameplay/rules/round_recording.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "gameplay/rules/round_rules.h"

namespace {
// parse compares the first line with this text exactly, so changing it makes earlier recordings
// unreadable.
constexpr const char* kHeader = "lumerath-round-recording 1";

uint64_t mix(uint64_t hash, uint64_t value) {
  // FNV-1a over the value's eight bytes.
  for (int i = 0; i < 8; ++i) {
    // Shifting takes the low byte first on every machine, so the digest does not depend on byte
    // order.
    hash ^= (value >> (8 * i)) & 0xffu;
    hash *= 1099511628211ull;
  }
  return hash;
}

uint64_t floatBits(float value) {
  uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// %.9g gives back the very same float when read again.
std::string exact(float value) {
  // Nine digits with sign, point and exponent need at most 15 characters, as in -1.17549435e-38.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}
}  // namespace

std::string RoundRecording::serialise() const {
  std::string text = std::string(kHeader) + "\nseed " + std::to_string(seed) + "\nitems";
  for (int item : items) text += " " + std::to_string(item);
  text += "\nboard";
  for (float value : board) text += " " + exact(value);
  text += "\n";
  // Runs of equal dts, the usual case of a fixed tick, take one line each.
  for (size_t i = 0; i < tickDts.size();) {
    // Comparing bits keeps 0 and -0 apart and lets a NaN equal itself; with == a NaN would leave
    // `end` at `i` and the loop would never advance. Dts of 0.5, 0.5, 0.25 become "ticks 2 0.5"
    // and "ticks 1 0.25".
    size_t end = i;
    while (end < tickDts.size() && floatBits(tickDts[end]) == floatBits(tickDts[i])) ++end;
    text += "ticks " + std::to_string(end - i) + " " + exact(tickDts[i]) + "\n";
    i = end;
  }
  for (const RecordedTap& tap : taps) {
    switch (tap.input) {
      case RoundInput::Tap:
        text += "tap " + std::to_string(tap.tick) + " " + exact(tap.x) + " " + exact(tap.y) + "\n";
        break;
      case RoundInput::Pause:
        text += "pause " + std::to_string(tap.tick) + "\n";
        break;
      case RoundInput::Resume:
        text += "resume " + std::to_string(tap.tick) + "\n";
        break;
      case RoundInput::Restart:
        text += "restart " + std::to_string(tap.tick) + "\n";
        break;
    }
  }
  if (finished) {
    char line[64];
    // Zeros pad the digest because parse insists on 16 digits. The longest line takes 43 bytes
    // with its terminator.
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
  // Filled apart from `out` and moved over only at the end, so a failure halfway leaves `out`
  // untouched.
  RoundRecording parsed;
  bool haveSeed = false;
  bool haveBoard = false;
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string verb;
    fields >> verb;
    // Stays false for an unknown verb, which is therefore refused like a malformed line.
    bool ok = false;
    if (verb == "seed") {
      unsigned long seed = 0;
      ok = static_cast<bool>(fields >> seed) && seed <= UINT32_MAX;
      parsed.seed = static_cast<uint32_t>(seed);
      haveSeed = ok;
    } else if (verb == "items") {
      int item = 0;
      while (fields >> item) parsed.items.push_back(item);
      // Running out of numbers ends the loop at eof, so an empty list passes; a word such as x
      // stops it earlier and the line is refused.
      ok = fields.eof();
      fields.clear();
    } else if (verb == "board") {
      ok = static_cast<bool>(fields >> parsed.board[0] >> parsed.board[1] >> parsed.board[2] >>
                             parsed.board[3]) &&
           parsed.board[2] > 0 && parsed.board[3] > 0;
      haveBoard = ok;
    } else if (verb == "ticks") {
      long count = 0;
      float dt = 0;
      // A round is a minute; a million ticks is far beyond any real one.
      ok = static_cast<bool>(fields >> count >> dt) && count > 0 &&
           parsed.tickDts.size() + static_cast<size_t>(count) <= 1000000 && dt >= 0.0f &&
           dt < 10.0f;
      // Inserted only after the limit is checked, so a huge count is refused before it takes
      // memory.
      if (ok) parsed.tickDts.insert(parsed.tickDts.end(), static_cast<size_t>(count), dt);
    } else if (verb == "tap") {
      RecordedTap tap;
      // Ticks may repeat but not go back: the replay stops at the first input not yet due, and an
      // earlier one behind it would come late.
      ok = static_cast<bool>(fields >> tap.tick >> tap.x >> tap.y) && tap.tick >= 0 &&
           (parsed.taps.empty() || tap.tick >= parsed.taps.back().tick);
      parsed.taps.push_back(tap);
    } else if (verb == "pause" || verb == "resume" || verb == "restart") {
      RecordedTap tap;
      tap.input = verb == "pause"    ? RoundInput::Pause
                  : verb == "resume" ? RoundInput::Resume
                                     : RoundInput::Restart;
      ok = static_cast<bool>(fields >> tap.tick) && tap.tick >= 0 &&
           (parsed.taps.empty() || tap.tick >= parsed.taps.back().tick);
      parsed.taps.push_back(tap);
    } else if (verb == "end") {
      std::string hash;
      ok = static_cast<bool>(fields >> parsed.finalScore >> hash) && hash.size() == 16 &&
           std::sscanf(hash.c_str(), "%16" SCNx64, &parsed.boardHash) == 1;
      parsed.finished = ok;
    }
    std::string rest;
    // Anything left over spoils the line: "pause 5 6" is refused.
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
  // Without it the recording would write a board of size 0, which it could not read back.
  if (!haveBoard) {
    error = "no board line";
    return false;
  }
  out = std::move(parsed);
  return true;
}

bool RoundRecording::saveToFile(const std::string& path, std::string& error) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << serialise();
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool RoundRecording::loadFromFile(const std::string& path, RoundRecording& out,
                                  std::string& error) {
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

// Fields and their order are part of the digest; changing either makes the digests in saved
// recordings stop matching.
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

// Reads the geometry as it is now, so the board must already have its final origin and cell size.
void RoundRecorder::begin(uint32_t seed, std::vector<int> items, const RoundRules& rules) {
  recording_ = RoundRecording{};
  recording_.seed = seed;
  recording_.items = std::move(items);
  const Board& board = rules.board();
  recording_.board[0] = board.origin().x;
  recording_.board[1] = board.origin().y;
  recording_.board[2] = board.cellWidth();
  recording_.board[3] = board.cellHeight();
}

void RoundRecorder::finish(const RoundRules& rules) {
  recording_.finished = true;
  recording_.finalScore = rules.numbers().score;
  recording_.boardHash = roundStateHash(rules);
}

// next_ only moves forward, which is why each input comes out once. An input stamped 3 is due once
// three ticks have run, before tick 3 counted from 0.
std::vector<RecordedTap> RoundReplayer::tapsDue(long ticksDone) {
  std::vector<RecordedTap> due;
  while (next_ < recording_.taps.size() && recording_.taps[next_].tick <= ticksDone) {
    due.push_back(recording_.taps[next_++]);
  }
  return due;
}

float RoundReplayer::dtOf(long tick, float fallback) const {
  if (tick < 0 || tick >= static_cast<long>(recording_.tickDts.size())) return fallback;
  return recording_.tickDts[static_cast<size_t>(tick)];
}
