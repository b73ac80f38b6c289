#pragma once

// The faults an account change is put through, in-process and with the real programs alike;
// their names are the test cases' names.

namespace account_faults {

enum class Fault {
  kRequestLost,
  kReplyLost,
  kCutAfterRequest,
  kErrorAnswer,
  kServerRestarted,
  kGameRestarted
};

inline const char* nameOf(Fault f) {
  switch (f) {
    case Fault::kRequestLost:
      return "RequestLost";
    case Fault::kReplyLost:
      return "ReplyLost";
    case Fault::kCutAfterRequest:
      return "CutAfterRequest";
    case Fault::kErrorAnswer:
      return "ErrorAnswer";
    case Fault::kServerRestarted:
      return "ServerRestarted";
    case Fault::kGameRestarted:
      return "GameRestarted";
  }
  return "?";
}

}  // namespace account_faults
