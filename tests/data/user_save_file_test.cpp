/*
 * Tests the binary save record from its byte layout up to replacing the file on disk. Saving
 * writes a temporary file next to the target and renames it over the old one, so the tests stop or
 * block that sequence at different points and check that the earlier record survives. Loading
 * takes whatever complete fields the file holds, puts values out of range back to their defaults
 * and reports the reason. A missing file is a normal start, while a short or out-of-range one
 * returns false with the usable fields still filled in.
 */
#include "data/user_save_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "data/temp_dir.h"
#include "engine/atomic_file.h"

namespace {

// A record whose every field differs from the defaults.
UserSaveRecord unusualRecord() {
  UserSaveRecord r;
  r.hearts = 7;
  r.adFree = true;
  r.itemSlotMax = 6;
  r.gameVolume = 0.3f;
  r.noticeOn = false;
  r.codeVersion = 10203;
  r.newVersion = true;
  // Eight different bytes, so a wrong byte order or a truncated write cannot go unnoticed.
  r.lastLogoutTime = 0x0102030405060708LL;
  r.heartCountdown = 123.25f;
  return r;
}

// Floats are compared by their bits: ordinary equality would treat 0.0 and -0.0 as the same and a
// NaN as different from itself.
void expectSameBits(const UserSaveRecord& a, const UserSaveRecord& b) {
  EXPECT_EQ(a.hearts, b.hearts);
  EXPECT_EQ(a.adFree, b.adFree);
  EXPECT_EQ(a.itemSlotMax, b.itemSlotMax);
  EXPECT_EQ(std::bit_cast<uint32_t>(a.gameVolume), std::bit_cast<uint32_t>(b.gameVolume));
  EXPECT_EQ(a.noticeOn, b.noticeOn);
  EXPECT_EQ(a.codeVersion, b.codeVersion);
  EXPECT_EQ(a.newVersion, b.newVersion);
  EXPECT_EQ(a.lastLogoutTime, b.lastLogoutTime);
  EXPECT_EQ(std::bit_cast<uint32_t>(a.heartCountdown), std::bit_cast<uint32_t>(b.heartCountdown));
}

class UserSaveFileTest : public testing::Test {
 protected:
  std::string path() const { return dir_.file("UserData.Info"); }
  // Writes `record` as the save file, byte for byte, and loads it back into `loaded`.
  bool writeAndLoad(const UserSaveRecord& record, UserSaveRecord& loaded, std::string& problem) {
    unsigned char bytes[kUserSaveFileSize];
    encodeUserSave(record, bytes);
    // The bytes are written directly instead of through saveUserSaveFile, so the loader is tested
    // on exactly these values.
    dir_.write("UserData.Info", std::vector<unsigned char>(bytes, bytes + sizeof bytes));
    return loadUserSaveFile(path(), loaded, problem);
  }
  TempDir dir_;
};

// The expected bytes are built by hand, independent of the encoder, so a change of layout that
// encoder and decoder share still fails. The sizes are 4 + 1 + 4 + 4 + 1 + 4 + 1 + 8 + 4 = 31,
// without padding.
TEST_F(UserSaveFileTest, FileIsTheThirtyOneByteLittleEndianRecord) {
  ASSERT_TRUE(saveUserSaveFile(path(), unusualRecord()));
  uint32_t volume = std::bit_cast<uint32_t>(0.3f);
  uint32_t countdown = std::bit_cast<uint32_t>(123.25f);
  auto le32 = [](uint32_t v) {
    return std::vector<unsigned char>{
        static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  };
  // Hearts 7 in four bytes, the ad-free flag in one, item slots 6 in four.
  std::vector<unsigned char> expected = {7, 0, 0, 0, 1, 6, 0, 0, 0};
  for (unsigned char b : le32(volume)) expected.push_back(b);
  expected.push_back(0);
  for (unsigned char b : le32(10203)) expected.push_back(b);
  expected.push_back(1);
  // The logout time 0x0102030405060708, lowest byte first.
  for (unsigned char b : {8, 7, 6, 5, 4, 3, 2, 1}) expected.push_back(b);
  for (unsigned char b : le32(countdown)) expected.push_back(b);
  ASSERT_EQ(expected.size(), kUserSaveFileSize);
  EXPECT_EQ(dir_.read("UserData.Info"), expected);
}

TEST_F(UserSaveFileTest, SaveThenLoadRestoresEveryFieldBitForBit) {
  ASSERT_TRUE(saveUserSaveFile(path(), unusualRecord()));
  UserSaveRecord loaded;
  std::string problem;
  EXPECT_TRUE(loadUserSaveFile(path(), loaded, problem)) << problem;
  expectSameBits(loaded, unusualRecord());
}

TEST_F(UserSaveFileTest, SaveInterruptedBeforeTheRenameKeepsTheOldFile) {
  ASSERT_TRUE(saveUserSaveFile(path(), unusualRecord()));
  const std::vector<unsigned char> before = dir_.read("UserData.Info");

  UserSaveRecord newer = unusualRecord();
  newer.hearts = 1;
  unsigned char bytes[kUserSaveFileSize];
  encodeUserSave(newer, bytes);
  // Only 12 of the 31 bytes reach the temporary file and no rename follows, so the real file must
  // still read as before.
  ASSERT_TRUE(engine::writeTemporaryFile(path(), bytes, 12));  // the process dies here
  EXPECT_EQ(dir_.read("UserData.Info"), before);

  UserSaveRecord loaded;
  std::string problem;
  EXPECT_TRUE(loadUserSaveFile(path(), loaded, problem)) << problem;
  expectSameBits(loaded, unusualRecord());

  // The next save replaces the stale temporary file and the old record.
  ASSERT_TRUE(saveUserSaveFile(path(), newer));
  EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(path())));
  EXPECT_TRUE(loadUserSaveFile(path(), loaded, problem));
  expectSameBits(loaded, newer);
}

