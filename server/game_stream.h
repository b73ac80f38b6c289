#pragma once
// One game connection's bytes without its socket: requests are cut from what the peer sent and
// answered through the rules, and the replies wait in output() until the socket takes them.
// The event loop owns the socket; the fuzz target drives this class directly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "byte_queue.h"
#include "diagnostics.h"
#include "game_rules.h"

namespace server {

// What answering one request costs beyond its bytes (the storage work of the smallest one),
// counted in the same units as bytes of request frame.
inline constexpr std::size_t kRequestCost = 1024;

class GameStream {
 public:
  enum class State {
    kWaiting,  // no whole request is left; more bytes are needed
    kMore,     // whole requests are left for the next turn
    kBroken,   // a broken frame: the connection must be closed (brokenReason() says why)
    kHeld,     // the next whole request is not ready to be answered (see serve())
  };
  // Whether a request may be answered now; false holds it, and every one after it, unanswered.
  using Gate = std::function<bool(const Request&)>;

  // Appends bytes read from the peer.
  void receive(std::string_view bytes) { input_.append(bytes); }
  // Where the lines about refused requests go (a body above its limit, a command the game never
  // sends); empty, the default, writes them as diagnostics. The loop rate-limits them.
  void setRefusalLine(DiagnosticSink sink) { refusalLine_ = std::move(sink); }

  // Answers whole requests in arrival order while their cost (kRequestCost plus the frame's
  // bytes each) stays within `costBudget`, at least one; then drops their bytes at once. A body
  // longer than its command's limit (request_limits.h) is refused with code 1 unparsed.
  // `versionByte` goes into every reply header (1, or 2 in the bad-version fault mode). A `gate`
  // that holds the next request ends the turn there (kHeld): the request stays unread, to be
  // answered in a later turn, so replies keep their requests' order.
  State serve(GameRules& rules, std::size_t costBudget, std::uint8_t versionByte = 1,
              const Gate& gate = {});

  // Request bytes received and not yet answered.
  std::size_t unreadInput() const { return input_.size(); }
  // Whole requests cut from the stream so far, answered or not.
  std::size_t requestsCut() const { return requestsCut_; }
  // Reply bytes not yet sent; the event loop consumes what the socket took.
  ByteQueue& output() { return output_; }
  const ByteQueue& output() const { return output_; }
  const std::string& brokenReason() const { return brokenReason_; }
  const Session& session() const { return session_; }

 private:
  ByteQueue input_;
  ByteQueue output_;
  Session session_;
  std::string brokenReason_;
  std::size_t requestsCut_ = 0;
  DiagnosticSink refusalLine_;
};

}  // namespace server
