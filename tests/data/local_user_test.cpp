/*
 * Checks the player's record, DataLocalUser, against a temporary folder, a clock set by the test
 * and a counter in place of the heart sound. The first sharedUserData() after a purge loads
 * UserData.Info from the writable folder, so purging and asking again acts as a restart of the
 * game. Saving stamps the record with the current time, and the offline catch-up measures from
 * that stamp. Tests therefore follow the order save, move the clock or purge, then look at the
 * record.
 */
#include "data/local_user.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_sound_hooks.h"
#include "data/temp_dir.h"
#include "data/user_save_file.h"
#include "engine/atomic_file.h"
#include "engine/diagnostics.h"
#include "platform/random.h"
#include "platform/testing/test_host_services.h"

namespace {

class LocalUserTest : public testing::Test {
 protected:
  void SetUp() override {
    // Drops a record left in memory, so that the first use in the test loads from this test's
    // folder, which must be set before that.
    DataLocalUser::purgeSharedUserData();
    host_.setWritableDirectory(dir_.directory());
    host_.setWallClock(kNow);
    setDataSoundHooks({[this] { ++addHeartSounds_; }, nullptr});
  }
  void TearDown() override {
    DataLocalUser::purgeSharedUserData();
    // The hook captures the fixture's `this` and must not outlive it.
    setDataSoundHooks({});
  }

  // The fraction shows that the saved time is in whole seconds: it comes back as 1767000000.
  static constexpr double kNow = 1767000000.75;
  TempDir dir_;
  platform::TestHostServices host_;
  int addHeartSounds_ = 0;
};

TEST_F(LocalUserTest, FreshRecordWithoutASaveFileHasTheDefaults) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  EXPECT_EQ(user, DataLocalUser::sharedUserData());
  EXPECT_EQ(user->getRedHeartCnt(), 5);
  EXPECT_EQ(user->getSelGoodsMax(), 3);
  EXPECT_FLOAT_EQ(user->getGameVoice(), 0.8f);
  EXPECT_TRUE(user->isOpenNotice());
  EXPECT_TRUE(user->getShowAD());
  EXPECT_EQ(user->getCodeVersion(), 10000);
  EXPECT_EQ(user->getLastLogoutTime(), 0);
  EXPECT_EQ(user->getRedHeartCountdown(), 480.0f);
  EXPECT_EQ(user->getMatchRanking(), 10001);
  EXPECT_TRUE(user->isLanTypeChinese());

  // Never saved: the first catch-up sees decades offline and fills the hearts.
  user->setRedHeartCnt(1);
  user->updateUserBloodWithLastLogoutTime();
  EXPECT_EQ(user->getRedHeartCnt(), 5);
  // Four hearts came back at once, yet the sound plays once for the whole catch-up.
  EXPECT_EQ(addHeartSounds_, 1);
}

