/*
 * Holds the player's state for the whole process in one object, created on first use, and keeps it
 * in two files. Creating the shared object loads both; a save builds a fresh record for each from
 * the fields and writes it whole. Hearts live in userInfo_ and their countdown beside it, so the
 * clock functions work on a temporary HeartClock that is copied back. A save overwrites the logout
 * time with the present, so the offline catch-up has to run after loading and before the next
 * save.
 */
#include "data/local_user.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "data/data_sound_hooks.h"
#include "data/heart_clock.h"
#include "data/player_memory.h"
#include "data/user_save_file.h"
#include "engine/diagnostics.h"
#include "platform/platform_services.h"
#include "platform/random.h"

namespace {

// A static inside a function is set up on first use, whatever the order in which other globals are
// initialised; the reference lets callers assign the pointer.
DataLocalUser*& instance() {
  static DataLocalUser* user = nullptr;
  return user;
}

long long wallClockWholeSeconds() {
  return static_cast<long long>(std::trunc(GetCurrentSystemTime()));
}

void playAddHeart() {
  if (dataSoundHooks().playAddHeart) dataSoundHooks().playAddHeart();
}

}  // namespace

DataLocalUser::DataLocalUser() : userInfo_(std::make_unique<UserInfo>()) {}

DataLocalUser* DataLocalUser::sharedUserData() {
  if (instance() == nullptr) {
    instance() = new DataLocalUser();
    instance()->loadUserData();
  }
  return instance();
}

// Pointers obtained from sharedUserData earlier dangle after this; the next call there builds a
// new object from the files.
void DataLocalUser::purgeSharedUserData() {
  delete instance();
  instance() = nullptr;
}

std::string DataLocalUser::saveFilePath() { return GetDocumentDiretory() + "UserData.Info"; }
std::string DataLocalUser::memoryFilePath() { return GetDocumentDiretory() + "UserMemory.txt"; }

UserSaveRecord DataLocalUser::saveRecord() const {
  UserSaveRecord record;
  record.hearts = userInfo_->hearts;
  record.adFree = userInfo_->adFree;
  record.itemSlotMax = userInfo_->itemSlotMax;
  record.gameVolume = gameVolume_;
  record.noticeOn = openNotice_;
  record.codeVersion = codeVersion_;
  record.newVersion = newVersion_;
  record.lastLogoutTime = lastLogoutTime_;
  record.heartCountdown = heartCountdown_;
  return record;
}

void DataLocalUser::loadUserData() {
  // Starts from the present values, so a field that the load leaves alone keeps the one it had.
  // The copies below must cover the same fields as saveRecord.
  UserSaveRecord record = saveRecord();
  std::string problem;
  const std::string path = saveFilePath();
  if (!loadUserSaveFile(path, record, problem)) {
    engine::diagnostic("save file " + path + ": " + problem);
  }
  userInfo_->hearts = record.hearts;
  userInfo_->adFree = record.adFree;
  userInfo_->itemSlotMax = record.itemSlotMax;
  gameVolume_ = record.gameVolume;
  openNotice_ = record.noticeOn;
  codeVersion_ = record.codeVersion;
  newVersion_ = record.newVersion;
  lastLogoutTime_ = record.lastLogoutTime;
  heartCountdown_ = record.heartCountdown;

  PlayerMemory memory;
  const std::string memoryPath = memoryFilePath();
  if (!loadPlayerMemory(memoryPath, memory, problem)) {
    engine::diagnostic("memory file " + memoryPath + ": " + problem);
  }
  chosenLanType_ = memory.languageType;
  userInfo_->gold = memory.gold;
  userInfo_->diamonds = memory.diamonds;
  userInfo_->level = memory.level;
  userInfo_->experience = memory.experience;
  userInfo_->bestScore = memory.bestScore;
  contestEndTime_ = memory.contestEnd;
}

