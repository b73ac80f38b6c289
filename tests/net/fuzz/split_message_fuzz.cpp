// libFuzzer target: arbitrary bytes through the frame cutter, the header decoder and every
// reply handler of the content layer. The first input byte picks the chunk size, so frames
// arrive split at arbitrary points.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "net/recording_receivers.h"

namespace {

// The command ids come from the input; the seeds in corpus/ start the fuzzer off with one
// well-formed frame of each kind of reply.
struct FuzzClient {
  FuzzClient() {
    fuzz::silenceDiagnostics();
    net.init(&content);
    content.init(&net, &logic);
  }
  net_test::RecordingLogic logic;
  NetDataManager content;
  NetManager net;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  if (size == 0) return 0;
  static FuzzClient* client = new FuzzClient;  // threads started once, not per input
  NetManager& net = client->net;
  client->logic.menu.calls.clear();
  client->logic.noticed.clear();
  client->logic.mainStatus = 1 + (data[0] & 1);
  client->logic.roundExists = true;

  size_t chunk = 1 + (data[0] >> 1);
  char const* bytes = reinterpret_cast<char const*>(data + 1);
  size_t left = size - 1;
  while (left > 0) {
    size_t piece = left < chunk ? left : chunk;
    net.SplitMessage(bytes, static_cast<int>(piece));
    bytes += piece;
    left -= piece;
    for (int handled = 0; handled < 1000 && net.ReceivedCount() > 0; ++handled)
      net.DealMessageListOnce();
  }
  // Leave nothing for the next input: a trailing partial frame is discarded.
  net.ZVSocketConnectTarget(nullptr, 4);
  net.RemoveAllCurMessage();
  return 0;
}
