// libFuzzer target: any bytes as a round recording, the file `--replay` reads. The reader
// takes it or refuses it; what it takes must write back to text that reads the same, and
// must replay against the round's rules, as the developer round does, without a fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/goods.h"
#include "data/local_user.h"
#include "fuzz/fuzz_support.h"
#include "gameplay/round_session.h"
#include "gameplay/rules/random_source.h"
#include "gameplay/rules/round_recording.h"
#include "platform/testing/test_host_services.h"

namespace {

// A round runs about 2,500 ticks of 0.025 s; past this a recording is only more of the same.
constexpr long kMostTicks = 3000;

void replay(const RoundRecording& recording) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setRedHeartCnt(5);
  // The items as the round screen takes them from a recording: known kinds only.
  user->removeAllSelGoodsFromArr();
  for (int item : recording.items) {
    if (item >= 0 && item < kGoodsTypeCount) user->addSelGoodsToArr(static_cast<GoodsType>(item));
  }
  SeededRandom random(recording.seed);
  RoundSession session(nullptr, nullptr, random);
  // The board of the 640 x 960 frame; the game only compares the recorded geometry with it.
  session.rules().board().setGeometry({28.0f, 354.0f}, 44.0f, 44.0f);
  session.begin();
  RoundReplayer replayer(recording);
  for (long tick = 0; tick < kMostTicks && replayer.ticksLeft(tick) && !session.left(); ++tick) {
    for (const RecordedTap& input : replayer.tapsDue(tick)) {
      switch (input.input) {
        case RoundInput::Tap:
          session.touchBoard({input.x, input.y});
          break;
        case RoundInput::Pause:
          session.changeGameStatusPause();
          break;
        case RoundInput::Resume:
          session.resumeFromGameStatusPause();
          break;
        case RoundInput::Restart:
          session.restartGame();
          break;
      }
    }
    session.updateStatus(replayer.dtOf(tick, 0.025f));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::TestHostServices* const host = [] {
    fuzz::silenceDiagnostics();
    auto* made = new platform::TestHostServices;
    made->setWritableDirectory(fuzz::scratchDir());
    return made;
  }();
  (void)host;
  const std::string path = fuzz::writeScratchFile("round.rec", data, size);
  RoundRecording recording;
  std::string error;
  if (path.empty() || !RoundRecording::loadFromFile(path, recording, error)) return 0;

  const std::string text = recording.serialise();
  RoundRecording again;
  if (!RoundRecording::parse(text, again, error) || again.serialise() != text) __builtin_trap();
  replay(recording);
  return 0;
}
