#pragma once
// The power-up items, their currencies and one row of the item table.

#include <string>

// Power-up item kinds (signed 32-bit on the wire and in tables).
enum GoodsType : int {
  GoodsTypeMagicBomb = 0,
  GoodsTypeQuickHint = 1,
  GoodsTypeTimeRewind = 2,
  GoodsTypeMagicSpread = 3,
  GoodsTypeMagneticBlackHole = 4,
  GoodsTypeCrystalSquare = 5,
};

inline constexpr int kGoodsTypeCount = 6;

// The currency an item is paid in.
enum BuyGoodsType : int {
  BuyGoodsTypeGold = 0,
  BuyGoodsTypeDiamond = 1,
  BuyGoodsTypeHeart = 2,
};

// One power-up item as the selection screen and the round see it.
struct GameGoods {
  GoodsType type = GoodsTypeMagicBomb;
  int unlockLevel = 1;  // the player level from which the item can be chosen
  BuyGoodsType currency = BuyGoodsTypeGold;
  int price = 0;
  std::string name;         // dictionary word, filled when the goods are loaded
  std::string description;  // dictionary word, filled when the goods are loaded
};
