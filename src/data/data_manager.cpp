/*
 * Loads and owns the game's shared records and changes the player's money, items and volume
 * through the shared user record. Construction goes from the user record to the language and then
 * to what takes words from the dictionary: layouts and goods. The lists own raw pointers: incoming
 * records are copied, and the old ones are deleted when a list is replaced or cleared, so a record
 * pointer taken from a list lasts only until then. Each tick runs the heart update and the weekly
 * countdown, which raises a flag when it reaches zero.
 */
#include "data/data_manager.h"

#include <algorithm>
#include <cstdio>

#include "data/data_sound_hooks.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/version_check.h"
#include "gameplay/rules/round_replay.h"
#include "platform/platform_services.h"
#include "ui/layout/ui_file_data_root.h"

namespace {

// The built-in item table, in the order the dictionary numbers them ("道具1" is the first).
const GameGoods kDefaultGoods[] = {
    {GoodsTypeMagicBomb, 1, BuyGoodsTypeGold, 100, "魔法炸弹", ""},
    {GoodsTypeQuickHint, 3, BuyGoodsTypeGold, 150, "快速提醒", ""},
    {GoodsTypeTimeRewind, 5, BuyGoodsTypeGold, 200, "时光倒流", ""},
    {GoodsTypeMagicSpread, 6, BuyGoodsTypeDiamond, 2, "魔力溅射", ""},
    {GoodsTypeMagneticBlackHole, 7, BuyGoodsTypeDiamond, 3, "磁力黑洞", ""},
    {GoodsTypeCrystalSquare, 8, BuyGoodsTypeDiamond, 4, "水晶方阵", ""},
};

// The in-app offers: ids, diamonds bought and store prices, entry by entry.
const int kIapOfferIds[6] = {1, 2, 3, 4, 5, 6};
const int kIapOfferDiamonds[6] = {10, 55, 130, 300, 800, 1850};
const float kIapOfferPrices[6] = {1.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f};

const char* const kHeadListFile = "headList";

// The screens' layouts, in the order of the root accessors.
const char* const kLayoutFiles[10] = {"XuanZheDaoJu.zvui", "XiTongSheZhi.zvui", "YouXiBangZhu.zvui",
                                      "XianShiBiSai.zvui", "TuiJian.zvui",      "GouMaiJinBi.zvui",
                                      "YouXiZhong.zvui",   "YouXiJieShu.zvui",  "DengRuNiChen.zvui",
                                      "DanDuAnNiu.zvui"};
constexpr int kGameEndLayout = 7;
// The end-of-round layout's image that shows the new-record banner of the current language.
constexpr int kNewRecordImage = 6;

// The vectors own their records through raw pointers, so clearing a vector without deleting them
// first would leak them.
template <typename T>
void freeAll(std::vector<T*>& records) {
  for (T* record : records) delete record;
  records.clear();
}

// Null entries are dropped here, so the lists filled through this function never hold null.
template <typename T>
void appendCopies(std::vector<T*>& into, const std::vector<T*>& from) {
  for (const T* record : from) {
    if (record != nullptr) into.push_back(new T(*record));
  }
}

template <typename T>
void replaceWithCopies(std::vector<T*>& into, const std::vector<T*>& from) {
  // Copy first: `from` may hold records of `into` itself.
  std::vector<T*> copies;
  appendCopies(copies, from);
  freeAll(into);
  // The old records are gone by now; the move hands over the pointers, and with them the ownership
  // of the new copies.
  into = std::move(copies);
}

}  // namespace

DataManager::DataManager() {
  gamePlayData_ = new GamePlayData();
  localUser_ = DataLocalUser::sharedUserData();
  localUser_->updateUserBloodWithLastLogoutTime();
  // Writes the stored volume back unchanged; the point of the call is to pass it to the sound
  // hook, which must be installed before this constructor runs for that to happen.
  setSystemVoice(localUser_->getGameVoice());
  // A language chosen in Settings wins over the system's; a first start follows the system.
  const int language = localUser_->getChosenLanType().value_or(PlatformGetSystemLanguageType());
  // Must come before the layouts and goods are loaded, because both look up words in the
  // dictionary.
  GC_ChangeGameLanguage(language);
  localUser_->setLanType(language);
  loadLayoutRoots();
  loadAllGameGoods();
  LoadHeadVerMap();
  weekCountdown_ = 0;
  sendNewWeekReward_ = false;
  buildIapOffers();
}

