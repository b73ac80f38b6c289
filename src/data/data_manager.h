#pragma once
// DataManager: the game's one store of shared data, created by the game scene at start and
// handed to the logic manager and the screens. It holds the item table, the screens' layout
// roots, the lists the server sends, the purchase offers, the round's numbers, the photo
// version cache and the contest countdown, and it runs the per-tick heart and countdown
// updates. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "data/game_play_data.h"
#include "data/goods.h"
#include "data/head_version_cache.h"
#include "data/net_records.h"
#include "data/round_ticket.h"

class DataLocalUser;
class ZVUIFileDataRoot;

// Pictures of the score digits on the main menu and at the end of a round.
inline constexpr const char* kScoreDigitsMenuImage = "ShuZi.png";
inline constexpr const char* kScoreDigitsRoundEndImage = "ShuZi1.png";

class DataManager {
 public:
  // Loads the player's record (with its offline heart catch-up), the volume, the dictionary
  // of the device language, the layouts, the goods and the photo version cache.
  DataManager();
  virtual ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // Shared layout roots, read once at start and held for the manager's life. A file that
  // cannot be read gives a root with an empty tree (its problem printed). Screens that show
  // one take their own reference.
  virtual ZVUIFileDataRoot* getSelGoodsDataRoot() { return layoutRoots_[0]; }
  virtual ZVUIFileDataRoot* getSettingDataRoot() { return layoutRoots_[1]; }
  virtual ZVUIFileDataRoot* getHelpDataRoot() { return layoutRoots_[2]; }
  virtual ZVUIFileDataRoot* getNetMenuDataRoot() { return layoutRoots_[3]; }
  virtual ZVUIFileDataRoot* getMoreGameDataRoot() { return layoutRoots_[4]; }
  virtual ZVUIFileDataRoot* getBuyDataRoot() { return layoutRoots_[5]; }
  virtual ZVUIFileDataRoot* getGamePlayDataRoot() { return layoutRoots_[6]; }
  virtual ZVUIFileDataRoot* getGameEndDataRoot() { return layoutRoots_[7]; }
  virtual ZVUIFileDataRoot* getAddNickDataRoot() { return layoutRoots_[8]; }
  virtual ZVUIFileDataRoot* getUserInfoDataRoot() { return layoutRoots_[9]; }
  virtual int getTotalRecomend() { return totalRecommend_; }
  virtual void setTotalRecomend(int total) { totalRecommend_ = total; }
  virtual int getTotalAwardCount() { return totalAwardCount_; }
  virtual void setTotalAwardCount(int total) { totalAwardCount_ = total; }

  // --- Money and items ---------------------------------------------------------------------
  // 0 when the player holds at least `amount` of the currency; -1 gold, -2 diamonds, -3 hearts
  // short (an unknown currency counts as short gold).
  int canUse(BuyGoodsType currency, long long amount);
  // Selects the item and takes its price from its currency. Null does nothing.
  void subGoldDiamondAddCost(GameGoods* goods);
  // Deselects the first entry of the item's type and refunds its price; nothing (and no
  // refund) when it is not selected.
  void subCostAddGoldDiamond(GameGoods* goods);
  // Total gold and diamond prices of the selected items (heart prices count in neither).
  void setAllSelectedGoodsCost(int& gold, int& diamonds);
  bool isSelectedArrayContainsGoodsType(GoodsType type);
  void clearAllSelectedItems();
  void useDiamondBuyGold(long long diamonds, long long gold);
  void useDiamondBuyHeart(long long diamonds, int hearts);
  void useDiamondBuyGoodsMax(long long diamonds, int slotMax);

  // --- Goods -------------------------------------------------------------------------------
  // Rebuilds the item table with names and descriptions from the current dictionary.
  void loadAllGameGoods();
  void releaseAllGameGoods();
  const std::map<GoodsType, GameGoods*>& getAllGameGoods() const { return goods_; }
  // The item of `type`, or null.
  GameGoods* getGameGoods(GoodsType type) const;

  // --- Round numbers -----------------------------------------------------------------------
  GamePlayData* getGamePlayData() { return gamePlayData_; }
  RoundTicket& roundTicket() { return roundTicket_; }
  // Resets the round's numbers for the selected items (before each round).
  void initGamePlayData();

