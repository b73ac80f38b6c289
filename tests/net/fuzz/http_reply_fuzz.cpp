// libFuzzer target: the reply side of the HTTP client. Bytes from the input arrive as a
// server's reply body, cut into the pieces libcurl hands the write callback, with a transfer
// result and an HTTP status, to the content layer's handler of each HTTP command. The
// request records are the game's own, their addresses and ids taken from the input.
//
// Input: byte 0 picks the command (bits 0-1), a failed transfer (bit 2), a status other than
// 200 (bit 3) and whether the photo is the player's own (bit 4); byte 1 the piece size;
// bytes 2-9 the id; byte 10 the address length n; n address bytes; the rest is the body.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/mutable_data.h"
#include "fuzz/fuzz_support.h"
#include "net/http_client.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "net/net_requests.h"
#include "net/recording_receivers.h"
#include "platform/testing/test_host_services.h"

namespace {

constexpr size_t kHeaderBytes = 11;

struct HttpFuzzClient {
  HttpFuzzClient() {
    fuzz::silenceDiagnostics();
    content.init(&net, &logic);
  }
  net_test::RecordingLogic logic;
  NetManager net;  // only for init; nothing is sent
  NetDataManager content;
  platform::TestHostServices host;
};

std::string requestRecord(int command, long long id, const std::string& address, bool self) {
  switch (command) {
    case 9000:
      return NetRequests::IconDownload(address, static_cast<int>(id));
    case 9001:
      return NetRequests::PhotoUpload(id, address);
    default:
      return NetRequests::PhotoDownload(address, id, 1, self);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  static HttpFuzzClient* client = new HttpFuzzClient;  // its threads start once, not per input
  // The photos and icons the handlers write land in a folder emptied after every input.
  const std::string folder = fuzz::scratchDir() + "http/";
  std::filesystem::create_directories(folder);
  client->host.setWritableDirectory(folder);
  client->logic.menu.calls.clear();

  static constexpr int kCommands[4] = {9000, 9001, 9002, 9003};
  const int command = kCommands[data[0] & 3];
  const int transferResult = (data[0] & 4) ? 28 : 0;  // 28: libcurl's time-out
  const int httpStatus = (data[0] & 8) ? 404 : 200;
  const bool self = (data[0] & 16) != 0;
  const size_t piece = 1 + data[1] * 64;
  long long id = 0;
  std::memcpy(&id, data + 2, sizeof id);
  const size_t addressLength = std::min<size_t>(data[10], size - kHeaderBytes);
  const std::string address(reinterpret_cast<const char*>(data + kHeaderBytes), addressLength);
  const char* body = reinterpret_cast<const char*>(data + kHeaderBytes + addressLength);
  const size_t bodyLength = size - kHeaderBytes - addressLength;

  std::string reply;
  for (size_t at = 0; at < bodyLength; at += piece) {
    const size_t length = std::min(piece, bodyLength - at);
    if (ZVHttpClient::ZVHttpDataWriter(const_cast<char*>(body + at), 1, length, &reply) != length)
      break;
  }
  ZVMutableData request;
  request.AppenString(requestRecord(command, id, address, self));
  ZVMutableData* replyBody = nullptr;
  if (!reply.empty()) {
    replyBody = new ZVMutableData;
    replyBody->AppenString(reply);
  }
  client->content.ReceiveHttpMessage(command, &request, replyBody, transferResult, httpStatus);
  delete replyBody;

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
