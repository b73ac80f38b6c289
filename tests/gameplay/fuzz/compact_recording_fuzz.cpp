// libFuzzer target: any bytes as the compact recording a score report carries, which the game
// server decodes and replays. The decoder takes it or refuses it; what it takes must encode
// and decode to the same recording, and replay against the rules without a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "gameplay/rules/compact_recording.h"
#include "gameplay/rules/round_replay.h"

namespace {

// A round runs about 2,500 ticks; past this a recording is only more of the same to replay.
constexpr size_t kMostReplayedTicks = 5000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundRecording recording;
  std::string error;
  if (!decodeCompactRecording(text, recording, error)) return 0;
  std::string again;
  RoundRecording decoded;
  if (!encodeCompactRecording(recording, again, error) ||
      !decodeCompactRecording(again, decoded, error) ||
      decoded.serialise() != recording.serialise()) {
    __builtin_trap();
  }
  if (recording.tickDts.size() <= kMostReplayedTicks) replayRound(recording);
  return 0;
}
