#pragma once
// What the server sells and hands out: shop offers, store offers, recommended apps and contest
// rewards. Fixed tables; the rules (game_rules.cpp) look offers up here.
#include <array>
#include <cstdint>

namespace server {

struct Offer {
  int id;
  int quantity;
  int diamonds;
};

// Sent in this order on purpose: the client sorts offers by quantity itself.
inline constexpr std::array<Offer, 4> kGoldOffers{
    {{101, 5000, 20}, {102, 1000, 5}, {103, 12000, 45}, {104, 2500, 11}}};
inline constexpr std::array<Offer, 3> kHeartOffers{{{201, 5, 8}, {202, 1, 2}, {203, 3, 5}}};
// An item slot offer's quantity is the new slot maximum it gives; only the next one up can be
// bought, one slot at a time, as the phone's shop offers it.
inline constexpr std::array<Offer, 3> kSlotOffers{{{301, 4, 30}, {302, 5, 55}, {303, 6, 75}}};
inline constexpr int kMaxItemSlots = 6;

// The three shop lists, one per exchange command.
enum class OfferKind { kGold, kHearts, kItemSlots };

// Null for an id that is not in the list; ids are compared at full width.
inline const Offer* findOffer(OfferKind kind, std::int64_t id) {
  auto find = [id](const auto& list) -> const Offer* {
    for (const Offer& o : list)
      if (o.id == id) return &o;
    return nullptr;
  };
  switch (kind) {
    case OfferKind::kGold:
      return find(kGoldOffers);
    case OfferKind::kHearts:
      return find(kHeartOffers);
    case OfferKind::kItemSlots:
      return find(kSlotOffers);
  }
  return nullptr;
}

// The items a round can be played with, by goods type 0 to 5, as the game's goods table sells
// them: the level that unlocks each and its price in gold or diamonds.
struct ItemPrice {
  int type;
  int unlockLevel;
  bool inDiamonds;
  int price;
};
inline constexpr std::array<ItemPrice, 6> kItemPrices{{{0, 1, false, 100},
                                                       {1, 3, false, 150},
                                                       {2, 5, false, 200},
                                                       {3, 6, true, 2},
                                                       {4, 7, true, 3},
                                                       {5, 8, true, 4}}};

// Diamonds bought in the phone's store, by offer id 1 to 6.
struct StoreOffer {
  int id;
  int diamonds;
};
inline constexpr std::array<StoreOffer, 6> kStoreOffers{
    {{1, 10}, {2, 55}, {3, 130}, {4, 300}, {5, 800}, {6, 1850}}};

// Null for an id that is not one of the store offers; ids are compared at full width.
inline const StoreOffer* findStoreOffer(std::int64_t id) {
  for (const StoreOffer& o : kStoreOffers)
    if (o.id == id) return &o;
  return nullptr;
}

struct RecommendedApp {
  int id;
  int level;
  int downloads;
  int reward;        // gold, paid once per player
  const char* name;  // English
  const char* description;
  const char* nameChinese;
  const char* descriptionChinese;
};
inline constexpr std::array<RecommendedApp, 12> kApps{{
    {1, 5, 120400, 200, "Pebble Garden", "Grow a tiny garden one stone at a time.", "卵石花园",
     "一颗一颗石子，种出一座小花园。"},
    {2, 4, 88210, 150, "Harbor Lights", "Guide the night ferries home.", "港湾灯火",
     "引导夜航的渡船平安回港。"},
    {3, 5, 230050, 300, "Comet Courier", "Deliver parcels across the solar system.", "彗星快递",
     "把包裹送遍整个太阳系。"},
    {4, 3, 40300, 100, "Tea Shop Tycoon", "Brew, serve and expand your tea house.", "茶馆大亨",
     "泡茶、待客，把茶馆越开越大。"},
    {5, 4, 67890, 150, "Maple Run", "An endless run through autumn woods.", "枫林快跑",
     "在秋天的树林里一直跑下去。"},
    {6, 5, 150000, 250, "Word Lantern", "Light the lanterns by finding words.", "字灯谜",
     "找出词语，点亮一盏盏灯笼。"},
    {7, 3, 21000, 100, "Sky Kite", "Keep your kite aloft in changing winds.", "风筝高飞",
     "在多变的风里让风筝一直飞。"},
    {8, 4, 99000, 200, "Paper Fleet", "Fold boats and race them down the river.", "纸船舰队",
     "折好纸船，顺着河流比赛。"},
    {9, 5, 310000, 300, "Orbit Chef", "Cook in zero gravity for hungry astronauts.", "轨道大厨",
     "在失重的太空里为宇航员做饭。"},
    {10, 3, 18000, 100, "Quiet Pond", "Catch fish and listen to the rain.", "静静池塘",
     "钓鱼，听雨。"},
    {11, 4, 54000, 150, "Clockwork Zoo", "Wind up the animals before the gates open.", "发条动物园",
     "开门之前给所有动物上好发条。"},
    {12, 5, 175000, 250, "Star Baker", "Bake the cakes the constellations order.", "星星烘焙坊",
     "烤出星座们订的蛋糕。"},
}};

// Null for an id that is not one of the apps.
inline const RecommendedApp* findApp(std::int64_t id) {
  for (const RecommendedApp& app : kApps)
    if (app.id == id) return &app;
  return nullptr;
}

// Contest rewards by ranking, paid as award mails when a week ends.
inline constexpr std::array<int, 10> kWeeklyRewardDiamonds{50, 30, 20, 10, 10, 10, 10, 10, 10, 10};

}  // namespace server
