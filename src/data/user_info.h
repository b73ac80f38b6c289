#pragma once
// UserInfo: the player's account data as the game server sends it with a login or
// registration reply. A plain record; copying copies every field.

#include <string>

class UserInfo {
 public:
  long long accountId = 0;       // "account"
  int headImageVersion = 0;      // "head_version": version of the uploaded photo
  std::string nickname;          // "nickname"
  std::string headImageAddress;  // "head_portrait": where the photo can be fetched
  long long gold = 0;            // "game_money"
  long long diamonds = 0;        // "diamond"
  int level = 0;                 // "level"
  int experience = 0;            // "exp": experience within the level
  int itemSlotMax = 3;           // "prop_num": items that may be taken into one round
  int hearts = 5;                // "life_num": lives; a round costs one
  long long bestScore = 0;       // "top_score"
  bool adFree = false;           // "ad_block": advertising has been bought away
  std::string serverAppVersion;  // "app_version": newest app version, dot-separated numbers
  std::string sessionToken;      // "session_token": proves the photo upload is this account's;
                                 // kept in memory only, every login hands out a new one
};
