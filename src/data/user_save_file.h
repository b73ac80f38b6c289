#pragma once
// The save file "UserData.Info": a raw 31-byte little-endian record with no header,
//   0 int32 hearts, 4 u8 ad-free, 5 int32 item slot maximum, 9 float32 volume,
//   13 u8 notifications on, 14 int32 code version, 18 u8 new version available,
//   19 int64 last logout time (Unix seconds), 27 float32 heart countdown (seconds).

#include <string>

inline constexpr unsigned int kUserSaveFileSize = 31;
inline constexpr int kUserSaveFieldCount = 9;
// What a loaded record may hold: hearts bought in the shop pass five, item slots are bought
// from three up to six.
inline constexpr int kMaxSavedHearts = 10000;
inline constexpr int kMinItemSlots = 3;
inline constexpr int kMaxItemSlots = 6;

// The fields the save file keeps; the defaults are those of a fresh record.
struct UserSaveRecord {
  int hearts = 5;
  bool adFree = false;
  int itemSlotMax = 3;
  float gameVolume = 0.8f;
  bool noticeOn = true;
  int codeVersion = 10000;
  bool newVersion = false;
  long long lastLogoutTime = 0;
  float heartCountdown = 480.0f;
};

void encodeUserSave(const UserSaveRecord& record, unsigned char out[kUserSaveFileSize]);

// Reads the fields in file order until the bytes run out; fields not reached keep their
// values in `record`. Returns the number of fields read.
int decodeUserSave(const unsigned char* bytes, unsigned int size, UserSaveRecord& record);

// Reads `path` into `record`. A missing file keeps `record` as it is and returns true;
// a short file or values out of range (hearts outside 0..10,000, item slots outside 3..6, a
// code version not above 0, a countdown outside 0..480 s, a volume outside 0..1, each set
// back to its fresh value) keep what could be used and return false with the reason in
// `problem`.
bool loadUserSaveFile(const std::string& path, UserSaveRecord& record, std::string& problem);

// Writes `record` to `path` through a temporary file renamed over it, so an interruption
// leaves the previous file whole. Returns false, with errno saying why, when it could not be
// replaced; the previous file is then untouched.
bool saveUserSaveFile(const std::string& path, const UserSaveRecord& record);