TEST_F(UserSaveFileTest, UnwritableDirectoryFailsWithoutTouchingAnything) {
  // Saving does not create the missing parent folder.
  EXPECT_FALSE(saveUserSaveFile(dir_.file("missing/UserData.Info"), unusualRecord()));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("missing")));
}

TEST_F(UserSaveFileTest, MissingFileKeepsTheDefaults) {
  UserSaveRecord loaded;
  std::string problem;
  EXPECT_TRUE(loadUserSaveFile(path(), loaded, problem));
  expectSameBits(loaded, UserSaveRecord{});
}

TEST_F(UserSaveFileTest, ShortFileLoadsTheFieldsItHolds) {
  unsigned char full[kUserSaveFileSize];
  encodeUserSave(unusualRecord(), full);
  // Field boundaries: a field is read only when all its bytes are there.
  const unsigned int ends[] = {4, 5, 9, 13, 14, 18, 19, 27, 31};
  // Each length from 0 to 30 is tried, so the record is never whole and the load must return false
  // each time. An empty file is thus an error, unlike a missing one.
  for (unsigned int size = 0; size < kUserSaveFileSize; ++size) {
    dir_.write("UserData.Info", std::vector<unsigned char>(full, full + size));
    UserSaveRecord loaded;
    std::string problem;
    EXPECT_FALSE(loadUserSaveFile(path(), loaded, problem)) << size;
    EXPECT_FALSE(problem.empty());
    // Counts the fields that end within the size: at 12 bytes the ends 4, 5 and 9 fit but 13 does
    // not, so three fields are complete and the volume keeps its default.
    int complete = 0;
    while (complete < kUserSaveFieldCount && ends[complete] <= size) ++complete;
    UserSaveRecord expected;
    decodeUserSave(full, size, expected);
    EXPECT_EQ(decodeUserSave(full, size, expected), complete) << size;
    EXPECT_EQ(loaded.hearts, complete >= 1 ? 7 : 5) << size;
    EXPECT_EQ(loaded.lastLogoutTime, complete >= 8 ? 0x0102030405060708LL : 0) << size;
    // The countdown is the last field and ends at byte 31, so no length in this loop completes it.
    EXPECT_EQ(loaded.heartCountdown, 480.0f) << size;
    EXPECT_EQ(loaded.codeVersion, complete >= 6 ? 10203 : 10000) << size;
  }
}

