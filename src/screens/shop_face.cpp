/*
 * Works out, from the detail status alone, what one shop page lists and how its rows read.
 * offers() copies the data manager's records into ShopOffer values; quantityText() and priceText()
 * then turn one such offer into label text. Each method branches on the status itself and nothing
 * is cached, so an offer must be formatted by a face with the status that listed it. A status
 * outside 15 to 18 gives empty results throughout.
 */
#include "screens/shop_face.h"

#include <cstdio>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "engine/diagnostics.h"

namespace {

// Types passed to GetShopListByType, numbered apart from the detail status: 16 reads list 0, 17
// list 1 and 18 list 2.
constexpr int kGoldList = 0;
constexpr int kLivesList = 1;
constexpr int kItemSlotList = 2;

// The language file's word is text from outside: it may hold one integer conversion (%d, %i,
// %ld or %lld) and %% escapes, nothing else. Anything else prints one line and shows the word
// followed by the number, so a broken word never reaches printf.
std::string fillCountIntoWord(const std::string& word, long long count) {
  std::string out;
  bool filled = false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    if (i + 1 < word.size() && word[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // Steps over up to two 'l' after the percent sign: for "%lld" at i = 0, end stops at 3, on the
    // 'd'.
    size_t end = i + 1;
    while (end < word.size() && word[end] == 'l' && end - i <= 2) ++end;
    // A second conversion also lands here: "%d/%d" with 3 gives "%d/%d 3", because the text built
    // so far is dropped.
    if (filled || end >= word.size() || (word[end] != 'd' && word[end] != 'i')) {
      engine::diagnostic("shop: the item slot word \"" + word +
                         "\" is not a format with one whole number; shown as it is");
      return word + " " + std::to_string(count);
    }
    out += std::to_string(count);
    filled = true;
    // The loop's own ++i then moves past the conversion letter.
    i = end;
  }
  return filled ? out : word + " " + std::to_string(count);
}

std::vector<ShopOffer> fromShopList(DataManager& data, int listType) {
  std::vector<ShopOffer> offers;
  const std::vector<DiamondBuyGoodsData*>* list = data.GetShopListByType(listType);
  if (!list) return offers;
  for (const DiamondBuyGoodsData* record : *list) {
    if (record) offers.push_back({record->id, record->quantity, record->diamondPrice, 0});
  }
  return offers;
}

}  // namespace

std::string ShopFace::titleKey() const {
  switch (detailStatus_) {
    case kDiamonds:
      return "购买钻石";
    case kGold:
      return "购买金币";
    case kLives:
      return "购买生命";
    case kItemSlots:
      return "道具使用上限文字";
    default:
      return {};
  }
}

std::string ShopFace::offerIcon() const {
  switch (detailStatus_) {
    case kDiamonds:
      return "CZ-ZuanShi.png";
    case kGold:
      return "CZ-JinBi.png";
    case kLives:
      return "CZ-ShengMing.png";
    case kItemSlots:
      return "CZ-DaoJuShangXianTu.png";
    default:
      return {};
  }
}

std::string ShopFace::priceIcon() const {
  if (sellsForMoney()) return "QianTuBiao.png";
  return exchangesDiamonds() ? "CZ-ZuanShi.png" : std::string();
}

std::vector<ShopOffer> ShopFace::offers(DataManager& data) const {
  switch (detailStatus_) {
    case kDiamonds: {
      std::vector<ShopOffer> offers;
      for (const OneIapInfo* record : data.GetIapItemInfos()) {
        // The diamond price stays 0, as this face is paid through moneyPrice.
        if (record) offers.push_back({record->offerId, record->diamonds, 0, record->price});
      }
      return offers;
    }
    case kGold:
      return fromShopList(data, kGoldList);
    case kLives:
      return fromShopList(data, kLivesList);
    case kItemSlots:
      return fromShopList(data, kItemSlotList);
    default:
      return {};
  }
}

std::string ShopFace::quantityText(const ShopOffer& offer) const {
  char text[64];
  switch (detailStatus_) {
    case kDiamonds:
      // The cast matches %d; passing a long long there would be undefined behaviour.
      std::snprintf(text, sizeof text, "x %d", static_cast<int>(offer.quantity));
      return text;
    case kGold:
    case kLives:
      std::snprintf(text, sizeof text, "x %ld", static_cast<long>(offer.quantity));
      return text;
    case kItemSlots:
      return fillCountIntoWord(GC_GetLanguageWord("道具上限具体条目"), offer.quantity);
    default:
      return {};
  }
}

std::string ShopFace::priceText(const ShopOffer& offer) const {
  char text[64];
  if (sellsForMoney()) {
    // Even the largest float, 39 digits plus ".00", fits the 64 bytes.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(offer.moneyPrice));
    return text;
  }
  if (!exchangesDiamonds()) return {};
  std::snprintf(text, sizeof text, "%d", offer.diamondPrice);
  return text;
}
