/*
 * Measures a nickname in display columns and turns both the local verdict and the server's refusal
 * code into the number of a system dialog, with 0 meaning that there is none to show.
 */
#include "screens/nickname_rule.h"

#include "data/text_helpers.h"

namespace {
constexpr int kNarrowest = 4;
constexpr int kWidest = 12;
constexpr int kTooShortDialog = 6;
constexpr int kTooLongDialog = 7;
constexpr int kTakenDialog = 8;
// The server's refusals of a registration.
constexpr int kServerTooShort = 3;
constexpr int kServerTooLong = 4;
constexpr int kServerTaken = 5;
}  // namespace

NicknameVerdict CheckNickname(std::string nickname) {
  // Both bounds are inclusive: two two-column characters make 4 and pass, thirteen single-byte
  // letters make 13 and are too long.
  const int width = GC_GetStringWordLength(nickname);
  if (width < kNarrowest) return NicknameVerdict::kTooShort;
  if (width > kWidest) return NicknameVerdict::kTooLong;
  return NicknameVerdict::kAccepted;
}

int NicknameDialog(NicknameVerdict verdict) {
  switch (verdict) {
    case NicknameVerdict::kTooShort:
      return kTooShortDialog;
    case NicknameVerdict::kTooLong:
      return kTooLongDialog;
    case NicknameVerdict::kAccepted:
      return 0;
  }
  // Reached only by a value outside the enumerators.
  return 0;
}

int RegistrationRefusalDialog(int result) {
  switch (result) {
    case kServerTooShort:
      return kTooShortDialog;
    case kServerTooLong:
      return kTooLongDialog;
    case kServerTaken:
      return kTakenDialog;
    default:
      return 0;
  }
}
