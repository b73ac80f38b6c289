#pragma once
// DataLocalUser: the process-wide player record. Owns the account data (UserInfo) and keeps
// what must survive offline in the save file "UserData.Info" of the writable directory:
// hearts and their regeneration clock, item slots, ad-free flag, volume, notifications and
// version bookkeeping. The language the player chose and the account's last known numbers go
// beside it into "UserMemory.txt" (data/player_memory.h). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/goods.h"
#include "data/user_info.h"
#include "data/user_save_file.h"

class DataLocalUser {
 public:
  // The record, created with the defaults and loaded from the save file on first use.
  static DataLocalUser* sharedUserData();
  // Deletes the record (at shutdown, and between tests).
  static void purgeSharedUserData();

  // Reads the save file and the memory file; a missing file keeps the defaults, a damaged one
  // keeps the fields it holds and prints one line. The last known gold, diamonds, level,
  // experience and best score show until a login reply replaces them; the nickname is not
  // kept, so every start still logs in.
  void loadUserData();
  // Stamps the last logout time with the wall clock and writes the save file, replacing the
  // old one only once the new one is complete. A file that cannot be written is reported in
  // one line and keeps its old content; the next save writes the whole record again. The
  // memory file is written the same way.
  void saveUserData();

  // Copies every field of `info` (login or registration reply), then saves. Null does nothing.
  void setUserInfo(UserInfo* info);
  UserInfo* getUserInfo() { return userInfo_.get(); }

  std::string getUserNick() const { return userInfo_->nickname; }
  void setUserNick(std::string nick) { userInfo_->nickname = std::move(nick); }
  long long getDiamondCnt() const { return userInfo_->diamonds; }
  void setDiamondCnt(long long diamonds) { userInfo_->diamonds = diamonds; }
  long long getGoldCnt() const { return userInfo_->gold; }
  void setGoldCnt(long long gold) { userInfo_->gold = gold; }
  int getRedHeartCnt() const { return userInfo_->hearts; }
  void setRedHeartCnt(int hearts) { userInfo_->hearts = hearts; }
  int getSelGoodsMax() const { return userInfo_->itemSlotMax; }
  void setSelGoodsMax(int slots) { userInfo_->itemSlotMax = slots; }
  int getLevel() const { return userInfo_->level; }
  void setLevel(int level) { userInfo_->level = level; }
  int getExp() const { return userInfo_->experience; }
  void setExp(int experience) { userInfo_->experience = experience; }
  long long getScoreTopRecord() const { return userInfo_->bestScore; }
  void setScoreTopRecord(long long score) { userInfo_->bestScore = score; }
  float getGameVoice() const { return gameVolume_; }
  void setGameVoice(float volume) { gameVolume_ = volume; }
  int getLanType() const { return lanType_; }
  void setLanType(int languageType) { lanType_ = languageType; }
  bool isLanTypeChinese() const { return lanType_ < 2; }
  // The player's own choice (Settings): kept over restarts, and saved at once.
  void chooseLanType(int languageType);
  // The language chosen in an earlier run, if the player ever chose one.
  std::optional<int> getChosenLanType() const { return chosenLanType_; }
  bool isOpenNotice() const { return openNotice_; }
  void setOpenNotice(bool on) { openNotice_ = on; }
  int getCodeVersion() const { return codeVersion_; }
  void setCodeVersion(int version) { codeVersion_ = version; }
  bool isNewVersion() const { return newVersion_; }
  void setNewVersion(bool available) { newVersion_ = available; }
  // Unix seconds of the last save.
  long long getLastLogoutTime() const { return lastLogoutTime_; }
  // Seconds until the next heart, 0..480.
  float getRedHeartCountdown() const { return heartCountdown_; }
  void setRedHeartCountdown(float seconds) { heartCountdown_ = seconds; }

  // Advertising shows unless it has been bought away.
  bool getShowAD() const { return !userInfo_->adFree; }
  void setShowAD(bool show) { userInfo_->adFree = !show; }

  // The player's place and score in the current contest (from the ranking reply).
  int getMatchRanking() const { return matchRanking_; }
  void setMatchRanking(int ranking) { matchRanking_ = ranking; }
  long long getMatchScore() const { return matchScore_; }
  void setMatchScore(long long score) { matchScore_ = score; }
  // When the week's contest ends (Unix seconds), as the server last said; 0 unknown. Kept in the
  // memory file, so the contest page shows the time left before the server answers.
  long long getContestEndTime() const { return contestEndTime_; }
  void setContestEndTime(long long unixSeconds) { contestEndTime_ = unixSeconds; }
  // An address the settings screen opens; empty unless someone sets it.
  const std::string& getWebUrl() const { return webUrl_; }
  void setWebUrl(std::string url) { webUrl_ = std::move(url); }

  // The items chosen for the next round, in the order chosen. The selection screen keeps the
  // count within the item slot maximum; nothing here checks it.
  std::vector<GoodsType> getSelGoodsTypeArr() const { return selectedGoods_; }
  void addSelGoodsToArr(GoodsType type) { selectedGoods_.push_back(type); }
  // Removes the first entry of `type`; false when there is none.
  bool removeSelGoodsFromArr(GoodsType type);
  void removeAllSelGoodsFromArr() { selectedGoods_.clear(); }
  bool containsGoodsType(GoodsType type) const;
  int getSelectedGoodsNum() const { return static_cast<int>(selectedGoods_.size()); }
  // A selected item other than the quick hint, drawn uniformly from the shared random
  // source. When there is none it returns the quick hint without drawing.
  GoodsType getRandomSelGoodsTypeExpectPrompt() const;

  // Grants the hearts earned while the game was closed (at start and on return to the
  // foreground) and plays the add-heart sound when any came. A last logout time in the future
  // or decades back is reported in one line and counted as now.
  void updateUserBloodWithLastLogoutTime();
  // One tick of heart regeneration with the tick's `dt` seconds.
  void updateRedHeart(float dt);

  // Where the save file lives: the writable directory followed by "UserData.Info".
  static std::string saveFilePath();
  // The writable directory followed by "UserMemory.txt".
  static std::string memoryFilePath();

 private:
  DataLocalUser();
  // The fields the save file keeps.
  UserSaveRecord saveRecord() const;

  std::unique_ptr<UserInfo> userInfo_;
  // The saved fields start as a fresh save record has them.
  float gameVolume_ = UserSaveRecord{}.gameVolume;
  int lanType_ = 0;
  std::optional<int> chosenLanType_;
  bool openNotice_ = UserSaveRecord{}.noticeOn;
  int codeVersion_ = UserSaveRecord{}.codeVersion;
  bool newVersion_ = UserSaveRecord{}.newVersion;
  long long lastLogoutTime_ = UserSaveRecord{}.lastLogoutTime;
  float heartCountdown_ = UserSaveRecord{}.heartCountdown;
  std::vector<GoodsType> selectedGoods_;
  int matchRanking_ = 10001;
  long long matchScore_ = 0;
  long long contestEndTime_ = 0;
  std::string webUrl_;
};