void DataLocalUser::saveUserData() {
  // Set before saveRecord() copies it, since the next start measures the time offline from this
  // value.
  lastLogoutTime_ = wallClockWholeSeconds();
  const std::string path = saveFilePath();
  // Nothing is queued: the record in memory stays whole and every later save writes all of it.
  if (!saveUserSaveFile(path, saveRecord())) {
    engine::diagnostic("save file " + path + ": cannot be written (" + std::strerror(errno) +
                       "); the previous file is kept and the next save tries again");
  }
  const PlayerMemory memory{chosenLanType_,   userInfo_->gold,       userInfo_->diamonds,
                            userInfo_->level, userInfo_->experience, userInfo_->bestScore,
                            contestEndTime_};
  const std::string memoryPath = memoryFilePath();
  // Tried even when the save file failed, as the two files are written independently.
  if (!savePlayerMemory(memoryPath, memory)) {
    engine::diagnostic("memory file " + memoryPath + ": cannot be written (" +
                       std::strerror(errno) + "); the next save tries again");
  }
}

// Only chosenLanType_ goes into the memory file; lanType_ is not saved.
void DataLocalUser::chooseLanType(int languageType) {
  lanType_ = languageType;
  chosenLanType_ = languageType;
  saveUserData();
}

// Copies the values and keeps no hold on `info`; null changes nothing and saves nothing.
void DataLocalUser::setUserInfo(UserInfo* info) {
  if (info == nullptr) return;
  *userInfo_ = *info;
  saveUserData();
}

// Removes one occurrence: of two equal goods, one stays selected.
bool DataLocalUser::removeSelGoodsFromArr(GoodsType type) {
  auto found = std::find(selectedGoods_.begin(), selectedGoods_.end(), type);
  if (found == selectedGoods_.end()) return false;
  selectedGoods_.erase(found);
  return true;
}

bool DataLocalUser::containsGoodsType(GoodsType type) const {
  return std::find(selectedGoods_.begin(), selectedGoods_.end(), type) != selectedGoods_.end();
}

GoodsType DataLocalUser::getRandomSelGoodsTypeExpectPrompt() const {
  // Checked first so that a list of quick hints only cannot loop for ever.
  bool hasOther = std::any_of(selectedGoods_.begin(), selectedGoods_.end(),
                              [](GoodsType t) { return t != GoodsTypeQuickHint; });
  // An empty list also ends here, so the remainder below never divides by zero.
  if (!hasOther) return GoodsTypeQuickHint;
  for (;;) {
    GoodsType picked = selectedGoods_[GC_RandomNext() % selectedGoods_.size()];
    if (picked != GoodsTypeQuickHint) return picked;
  }
}

void DataLocalUser::updateUserBloodWithLastLogoutTime() {
  const long long now = wallClockWholeSeconds();
  long long offline = offlineSecondsSince(lastLogoutTime_, now);
  if (offline < 0) {
    engine::diagnostic(
        "save file " + saveFilePath() + ": last logout time " + std::to_string(lastLogoutTime_) +
        " is " + (lastLogoutTime_ > now ? "in the future" : "too long ago") + "; counted as now");
    lastLogoutTime_ = now;
    offline = 0;
  }
  HeartClock clock{userInfo_->hearts, heartCountdown_};
  // With 2 hearts, 100 seconds left and 600 offline, 500 seconds are over: 500 / 480 + 1 = 2
  // hearts are gained, giving 4, and the countdown becomes 480 - 20 = 460.
  if (catchUpHeartClock(clock, offline)) playAddHeart();
  userInfo_->hearts = clock.hearts;
  heartCountdown_ = clock.countdown;
}

// A heart comes on the tick that finds the countdown already at or below zero, not on the one that
// brings it there, and one tick grants at most one heart however large `dt` is.
void DataLocalUser::updateRedHeart(float dt) {
  HeartClock clock{userInfo_->hearts, heartCountdown_};
  if (tickHeartClock(clock, dt)) playAddHeart();
  userInfo_->hearts = clock.hearts;
  heartCountdown_ = clock.countdown;
}