TEST_F(UserSaveFileTest, ValuesOutOfRangeComeBackToTheirDefaults) {
  struct Case {
    float volume;
    float countdown;
    float volumeAfter;
    float countdownAfter;
  };
  const float nan = std::bit_cast<float>(0x7fc00000u);
  // Volume 0 and countdowns 0 and 480 are kept, so those limits are inclusive. A volume of 1.5 or
  // NaN returns to 0.8, and a countdown that is negative, huge or NaN returns to 480.
  const Case cases[] = {{0.5f, 480.0f, 0.5f, 480.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                        {1.5f, 100.0f, 0.8f, 100.0f}, {nan, 100.0f, 0.8f, 100.0f},
                        {0.5f, 1e30f, 0.5f, 480.0f},  {0.5f, -3.0f, 0.5f, 480.0f},
                        {0.5f, nan, 0.5f, 480.0f}};
  for (const Case& c : cases) {
    UserSaveRecord garbage = unusualRecord();
    garbage.gameVolume = c.volume;
    garbage.heartCountdown = c.countdown;
    UserSaveRecord loaded;
    std::string problem;
    // A NaN equals nothing, so its rows count as not clean without a special case.
    bool clean = c.volume == c.volumeAfter && c.countdown == c.countdownAfter;
    EXPECT_EQ(writeAndLoad(garbage, loaded, problem), clean) << problem;
    EXPECT_EQ(loaded.gameVolume, c.volumeAfter);
    EXPECT_EQ(loaded.heartCountdown, c.countdownAfter);
    EXPECT_EQ(loaded.hearts, 7);
  }
}

TEST_F(UserSaveFileTest, HeartsSlotsAndVersionOutOfRangeComeBackToTheirDefaults) {
  struct Case {
    int hearts, slots, version;
    int heartsAfter, slotsAfter, versionAfter;
    const char* problem;  // what the reason names, or null for a clean load
  };
  // The rows bracket the limits: hearts 0 to 10000, slots 3 to 6, version from 1 up. Each bad
  // value returns to its own default, 5, 3 or 10000, and the last row shows the reasons joined by
  // commas in field order.
  const Case cases[] = {
      {0, 3, 1, 0, 3, 1, nullptr},
      {10000, 6, 10203, 10000, 6, 10203, nullptr},  // hearts bought in the shop pass five
      {10001, 6, 10203, 5, 6, 10203, "hearts out of range"},
      {-1, 6, 10203, 5, 6, 10203, "hearts out of range"},
      {1700000000, 4, 10203, 5, 4, 10203, "hearts out of range"},
      {7, 2, 10203, 7, 3, 10203, "item slots out of range"},
      {7, 7, 10203, 7, 3, 10203, "item slots out of range"},
      {7, -1980000000, 10203, 7, 3, 10203, "item slots out of range"},
      {7, 6, 0, 7, 6, 10000, "code version out of range"},
      {7, 6, -5, 7, 6, 10000, "code version out of range"},
      {-3, 0, 0, 5, 3, 10000,
       "hearts out of range, item slots out of range, code version out of range"},
  };
  for (const Case& c : cases) {
    UserSaveRecord garbage = unusualRecord();
    garbage.hearts = c.hearts;
    garbage.itemSlotMax = c.slots;
    garbage.codeVersion = c.version;
    UserSaveRecord loaded;
    std::string problem;
    EXPECT_EQ(writeAndLoad(garbage, loaded, problem), c.problem == nullptr) << problem;
    EXPECT_EQ(problem, c.problem ? c.problem : "")
        << c.hearts << " " << c.slots << " " << c.version;
    EXPECT_EQ(loaded.hearts, c.heartsAfter);
    EXPECT_EQ(loaded.itemSlotMax, c.slotsAfter);
    EXPECT_EQ(loaded.codeVersion, c.versionAfter);
    EXPECT_EQ(loaded.lastLogoutTime, garbage.lastLogoutTime);  // the other fields are kept
  }
}

TEST_F(UserSaveFileTest, ATemporaryNameTakenByAFolderFailsAndKeepsTheOldFile) {
  ASSERT_TRUE(saveUserSaveFile(path(), unusualRecord()));
  const std::vector<unsigned char> before = dir_.read("UserData.Info");
  // A folder under the temporary name makes opening it for writing fail, before the rename could
  // touch the old record.
  std::filesystem::create_directory(engine::temporaryPathFor(path()));
  UserSaveRecord newer = unusualRecord();
  newer.hearts = 1;
  // Cleared first, so that the value checked below comes from this save and not from an earlier
  // call.
  errno = 0;
  EXPECT_FALSE(saveUserSaveFile(path(), newer));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(dir_.read("UserData.Info"), before);
  EXPECT_TRUE(std::filesystem::is_directory(engine::temporaryPathFor(path())))
      << "someone else's folder was removed";

  // With the folder gone the same save succeeds, so the failure left nothing behind that blocks
  // later saves.
  std::filesystem::remove(engine::temporaryPathFor(path()));
  ASSERT_TRUE(saveUserSaveFile(path(), newer));
  UserSaveRecord loaded;
  std::string problem;
  EXPECT_TRUE(loadUserSaveFile(path(), loaded, problem)) << problem;
  expectSameBits(loaded, newer);
}

TEST_F(UserSaveFileTest, AFailedRenameLeavesNoTemporaryFile) {
  // A file cannot be renamed over a folder, so here the temporary file can be written and only the
  // last step fails; the save must then delete its own temporary file.
  std::filesystem::create_directories(dir_.file("UserData.Info/inside"));  // the name is a folder
  EXPECT_FALSE(saveUserSaveFile(path(), unusualRecord()));
  EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(path())));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("UserData.Info/inside")));
}

// The argument is the path of a file, and the folder part is taken from it. The file itself need
// not exist, as the first call shows; a bare name stands for the working folder.
TEST_F(UserSaveFileTest, TheFolderOfAFileCanBeFlushedAndAMissingOneCannot) {
  EXPECT_TRUE(engine::syncFolderOf(path()));
  EXPECT_TRUE(engine::syncFolderOf("UserData.Info"));  // the working folder
  EXPECT_FALSE(engine::syncFolderOf(dir_.file("missing/UserData.Info")));
}

}  // namespace
