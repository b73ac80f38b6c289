#pragma once
// What a new player's nickname must be: 4 to 12 columns wide, counting one per single-byte
// character and two per multi-byte character.

#include <string>

enum class NicknameVerdict {
  kTooShort,  // 3 columns or fewer: system dialog 6
  kTooLong,   // 13 columns or more: system dialog 7
  kAccepted,
};

NicknameVerdict CheckNickname(std::string nickname);

// The system dialog that tells the player why a nickname is refused; 0 when accepted.
int NicknameDialog(NicknameVerdict verdict);

// The dialog for a registration the server refused with `result`: 8 for a taken nickname, 6
// and 7 for one it finds too short or too long; 0 for any other refusal.
int RegistrationRefusalDialog(int result);