DataManager::~DataManager() {
  for (ZVUIFileDataRoot*& root : layoutRoots_) {
    // Gives up this manager's reference instead of deleting the root, since a screen may still
    // hold its own. The user record is not released here at all: it is the shared instance.
    if (root != nullptr) root->ReleaseOnce();
    root = nullptr;
  }
  delete gamePlayData_;
  releaseAllGameGoods();
  freeAll(awardEmails_);
  freeAll(recommendApps_);
  freeAll(topUsers_);
  for (auto& list : shopLists_) freeAll(list);
  freeAll(iapOffers_);
  freeAll(topRewards_);
}

void DataManager::loadLayoutRoots() {
  for (int i = 0; i < 10; ++i) {
    layoutRoots_[i] = ZVUIFileDataRoot::LoadForDevice(kLayoutFiles[i], nullptr);
  }
  if (layoutRoots_[kGameEndLayout] != nullptr) {
    std::string newRecord = GC_GetLanguageWord("新纪录");
    // The dictionary word serves as the image name, so the banner follows the language active at
    // construction; this function is not run again later.
    layoutRoots_[kGameEndLayout]->ChangeImage(kNewRecordImage, newRecord.c_str());
  }
}

void DataManager::buildIapOffers() {
  freeAll(iapOffers_);
  for (int i = 0; i < 6; ++i) {
    // The three arrays are joined by index: index 1 gives offer 2 with 55 diamonds at 5.0. These
    // offers stand until SetIapItemInfos or RemoveIapItemInfos drops them.
    iapOffers_.push_back(new OneIapInfo{kIapOfferIds[i], kIapOfferDiamonds[i], kIapOfferPrices[i]});
  }
}

// --- Money and items -------------------------------------------------------------------------

int DataManager::canUse(BuyGoodsType currency, long long amount) {
  switch (currency) {
    case BuyGoodsTypeGold:
      // An exact balance is enough: with 200 gold a price of 200 gives 0, while 199 gold gives -1.
      return localUser_->getGoldCnt() >= amount ? 0 : -1;
    case BuyGoodsTypeDiamond:
      return localUser_->getDiamondCnt() >= amount ? 0 : -2;
    case BuyGoodsTypeHeart:
      return localUser_->getRedHeartCnt() >= amount ? 0 : -3;
  }
  return -1;
}

namespace {

void addToCurrency(DataLocalUser* user, BuyGoodsType currency, long long amount) {
  switch (currency) {
    case BuyGoodsTypeGold:
      user->setGoldCnt(user->getGoldCnt() + amount);
      break;
    case BuyGoodsTypeDiamond:
      user->setDiamondCnt(user->getDiamondCnt() + amount);
      break;
    case BuyGoodsTypeHeart:
      user->setRedHeartCnt(static_cast<int>(user->getRedHeartCnt() + amount));
      break;
  }
}

}  // namespace

void DataManager::subGoldDiamondAddCost(GameGoods* goods) {
  if (goods == nullptr) return;
  // The selection is recorded along with the payment because subCostAddGoldDiamond refunds only
  // what it finds there. The balance is not tested here; canUse answers that beforehand.
  localUser_->addSelGoodsToArr(goods->type);
  // The price is negated to turn the addition into a payment: an item at 3 diamonds takes a
  // balance of 10 to 7.
  addToCurrency(localUser_, goods->currency, -static_cast<long long>(goods->price));
}

void DataManager::subCostAddGoldDiamond(GameGoods* goods) {
  if (goods == nullptr) return;
  // Refunding an item that was never paid for would hand out money.
  if (!localUser_->removeSelGoodsFromArr(goods->type)) return;
  addToCurrency(localUser_, goods->currency, goods->price);
}

void DataManager::setAllSelectedGoodsCost(int& gold, int& diamonds) {
  // The results are reset first, so the caller's old values do not leak into the sums. A magic
  // bomb (100 gold), a quick hint (150 gold) and a magic spread (2 diamonds) give 250 gold and 2
  // diamonds. A type listed twice is counted twice.
  gold = 0;
  diamonds = 0;
  for (GoodsType type : localUser_->getSelGoodsTypeArr()) {
    const GameGoods* goods = getGameGoods(type);
    if (goods == nullptr) continue;
    if (goods->currency == BuyGoodsTypeGold) gold += goods->price;
    if (goods->currency == BuyGoodsTypeDiamond) diamonds += goods->price;
  }
}

