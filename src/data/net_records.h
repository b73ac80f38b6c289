#pragma once
// Records built from server replies and kept by the data manager. Plain copyable structures;
// the comments give each field's JSON key.

#include <string>

// One offer of the shop lists (gold, hearts or item slots for diamonds).
struct DiamondBuyGoodsData {
  int id = 0;            // "id"
  int quantity = 0;      // "several"
  int diamondPrice = 0;  // "diamond"
};

// One recommended app.
struct RecommendAppInfo {
  int appId = 0;             // "app_id"
  int level = 0;             // "app_level"
  int downloads = 0;         // "app_downloads"
  int reward = 0;            // "app_reward"
  bool fresh = true;         // set on arrival
  std::string iconAddress;   // "app_icon"
  std::string name;          // "app_name"
  std::string description;   // "app_desc"
  std::string storeAddress;  // "app_url"
};

// One award mail of the inbox.
struct AwardEmailInfo {
  short awardKind = 0;   // 1 diamonds, 0 gold
  long long amount = 0;  // "c_diamond" or "c_game_money"
  int ranking = 0;       // "ranking"
  std::string timeText;  // "itime"
};

// One player of the contest ranking.
struct NetUserInfo {
  int ranking = 0;               // "ranking"
  int headImageVersion = 0;      // "head_version"
  long long accountId = 0;       // "account"
  long long score = 0;           // "score"
  std::string nickname;          // "nickname"
  std::string headImageAddress;  // "head_portrait"
  bool photoRequested = false;   // the photo download has been asked for
};

// The diamonds a contest place earns.
struct NetTopReward {
  int ranking = 0;   // "ranking"
  int diamonds = 0;  // "diamond"
};

// One in-app purchase offer.
struct OneIapInfo {
  int offerId = 0;
  int diamonds = 0;  // diamonds bought
  float price = 0;   // in the store's currency units
};
