#include "game_stream.h"

namespace server {

GameStream::State GameStream::serve(GameRules& rules, int budget, std::uint8_t versionByte) {
  State state = State::kWaiting;
  for (int answered = 0;; ++answered) {
    const CutOutcome cut = cutRequest(input_.unread());
    if (cut.result == CutResult::kNeedMore) break;
    if (cut.result == CutResult::kBroken) {
      brokenReason_ = cut.reason;
      state = State::kBroken;
      break;
    }
    if (answered == budget) {
      state = State::kMore;
      break;
    }
    input_.consume(cut.frameSize);
    if (const std::optional<Reply> reply = rules.handle(cut.request, session_)) {
      output_.append(encodeReply(reply->command, reply->body, versionByte));
    }
  }
  input_.compact();
  return state;
}

}  // namespace server