bool DataManager::isSelectedArrayContainsGoodsType(GoodsType type) {
  return localUser_->containsGoodsType(type);
}

void DataManager::clearAllSelectedItems() { localUser_->removeAllSelGoodsFromArr(); }

void DataManager::useDiamondBuyGold(long long diamonds, long long gold) {
  localUser_->setDiamondCnt(localUser_->getDiamondCnt() - diamonds);
  localUser_->setGoldCnt(localUser_->getGoldCnt() + gold);
}

void DataManager::useDiamondBuyHeart(long long diamonds, int hearts) {
  localUser_->setDiamondCnt(localUser_->getDiamondCnt() - diamonds);
  localUser_->setRedHeartCnt(localUser_->getRedHeartCnt() + hearts);
}

void DataManager::useDiamondBuyGoodsMax(long long diamonds, int slotMax) {
  localUser_->setDiamondCnt(localUser_->getDiamondCnt() - diamonds);
  // The slot maximum is replaced by the given value, whereas gold and hearts above are added to
  // what the player holds.
  localUser_->setSelGoodsMax(slotMax);
}

// --- Goods -----------------------------------------------------------------------------------

void DataManager::loadAllGameGoods() {
  // Frees the old rows before the map entries are overwritten. Pointers obtained earlier from
  // getGameGoods are dangling after a reload and must be fetched again.
  releaseAllGameGoods();
  int number = 1;
  for (const GameGoods& row : kDefaultGoods) {
    GameGoods* goods = new GameGoods(row);
    // The word number follows the row order and starts at 1, so it is not the enum value:
    // GoodsTypeQuickHint is 1 but reads word 2. Reordering the table would give items the wrong
    // words. The name written in the row is replaced.
    goods->name = GC_GetLanguageWord("道具" + std::to_string(number));
    goods->description = GC_GetLanguageWord("道具" + std::to_string(number) + "作用说明");
    goods_[goods->type] = goods;
    ++number;
  }
}

void DataManager::releaseAllGameGoods() {
  for (auto& [type, goods] : goods_) delete goods;
  goods_.clear();
}

GameGoods* DataManager::getGameGoods(GoodsType type) const {
  auto found = goods_.find(type);
  return found == goods_.end() ? nullptr : found->second;
}

// --- Round numbers ---------------------------------------------------------------------------

void DataManager::initGamePlayData() {
  // The server replays a reported round from the same derivation: the numbers must come from
  // the selected items only.
  std::vector<int> items;
  for (GoodsType type : localUser_->getSelGoodsTypeArr()) items.push_back(type);
  // The existing object is refilled in place, so pointers from getGamePlayData stay valid from
  // round to round.
  initRoundNumbers(*gamePlayData_, items);
}

// --- Server lists ----------------------------------------------------------------------------

void DataManager::RemoveAwardEmailInfos() {
  freeAll(awardEmails_);
  totalAwardCount_ = 0;
}

void DataManager::AddAwardEmailInfos(std::vector<AwardEmailInfo*>& awards) {
  // Adds behind the records already held and leaves the award total alone; that is set separately
  // through setTotalAwardCount.
  appendCopies(awardEmails_, awards);
}

void DataManager::RemoveRecommendAppList() { freeAll(recommendApps_); }

bool DataManager::AddRecommendAppList(std::vector<RecommendAppInfo*>& apps) {
  for (const RecommendAppInfo* app : apps) {
    if (app == nullptr) continue;
    // Apps appended earlier in this same call are compared too, so a repeat inside the incoming
    // list also stops it. With 1 and 2 held, an incoming 3, 2, 4 adds 3, returns false at 2 and
    // never reaches 4; the added 3 stays.
    bool held = std::any_of(recommendApps_.begin(), recommendApps_.end(),
                            [app](const RecommendAppInfo* h) { return h->appId == app->appId; });
    if (held) return false;
    recommendApps_.push_back(new RecommendAppInfo(*app));
  }
  return true;
}