TEST_F(LocalUserTest, SavedRecordComesBackAfterARestartWithTheLastKnownNumbersButNoNickname) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  UserInfo info;
  info.gold = 1234;
  info.diamonds = 56;
  info.level = 7;
  info.experience = 89;
  info.nickname = "玩家一";
  info.bestScore = 99999;
  info.hearts = 2;
  info.itemSlotMax = 6;
  info.adFree = true;
  // These values are set before setUserInfo(), so that its save takes them to disk along with the
  // user's numbers.
  user->setGameVoice(0.35f);
  user->setOpenNotice(false);
  user->setCodeVersion(10002);
  user->setNewVersion(true);
  user->setRedHeartCountdown(123.5f);
  user->setUserInfo(&info);  // saves
  EXPECT_EQ(user->getLastLogoutTime(), 1767000000);
  EXPECT_EQ(user->getGoldCnt(), 1234);
  EXPECT_EQ(std::filesystem::file_size(dir_.file("UserData.Info")), kUserSaveFileSize);

  // From here on, the values can only come from the file.
  DataLocalUser::purgeSharedUserData();
  user = DataLocalUser::sharedUserData();
  EXPECT_EQ(user->getRedHeartCnt(), 2);
  EXPECT_EQ(user->getSelGoodsMax(), 6);
  EXPECT_FALSE(user->getShowAD());
  EXPECT_EQ(user->getGameVoice(), 0.35f);
  EXPECT_FALSE(user->isOpenNotice());
  EXPECT_EQ(user->getCodeVersion(), 10002);
  EXPECT_TRUE(user->isNewVersion());
  EXPECT_EQ(user->getLastLogoutTime(), 1767000000);
  EXPECT_EQ(user->getRedHeartCountdown(), 123.5f);
  // Shown until the login reply brings the server's numbers; without a nickname the start
  // logs in as always.
  EXPECT_EQ(user->getGoldCnt(), 1234);
  EXPECT_EQ(user->getDiamondCnt(), 56);
  EXPECT_EQ(user->getLevel(), 7);
  EXPECT_EQ(user->getExp(), 89);
  EXPECT_EQ(user->getScoreTopRecord(), 99999);
  EXPECT_EQ(user->getUserNick(), "");
  EXPECT_FALSE(user->getChosenLanType().has_value()) << "the language was never chosen";

  // A null record is ignored and the hearts stay as they are.
  user->setUserInfo(nullptr);
  EXPECT_EQ(user->getRedHeartCnt(), 2);
}

TEST_F(LocalUserTest, OfflineCatchUpMeasuresFromTheLastSave) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setRedHeartCnt(2);
  user->setRedHeartCountdown(100);
  user->saveUserData();
  host_.setWallClock(kNow + 1000);
  user->updateUserBloodWithLastLogoutTime();
  // The first 100 of the 1000 seconds bring one heart and the next 480 another. The remaining 420
  // count towards a third, which leaves 480 - 420 = 60.
  EXPECT_EQ(user->getRedHeartCnt(), 4);
  EXPECT_EQ(user->getRedHeartCountdown(), 60.0f);
  EXPECT_EQ(addHeartSounds_, 1);

  // Less than the countdown: no heart, no sound.
  user->saveUserData();
  // The save above moved the starting point to kNow + 1000. The catch-up does not move it by
  // itself, so without that save all 1020 seconds would count against the remaining 60 and bring a
  // fifth heart.
  host_.setWallClock(kNow + 1000 + 20);
  user->updateUserBloodWithLastLogoutTime();
  EXPECT_EQ(user->getRedHeartCnt(), 4);
  EXPECT_EQ(user->getRedHeartCountdown(), 40.0f);
  EXPECT_EQ(addHeartSounds_, 1);
}

TEST_F(LocalUserTest, TickedRegenerationPlaysTheSoundPerHeart) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setRedHeartCnt(4);
  user->setRedHeartCountdown(0.05f);
  // Two ticks use up the 0.05 seconds and the third brings the heart. The other seven change
  // nothing, because five hearts are the limit.
  for (int i = 0; i < 10; ++i) user->updateRedHeart(0.025f);
  EXPECT_EQ(user->getRedHeartCnt(), 5);
  EXPECT_EQ(addHeartSounds_, 1);
}

TEST_F(LocalUserTest, DamagedSaveFileLoadsWhatItHoldsWithOneLine) {
  // The first four bytes are the heart count, 3, lowest byte first. The next byte is the ad-free
  // flag, and the last two are only half of the item limit, which therefore keeps its default.
  dir_.write("UserData.Info", {3, 0, 0, 0, 1, 4, 0});
  testing::internal::CaptureStdout();
  DataLocalUser* user = DataLocalUser::sharedUserData();
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_NE(printed.find("UserData.Info"), std::string::npos);
  EXPECT_EQ(user->getRedHeartCnt(), 3);
  EXPECT_FALSE(user->getShowAD());
  EXPECT_EQ(user->getSelGoodsMax(), 3);  // its four bytes are not all there
}