  // --- Server lists (records owned here; setters and adders keep copies) -------------------
  std::vector<AwardEmailInfo*>& GetAwardEmailInfos() { return awardEmails_; }
  void RemoveAwardEmailInfos();  // also sets the award total to 0
  void AddAwardEmailInfos(std::vector<AwardEmailInfo*>& awards);
  std::vector<RecommendAppInfo*>& GetRecommendApplist() { return recommendApps_; }
  void RemoveRecommendAppList();
  // Appends copies in order until an app already held comes: then stops and returns false.
  bool AddRecommendAppList(std::vector<RecommendAppInfo*>& apps);
  // Shop list 0 (gold), 1 (hearts) or 2 (item slots); null for other types.
  std::vector<DiamondBuyGoodsData*>* GetShopListByType(int type);
  void RemoveShopList(int type);
  void SetShopList(std::vector<DiamondBuyGoodsData*>& offers, int type);
  std::vector<NetUserInfo*>& getTopUserList() { return topUsers_; }
  void RemoveTopUserList();
  void SetTopUserList(std::vector<NetUserInfo*>& users);
  std::vector<OneIapInfo*>& GetIapItemInfos() { return iapOffers_; }
  void RemoveIapItemInfos();
  void SetIapItemInfos(std::vector<OneIapInfo*>& offers);
  // A copy of the list; the records stay owned here.
  std::vector<NetTopReward*> GetNetTopReward() { return topRewards_; }
  void RemoveAllNetTopReward();
  void SetNetTopReward(std::vector<NetTopReward*> rewards);

  // --- Contest countdown -------------------------------------------------------------------
  void SetOneWeekTimeCD(long long seconds) { weekCountdown_ = static_cast<float>(seconds); }
  float GetOneWeekTimeCD() const { return weekCountdown_; }
  void SetSendNewWeekReward(bool send) { sendNewWeekReward_ = send; }
  bool GetSendNewWeekReward() const { return sendNewWeekReward_; }

  // --- Photo versions ----------------------------------------------------------------------
  // The list lives in "headList" in the document directory.
  void LoadHeadVerMap();
  void SaveHeadVerMap();
  // True when `accountId` is confirmed at `version` and its photo file "head<id>.jpg" exists.
  bool IsCurVerHeadImageExist(long long accountId, int version);
  // Records `version` as the current photo of `accountId` (most recent first); the 51st
  // entry's photo file is deleted. Saves the list.
  void SetHeadImgCheckOneTime(long long accountId, int version);
  const HeadVersionCache& headVersions() const { return headVersions_; }
  // Where the photo of `accountId` lives: "head<id>.jpg" in the document directory for the
  // player's own account, in the temporary directory for others.
  std::string GetHeadImagePath(long long accountId) const;

  // --- Version and sound -------------------------------------------------------------------
  std::string getLocalVersionWord() const { return "1.0.0"; }
  // How players reach us, shown on the contact line of the shop, the settings and the help.
  std::string getServiceTelephone() const { return "400-800-1234"; }
  std::string getPlayerGroupNumber() const { return "123456789"; }
  std::string getOfficialWebsite() const { return "www.lumerath.example"; }
  // False when the server reports a newer app version than this one.
  bool checkAppVersionNewest();
  // Stores the volume in the player's record and applies it to music and effects.
  void setSystemVoice(float volume);

  // --- Per tick ----------------------------------------------------------------------------
  // Heart regeneration, then the contest countdown; `dt` in seconds.
  void updateStatus(float dt);
  void updateRedHeartData(float dt);

 private:
  void buildIapOffers();
  // Reads the ten layouts (after the dictionary: the end-of-round one takes a word).
  void loadLayoutRoots();
  static std::string photoPath(const std::string& directory, long long accountId);

  ZVUIFileDataRoot* layoutRoots_[10] = {};
  DataLocalUser* localUser_ = nullptr;
  std::map<GoodsType, GameGoods*> goods_;
  GamePlayData* gamePlayData_ = nullptr;
  RoundTicket roundTicket_;
  int totalRecommend_ = 0;
  int totalAwardCount_ = 0;
  std::vector<AwardEmailInfo*> awardEmails_;
  std::vector<RecommendAppInfo*> recommendApps_;
  std::vector<NetUserInfo*> topUsers_;
  std::vector<DiamondBuyGoodsData*> shopLists_[3];
  std::vector<OneIapInfo*> iapOffers_;
  std::vector<NetTopReward*> topRewards_;
  HeadVersionCache headVersions_;
  float weekCountdown_ = 0;
  bool sendNewWeekReward_ = false;
};
