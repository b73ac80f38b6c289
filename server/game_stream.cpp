/*
 * Turns the bytes a game peer has sent into framed replies, a bounded amount of work per call.
 * Whole requests are cut from input_, checked against their command's body limit, handed to the
 * rules, and the encoded replies queue up in output_. The returned state tells the caller why the
 * turn ended.
 */
#include "game_stream.h"

#include "diagnostics.h"
#include "request_limits.h"

namespace server {
namespace {

// The reply to one request, or none; a body the game never sends that long is not parsed.
std::optional<Reply> answer(GameRules& rules, const Request& request, Session& session,
                            const DiagnosticSink& refusalLine) {
  const auto refuse = [&refusalLine](const std::string& line) {
    refusalLine ? refusalLine(line) : diagnostic(line);
  };
  const std::optional<std::size_t> limit = requestBodyLimit(request.command);
  if (!limit) {
    refuse("server: command " + std::to_string(request.command) +
           " is not one the game sends; ignored");
    return std::nullopt;
  }
  if (request.body.size() > *limit) {
    refuse("server: command " + std::to_string(request.command) + ": body of " +
           std::to_string(request.body.size()) + " bytes is above its limit of " +
           std::to_string(*limit) + "; refused unread");
    return GameRules::badRequest(request.command);
  }
  return rules.handle(request, session);
}

}  // namespace

GameStream::State GameStream::serve(GameRules& rules, std::size_t costBudget,
                                    std::uint8_t versionByte, const Gate& gate) {
  State state = State::kWaiting;
  std::size_t spent = 0;
  for (bool first = true;; first = false) {
    const CutOutcome cut = cutRequest(input_.unread());
    if (cut.result == CutResult::kNeedMore) break;
    if (cut.result == CutResult::kBroken) {
      brokenReason_ = cut.reason;
      state = State::kBroken;
      break;
    }
    // Tested before a request is taken, so the last one may overshoot. With a budget of 16384 and
    // 100-byte frames costing 1124 each, 14 requests make 15736 and a fifteenth is still answered.
    if (!first && spent >= costBudget) {
      state = State::kMore;
      break;
    }
    // The gate is asked before consume(), so a held request stays first in input_ and is cut again
    // next turn.
    if (gate && !gate(cut.request)) {
      state = State::kHeld;
      break;
    }
    spent += kRequestCost + cut.frameSize;
    input_.consume(cut.frameSize);
    ++requestsCut_;
    if (const std::optional<Reply> reply = answer(rules, cut.request, session_, refusalLine_)) {
      output_.append(encodeReply(reply->command, reply->body, versionByte));
    }
  }
  input_.compact();
  return state;
}

}  // namespace server