TEST_F(LocalUserTest, SelectedGoodsKeepOrderAndRemoveTheFirstMatch) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->addSelGoodsToArr(GoodsTypeQuickHint);
  user->addSelGoodsToArr(GoodsTypeMagicBomb);
  user->addSelGoodsToArr(GoodsTypeQuickHint);
  EXPECT_EQ(user->getSelectedGoodsNum(), 3);
  EXPECT_TRUE(user->removeSelGoodsFromArr(GoodsTypeQuickHint));
  EXPECT_FALSE(user->removeSelGoodsFromArr(GoodsTypeCrystalSquare));
  // Had the last match been removed instead, the quick hint would stand first.
  EXPECT_EQ(user->getSelGoodsTypeArr(),
            (std::vector<GoodsType>{GoodsTypeMagicBomb, GoodsTypeQuickHint}));
  EXPECT_TRUE(user->containsGoodsType(GoodsTypeMagicBomb));
  user->removeAllSelGoodsFromArr();
  EXPECT_FALSE(user->containsGoodsType(GoodsTypeMagicBomb));
}

TEST_F(LocalUserTest, RandomItemNeverPicksTheQuickHint) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  for (GoodsType t :
       {GoodsTypeQuickHint, GoodsTypeMagicBomb, GoodsTypeQuickHint, GoodsTypeCrystalSquare}) {
    user->addSelGoodsToArr(t);
  }
  // A fixed seed makes the draws repeatable. With two candidates about 200 of each are expected,
  // so the bound of 100 leaves ample room.
  GC_RandomSeed(7);
  int bombs = 0, squares = 0;
  for (int i = 0; i < 400; ++i) {
    GoodsType picked = user->getRandomSelGoodsTypeExpectPrompt();
    bombs += picked == GoodsTypeMagicBomb;
    squares += picked == GoodsTypeCrystalSquare;
  }
  // The two counts add up to all draws, so the quick hint was never returned.
  EXPECT_EQ(bombs + squares, 400);
  EXPECT_GT(bombs, 100);
  EXPECT_GT(squares, 100);

  user->removeAllSelGoodsFromArr();
  user->addSelGoodsToArr(GoodsTypeQuickHint);
  // With nothing else selected, the quick hint is returned after all.
  EXPECT_EQ(user->getRandomSelGoodsTypeExpectPrompt(), GoodsTypeQuickHint);
}

TEST_F(LocalUserTest, ShowAdIsTheOppositeOfAdFree) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setShowAD(false);
  EXPECT_FALSE(user->getShowAD());
  EXPECT_TRUE(user->getUserInfo()->adFree);
  user->setShowAD(true);
  EXPECT_TRUE(user->getShowAD());
}

// Lines the record prints, caught instead of printed.
class DiagnosticLines {
 public:
  // The sink holds a pointer to this object, so the destructor has to put the previous sink back
  // before the lines are gone.
  DiagnosticLines()
      : previous_(
            engine::setDiagnosticSink([this](const std::string& line) { lines.push_back(line); })) {
  }
  ~DiagnosticLines() { engine::setDiagnosticSink(previous_); }
  std::vector<std::string> lines;

 private:
  // Must stay declared after `lines`: members are built in this order, and the initialiser of this
  // one installs a sink that writes to `lines`.
  engine::DiagnosticSink previous_;
};

// Writes the file directly, because saveUserData() would replace the planted logout time with the
// current one.
void writeRecord(const TempDir& dir, const UserSaveRecord& record) {
  unsigned char bytes[kUserSaveFileSize];
  encodeUserSave(record, bytes);
  dir.write("UserData.Info", std::vector<unsigned char>(bytes, bytes + sizeof bytes));
}

