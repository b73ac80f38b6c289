#pragma once
// A recorded round: the seed of the game's random source, the items it was played with, the
// board's geometry, the dt of every round tick and every tap with the tick it came before.
// Replaying the taps at the same ticks with the same dts gives the same round, to the last cell.

#include <cstdint>
#include <string>
#include <vector>

class RoundRules;

// One input of the player: a tap on the board (at a point of the board's own space) or a
// press of the pause, continue or restart button.
enum class RoundInput { Tap, Pause, Resume, Restart };

struct RecordedTap {
  long tick = 0;  // number of round ticks run before the input arrived
  float x = 0.0f;
  float y = 0.0f;
  RoundInput input = RoundInput::Tap;
};

struct RoundRecording {
  uint32_t seed = 0;
  std::vector<int> items;         // the selected item types, in their order
  float board[4] = {0, 0, 0, 0};  // origin x, origin y, cell width, cell height
  std::vector<float> tickDts;     // seconds, one per round tick
  std::vector<RecordedTap> taps;
  bool finished = false;  // the end line below was recorded
  long long finalScore = 0;
  uint64_t boardHash = 0;

  std::string serialise() const;
  // False with a one-line reason in `error` for text that is not a recording; `out` is then
  // left as it was.
  static bool parse(const std::string& text, RoundRecording& out, std::string& error);
  bool saveToFile(const std::string& path, std::string& error) const;
  static bool loadFromFile(const std::string& path, RoundRecording& out, std::string& error);
};

// A digest of every cell's colour, state, sprite handle and fall, and of the score; two rounds
// with equal digests ended on the same board.
uint64_t roundStateHash(const RoundRules& rules);

// Collects a recording while a round is played.
class RoundRecorder {
 public:
  void begin(uint32_t seed, std::vector<int> items, const RoundRules& rules);
  void tickDone(float dt) { recording_.tickDts.push_back(dt); }
  void tap(float x, float y) { recording_.taps.push_back({tick(), x, y, RoundInput::Tap}); }
  void button(RoundInput input) { recording_.taps.push_back({tick(), 0.0f, 0.0f, input}); }
  void finish(const RoundRules& rules);
  const RoundRecording& recording() const { return recording_; }
  long tick() const { return static_cast<long>(recording_.tickDts.size()); }

 private:
  RoundRecording recording_;
};

// Hands back the recorded inputs and dts when their tick comes.
class RoundReplayer {
 public:
  explicit RoundReplayer(RoundRecording recording) : recording_(std::move(recording)) {}
  // Taps that arrived after `ticksDone` ticks, in their order; each is handed out once.
  std::vector<RecordedTap> tapsDue(long ticksDone);
  // The dt the recorded round used in tick `tick` (counting from 0); `fallback` past its end.
  float dtOf(long tick, float fallback) const;
  bool ticksLeft(long ticksDone) const {
    return ticksDone < static_cast<long>(recording_.tickDts.size());
  }
  const RoundRecording& recording() const { return recording_; }

 private:
  RoundRecording recording_;
  size_t next_ = 0;
};
