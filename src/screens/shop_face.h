#pragma once
// One face of the shop: which offers it lists and how a row reads them. The face is chosen by
// the detail status the menu opens the shop with: 15 sells diamonds for money, 16 gold, 17
// lives and 18 item slots for diamonds. Any other value is a face without offers, title or
// icons. Plain code without nodes: the shop pop-up draws what this says.

#include <string>
#include <vector>

class DataManager;

// One offer as a row shows it.
struct ShopOffer {
  int id = 0;
  // Diamonds (15), gold (16), lives (17), or the item slot maximum the offer gives (18).
  long long quantity = 0;
  int diamondPrice = 0;  // faces 16 to 18
  float moneyPrice = 0;  // face 15, in the store's currency units
};

class ShopFace {
 public:
  static constexpr int kDiamonds = 15;
  static constexpr int kGold = 16;
  static constexpr int kLives = 17;
  static constexpr int kItemSlots = 18;

  explicit ShopFace(int detailStatus) : detailStatus_(detailStatus) {}

  int detailStatus() const { return detailStatus_; }
  bool isShopFace() const { return detailStatus_ >= kDiamonds && detailStatus_ <= kItemSlots; }
  // Face 15: offers are paid in the host's store.
  bool sellsForMoney() const { return detailStatus_ == kDiamonds; }
  // Faces 16 to 18: offers are paid with the player's diamonds.
  bool exchangesDiamonds() const { return detailStatus_ >= kGold && detailStatus_ <= kItemSlots; }

  // The dictionary key of the title; empty without a face.
  std::string titleKey() const;
  // Picture names of a row's offer and price icons; empty without a face.
  std::string offerIcon() const;
  std::string priceIcon() const;

  // The face's offers from the data manager, in list order (quantity, smallest first, as the
  // replies arrive); empty without a face or before the list has arrived.
  std::vector<ShopOffer> offers(DataManager& data) const;
  // "x 10" on face 15, "x 5000" on 16 and 17; on 18 the current language's word for an item
  // slot count with the quantity in it. Empty without a face.
  std::string quantityText(const ShopOffer& offer) const;
  // "6.00" (two decimals of the money price) on face 15, the diamond price on 16 to 18.
  std::string priceText(const ShopOffer& offer) const;

 private:
  int detailStatus_;
};