TEST_F(LocalUserTest, ALogoutTimeInTheFutureOrDecadesBackCountsAsNowWithOneLine) {
  const long long now = static_cast<long long>(kNow);
  struct Case {
    long long lastLogout;
    int heartsAfter;
    float countdownAfter;
    bool believed;
  };
  // Only the first time is believed, and its 1000 seconds bring two hearts and leave 60 seconds.
  // The others lie in the future or more than twenty years back; they grant nothing, keep the
  // countdown at 100 and are replaced by the current time.
  const Case cases[] = {
      {now - 1000, 4, 60.0f, true},
      {INT64_MIN, 2, 100.0f, false},
      {INT64_MAX, 2, 100.0f, false},
      {now + 3600, 2, 100.0f, false},
      {now - 30LL * 365 * 24 * 3600, 2, 100.0f, false},
  };
  for (const Case& c : cases) {
    UserSaveRecord record;
    record.hearts = 2;
    record.heartCountdown = 100.0f;
    record.lastLogoutTime = c.lastLogout;
    writeRecord(dir_, record);
    // The file is written before the purge, so the next sharedUserData() loads this case's record
    // and not the one of the case before.
    DataLocalUser::purgeSharedUserData();
    // Caught from before the load, so a line printed while reading the file would count too.
    DiagnosticLines printed;
    DataLocalUser* user = DataLocalUser::sharedUserData();
    user->updateUserBloodWithLastLogoutTime();
    EXPECT_EQ(user->getRedHeartCnt(), c.heartsAfter) << c.lastLogout;
    EXPECT_EQ(user->getRedHeartCountdown(), c.countdownAfter) << c.lastLogout;
    EXPECT_EQ(user->getLastLogoutTime(), c.believed ? c.lastLogout : now) << c.lastLogout;
    ASSERT_EQ(printed.lines.size(), c.believed ? 0u : 1u) << c.lastLogout;
    if (!c.believed) {
      EXPECT_NE(printed.lines[0].find("counted as now"), std::string::npos) << printed.lines[0];
    }
    // Once counted as now, a later catch-up measures from there.
    user->updateUserBloodWithLastLogoutTime();
    EXPECT_EQ(printed.lines.size(), c.believed ? 0u : 1u) << c.lastLogout;
  }
}

TEST_F(LocalUserTest, ASaveThatCannotBeWrittenIsReportedKeepsTheOldFileAndIsRetried) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setRedHeartCnt(3);
  user->saveUserData();
  const std::vector<unsigned char> saved = dir_.read("UserData.Info");
  ASSERT_EQ(saved.size(), kUserSaveFileSize);

  const std::string temporary = engine::temporaryPathFor(dir_.file("UserData.Info"));
  // A save goes to this temporary path first. A directory of that name blocks it, even for root,
  // whom permissions would not stop.
  std::filesystem::create_directory(temporary);
  user->setRedHeartCnt(1);
  {
    DiagnosticLines printed;
    user->saveUserData();
    ASSERT_EQ(printed.lines.size(), 1u);
    EXPECT_NE(printed.lines[0].find("UserData.Info"), std::string::npos) << printed.lines[0];
    EXPECT_NE(printed.lines[0].find("cannot be written"), std::string::npos) << printed.lines[0];
  }
  // The old file must survive byte for byte, since a failed save may not touch it.
  EXPECT_EQ(dir_.read("UserData.Info"), saved);
  EXPECT_EQ(user->getRedHeartCnt(), 1);  // the record in memory stays as it is

  std::filesystem::remove(temporary);
  {
    DiagnosticLines printed;
    user->saveUserData();
    EXPECT_TRUE(printed.lines.empty());
  }
  // Reloads from disk, to show that the second save really wrote the 1 that the first could not.
  DataLocalUser::purgeSharedUserData();
  EXPECT_EQ(DataLocalUser::sharedUserData()->getRedHeartCnt(), 1);
}

TEST_F(LocalUserTest, ASaveIntoAReadOnlyFolderIsReportedAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->saveUserData();
  const std::vector<unsigned char> saved = dir_.read("UserData.Info");
  // Without write permission on the folder no temporary file can be created, although the existing
  // save file itself could still be opened for writing.
  std::filesystem::permissions(dir_.directory(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // Changes the record, so that a save that got through would alter the file's bytes.
  user->setRedHeartCnt(1);
  DiagnosticLines printed;
  user->saveUserData();
  // Given back before the checks, so that the temporary folder can be cleaned up even if one of
  // them fails.
  std::filesystem::permissions(dir_.directory(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(printed.lines.size(), 1u);
  EXPECT_EQ(dir_.read("UserData.Info"), saved);
}

}  // namespace
