/*
 * Packs a save record into 31 unaligned bytes and reads it back field by field, through a cursor
 * that put and take move along. Loading decodes into a copy of the caller's record, resets
 * implausible values one at a time, and only then assigns the copy back along with the collected
 * reasons. Saving encodes into a stack buffer and passes it on for atomic replacement. The file
 * holds no tags or lengths, so the encoder and the decoder must keep the same fields in the same
 * order and widths.
 */
#include "data/user_save_file.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "data/mutable_data.h"
#include "data/resource_file.h"
#include "engine/atomic_file.h"

namespace {

template <typename T>
void put(unsigned char*& out, T value) {
  // The file is little-endian; so are every target this game runs on.
  static_assert(std::endian::native == std::endian::little);
  // Copied bytewise because fields are not aligned: the item slot maximum, an int32, sits at
  // offset 5. Room in `out` is the caller's duty.
  std::memcpy(out, &value, sizeof value);
  out += sizeof value;
}

template <typename T>
bool take(const unsigned char*& in, const unsigned char* end, T& value) {
  // Compares the bytes left, so no pointer beyond `end` is formed; on failure both the cursor and
  // `value` stay as they were.
  if (static_cast<size_t>(end - in) < sizeof value) return false;
  std::memcpy(&value, in, sizeof value);
  in += sizeof value;
  return true;
}

bool takeFlag(const unsigned char*& in, const unsigned char* end, bool& value) {
  uint8_t byte = 0;
  if (!take(in, end, byte)) return false;
  value = byte != 0;
  return true;
}

}  // namespace

void encodeUserSave(const UserSaveRecord& r, unsigned char out[kUserSaveFileSize]) {
  unsigned char* p = out;
  // The explicit types fix the width on disk whatever the record's own types are:
  // 4+1+4+4+1+4+1+8+4 = 31.
  put<int32_t>(p, r.hearts);
  put<uint8_t>(p, r.adFree ? 1 : 0);
  put<int32_t>(p, r.itemSlotMax);
  put<float>(p, r.gameVolume);
  put<uint8_t>(p, r.noticeOn ? 1 : 0);
  put<int32_t>(p, r.codeVersion);
  put<uint8_t>(p, r.newVersion ? 1 : 0);
  put<int64_t>(p, r.lastLogoutTime);
  put<float>(p, r.heartCountdown);
}

int decodeUserSave(const unsigned char* bytes, unsigned int size, UserSaveRecord& r) {
  if (bytes == nullptr) return 0;
  const unsigned char* in = bytes;
  const unsigned char* end = bytes + size;
  int32_t hearts = 0, slots = 0, codeVersion = 0;
  int64_t logout = 0;
  int fields = 0;
  if (!take(in, end, hearts)) return fields;
  r.hearts = hearts, ++fields;
  if (!takeFlag(in, end, r.adFree)) return fields;
  ++fields;
  if (!take(in, end, slots)) return fields;
  r.itemSlotMax = slots, ++fields;
  if (!take(in, end, r.gameVolume)) return fields;
  ++fields;
  if (!takeFlag(in, end, r.noticeOn)) return fields;
  ++fields;
  if (!take(in, end, codeVersion)) return fields;
  r.codeVersion = codeVersion, ++fields;
  if (!takeFlag(in, end, r.newVersion)) return fields;
  ++fields;
  if (!take(in, end, logout)) return fields;
  r.lastLogoutTime = logout, ++fields;
  if (!take(in, end, r.heartCountdown)) return fields;
  return ++fields;
}

bool loadUserSaveFile(const std::string& path, UserSaveRecord& record, std::string& problem) {
  ZVMutableData bytes;
  if (!readFileBytes(path, bytes)) return true;
  // Starting from the caller's values lets fields that a short file lacks keep them. Ten bytes
  // give hearts, ad-free and item slots (9 bytes); the volume then finds 1 byte of 4, so 3 fields
  // count as read.
  UserSaveRecord loaded = record;
  int fields = decodeUserSave(bytes.Get(), bytes.Length(), loaded);
  std::string found;
  if (fields < kUserSaveFieldCount) {
    found = "only " + std::to_string(bytes.Length()) + " of 31 bytes, " + std::to_string(fields) +
            " of 9 fields read";
  }
  // Values no play can produce come back to their fresh ones: a countdown outside 0..480 s
  // would stall or race the heart clock, a volume outside 0..1 cannot be applied, and hearts,
  // item slots or a code version beyond what the shop and the updates give are damage.
  const UserSaveRecord fresh;
  auto reset = [&found](auto& field, auto value, char const* what) {
    field = value;
    found += (found.empty() ? "" : ", ") + std::string(what) + " out of range";
  };
  // Written as a negated in-range test so that NaN, which fails every comparison, is reset too.
  if (!(loaded.heartCountdown >= 0.0f && loaded.heartCountdown <= 480.0f)) {
    reset(loaded.heartCountdown, fresh.heartCountdown, "heart countdown");
  }
  if (!(loaded.gameVolume >= 0.0f && loaded.gameVolume <= 1.0f)) {
    reset(loaded.gameVolume, fresh.gameVolume, "volume");
  }
  if (loaded.hearts < 0 || loaded.hearts > kMaxSavedHearts)
    reset(loaded.hearts, fresh.hearts, "hearts");
  if (loaded.itemSlotMax < kMinItemSlots || loaded.itemSlotMax > kMaxItemSlots) {
    reset(loaded.itemSlotMax, fresh.itemSlotMax, "item slots");
  }
  if (loaded.codeVersion <= 0) reset(loaded.codeVersion, fresh.codeVersion, "code version");
  record = loaded;
  problem = found;
  return found.empty();
}

bool saveUserSaveFile(const std::string& path, const UserSaveRecord& record) {
  unsigned char bytes[kUserSaveFileSize];
  encodeUserSave(record, bytes);
  return engine::replaceFileAtomically(path, bytes, sizeof bytes);
}