std::vector<DiamondBuyGoodsData*>* DataManager::GetShopListByType(int type) {
  if (type < 0 || type > 2) return nullptr;
  // Points at the live list, not a copy. The vector itself lasts as long as the manager, but
  // SetShopList and RemoveShopList delete the records in it.
  return &shopLists_[type];
}

void DataManager::RemoveShopList(int type) {
  if (type < 0 || type > 2) return;
  freeAll(shopLists_[type]);
}

void DataManager::SetShopList(std::vector<DiamondBuyGoodsData*>& offers, int type) {
  if (type < 0 || type > 2) return;
  replaceWithCopies(shopLists_[type], offers);
}

void DataManager::RemoveTopUserList() { freeAll(topUsers_); }

void DataManager::SetTopUserList(std::vector<NetUserInfo*>& users) {
  replaceWithCopies(topUsers_, users);
}

void DataManager::RemoveIapItemInfos() { freeAll(iapOffers_); }

void DataManager::SetIapItemInfos(std::vector<OneIapInfo*>& offers) {
  replaceWithCopies(iapOffers_, offers);
}

void DataManager::RemoveAllNetTopReward() { freeAll(topRewards_); }

void DataManager::SetNetTopReward(std::vector<NetTopReward*> rewards) {
  // The vector from GetNetTopReward shares the records owned here, so passing it back works only
  // because they are copied before the old ones are freed.
  replaceWithCopies(topRewards_, rewards);
}

// --- Photo versions --------------------------------------------------------------------------

std::string DataManager::photoPath(const std::string& directory, long long accountId) {
  // The directory is joined as it stands, so it must already end with a separator. Account 42
  // gives "head42.jpg".
  return directory + "head" + std::to_string(accountId) + ".jpg";
}

std::string DataManager::GetHeadImagePath(long long accountId) const {
  const bool own = localUser_ && accountId == localUser_->getUserInfo()->accountId;
  return photoPath(own ? GetDocumentDiretory() : GetTempDiretory(), accountId);
}

void DataManager::LoadHeadVerMap() {
  headVersions_.clear();
  headVersions_.load(GetDocumentDiretory() + kHeadListFile);
}

void DataManager::SaveHeadVerMap() { headVersions_.save(GetDocumentDiretory() + kHeadListFile); }

bool DataManager::IsCurVerHeadImageExist(long long accountId, int version) {
  // Both tests are needed: the list is kept in the document directory while other players' photos
  // lie in the temporary one, so an entry can outlive its file.
  if (!headVersions_.contains(accountId, version)) return false;
  return IsLocalFileExist(GetHeadImagePath(accountId).c_str());
}

void DataManager::SetHeadImgCheckOneTime(long long accountId, int version) {
  HeadVersionEntry evicted;
  // The evicted entry is meaningful only when confirm returns true; the list is saved in either
  // case.
  if (headVersions_.confirm(accountId, version, evicted)) {
    std::remove(photoPath(GetTempDiretory(), evicted.accountId).c_str());
  }
  SaveHeadVerMap();
}

// --- Version, sound and tick -----------------------------------------------------------------

bool DataManager::checkAppVersionNewest() {
  return isLocalVersionNewest(getLocalVersionWord(), localUser_->getUserInfo()->serverAppVersion);
}

void DataManager::setSystemVoice(float volume) {
  localUser_->setGameVoice(volume);
  // Calling an empty std::function throws, so an unset hook is skipped and the volume is only
  // stored.
  if (dataSoundHooks().setVolume) dataSoundHooks().setVolume(volume);
}

void DataManager::updateStatus(float dt) {
  updateRedHeartData(dt);
  // Once the flag is up the countdown stands still until SetSendNewWeekReward lowers it and a new
  // time is set. A countdown that was never set stays at 0 and does not raise the flag.
  if (weekCountdown_ > 0 && !sendNewWeekReward_) {
    weekCountdown_ -= dt;
    // Landing exactly on 0 must end the week too, or the reward would never be asked for.
    if (weekCountdown_ <= 0) {
      // The last tick usually overshoots: 0.02 s left minus 0.025 s gives -0.005, which is brought
      // back to 0 so that readers never see a negative time.
      weekCountdown_ = 0;
      sendNewWeekReward_ = true;
    }
  }
}

void DataManager::updateRedHeartData(float dt) { localUser_->updateRedHeart(dt); }
