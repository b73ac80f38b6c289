/*
 * Sells the offers of one shop face, chosen by the detail status, in a list whose rows are copies
 * of a layout template. offers_ is the snapshot behind the list: the row count, the row texts and
 * the purchases read it by row index, so it is replaced just before a reload. A released buy
 * button comes back through the table's delegate call and leads either to the store or to a
 * diamond exchange. An exchange sends its request and books the spent diamonds with the data
 * manager at once, without waiting for the reply.
 */
#include "screens/pop_buy.h"

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "logic/loading_mgr.h"
#include "logic/share_controller.h"
#include "logic/sound_mgr.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "platform/simple_iap.h"
#include "screens/contact_line.h"
#include "screens/shop_rules.h"
#include "ui/label.h"
#include "ui/label_fit.h"
#include "ui/menu_item.h"

namespace {

// Besides choosing the overlay, this type acts as the lock that buyForMoney tests before it starts
// another purchase.
constexpr int kStoreLoadingType = 2;
constexpr float kListTopMargin = 5;  // tablet points, converted to this screen
constexpr float kListHeightShare = 532.0f / 672.0f;
constexpr float kRowHeightShare = 1.1f;
constexpr int kExchangeGold = 2006;
constexpr int kExchangeHearts = 2008;
constexpr int kExchangeItemSlots = 2014;

void setText(engine::Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<ZVLabel*>(node)) label->setString(text);
}

// Shows another picture in a sprite of the layout, at the size on screen the layout gave it.
void setPicture(engine::Node* node, const std::string& picture) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  engine::Texture2D* texture = engine::TextureCache::instance().addImage(picture);
  if (!sprite || !texture) return;
  // The size on screen is content size times scale, and the scale is corrected to keep that
  // product. A sprite 100 wide at scale 1 that gets a picture 50 wide ends at scale 2. Filling the
  // same row again therefore neither grows nor shrinks the icon.
  const engine::Size before = sprite->getContentSize();
  const engine::Size size = texture->getContentSize();
  // An empty picture would make the scale division below divide by zero.
  if (size.width <= 0 || size.height <= 0) return;
  sprite->setTexture(texture);
  sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  if (before.width > 0 && before.height > 0) {
    sprite->setScaleX(sprite->getScaleX() * before.width / size.width);
    sprite->setScaleY(sprite->getScaleY() * before.height / size.height);
  }
}

ZVMenuItem* buyButtonOf(const ZVTableViewCell* cell) {
  return cell ? dynamic_cast<ZVMenuItem*>(cell->GetChildNodeByTag(ZVPopBuy::kBuyButtonTag))
              : nullptr;
}

// A store price ("100.00") has more digits than the layout's: it ends short of the buy button.
void fitPriceBeforeButton(const ZVTableViewCell* cell) {
  constexpr float kGapShare = 0.06f;  // of the button's width
  auto* price = dynamic_cast<ZVLabel*>(cell->GetChildNodeByTag(ZVPopBuy::kPriceTag));
  engine::Node* buy = cell->GetChildNodeByTag(ZVPopBuy::kBuyButtonTag);
  if (!price || !buy) return;
  // Both edges are taken in world coordinates, because the price and the button may have different
  // parents and the row carries its own scale. With a button from 400 to 500 and a price starting
  // at 300, the price gets 400 - 6 - 300 = 94.
  const float buttonStart = buy->convertToWorldSpace({0, 0}).x;
  const float buttonWidth =
      buy->convertToWorldSpace({buy->getContentSize().width, 0}).x - buttonStart;
  label_fit::fitWithinWidth(
      price, buttonStart - buttonWidth * kGapShare - price->convertToWorldSpace({0, 0}).x);
}

}  // namespace

bool ZVPopBuy::initWithDataMgr(DataManager* dataManager, GameStatus* status) {
  if (!dataManager || !status) return false;
  // The frame has to be built first: the texts and the list below are looked up and measured in
  // its content layer.
  if (!initWithData(dataManager->getBuyDataRoot(), false)) return false;
  dataManager_ = dataManager;
  status_ = *status;
  // The face is fixed here for the life of the shop; showing another kind of offer takes another
  // initialisation.
  face_ = ShopFace(status_.detailStatus);
  SetCloseBtnTag(kCloseTag);
  showTexts();
  if (!buildList()) return false;
  getContentLayer()->SetZVUINodeVisiable(kRowTemplateTag, false);
  return true;
}

void ZVPopBuy::showTexts() {
  ZVUILayer* content = getContentLayer();
  // For a status that is no shop face the title keeps the text of the layout.
  if (face_.isShopFace()) {
    setText(content->GetNodeByTag(kTitleTag), GC_GetLanguageWord(face_.titleKey()));
  }
  if (dataManager_) fillContactLine(content, *dataManager_);
}

bool ZVPopBuy::buildList() {
  ZVUILayer* content = getContentLayer();
  const engine::Rect area = content->GetNodeAbsShowRect(kListAreaTag);
  const engine::Rect row = content->GetNodeAbsShowRect(kRowTemplateTag);
  // In an area 672 high the list is 532 high, and it starts the converted margin above the area's
  // origin.
  const engine::Rect view(area.origin.x,
                          area.origin.y + PlatformConverIpadHeightToCurrentHeight(kListTopMargin),
                          area.size.width, area.size.height * kListHeightShare);
  list_ = ZVTableView::create(view, this, ZVTableView::kVerticalList);
  if (!list_) return false;
  list_->setAnchorPoint({0, 0});
  list_->setPosition(0, 0);
  addChild(list_.get(), kListZOrder);
  // A template row 100 high gives cells 110 high, which leaves a gap between neighbouring rows.
  list_->SetNormalCellSize({row.size.width, row.size.height * kRowHeightShare});
  // The offers must be in place before the reload, since the table asks this object for the row
  // count and the row contents.
  offers_ = dataManager_ ? face_.offers(*dataManager_) : std::vector<ShopOffer>{};
  list_->reloadTableData(true);
  return true;
}

void ZVPopBuy::RefeshDataList() {
  if (!list_ || !dataManager_) return;
  // Replacing the snapshot and reloading belong together: a row left from the old list would show
  // one offer while its button bought another.
  offers_ = face_.offers(*dataManager_);
  list_->reloadTableData(true);
}

void ZVPopBuy::ShowDialogEnd() {
  ZVDialogFrameBase::ShowDialogEnd();
  if (list_) list_->setVisible(true);
}

void ZVPopBuy::DlbTouchBegan(const engine::Vec2& point) {
  ZVDialogFrameBase::DlbTouchBegan(point);
  if (list_ && list_->isVisible()) list_->ZvScrollViewTouchBegan(point);
}

void ZVPopBuy::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) {
  ZVDialogFrameBase::DlbTouchMoved(now, previous);
  if (list_ && list_->isVisible()) list_->ZvScrollViewTouchMoved(now, previous);
}

void ZVPopBuy::DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) {
  // A buy button's release may make the menu replace this shop.
  engine::RefPtr<ZVPopBuy> keep(this);
  // The list comes first, so a row's button is handled before the frame's own buttons; the
  // reference above keeps this object valid for the frame call that follows.
  if (list_ && list_->isVisible()) list_->ZvScrollViewTouchEnded(now, previous);
  ZVDialogFrameBase::DlbTouchEnded(now, previous);
}

int ZVPopBuy::ZVTableViewShowCellCount(ZVTableView*) { return static_cast<int>(offers_.size()); }

// One key for every index, because the rows are copies of the same template and differ only in
// what fillRow writes into them.
void ZVPopBuy::ZVTableViewCellByIdx(ZVTableView*, int, std::string& key) { key = "a"; }

engine::RefPtr<ZVTableViewCell> ZVPopBuy::ZVTableViewCreateNewCellByIdx(ZVTableView* table,
                                                                        int index) {
  ZVUILayer* content = getContentLayer();
  engine::RefPtr<engine::Node> row =
      content->ReCreateUiNode(kRowTemplateTag, false, kRowTemplateTag, 0);
  engine::RefPtr<ZVTableViewCell> cell = ZVTableViewCell::create();
  // Without a row or a cell there is nothing to fill, so null goes back to the table.
  if (!row || !cell) return nullptr;
  // The copy leaves the content layer, so it takes the layer's fit scale with it.
  row->setScaleX(row->getScaleX() * content->engine::Node::getScaleX());
  row->setScaleY(row->getScaleY() * content->engine::Node::getScaleY());
  // Anchored at the middle of its bottom edge, the row is centred across the list whatever its
  // width.
  row->setAnchorPoint({0.5f, 0});
  row->setPosition(table->getContentSize().width * 0.5f, 0);
  // The template itself is hidden once the shop is built, so the copy is shown explicitly.
  row->setVisible(true);
  cell->addChild(row.get());
  if (ZVMenuItem* button = buyButtonOf(cell.get())) {
    cell->StartToUseCellBtn(dynamic_cast<ZVMenuManager*>(button->getParent()));
  }
  // fillRow takes the offer from the cell's index, so the index has to be set before it.
  cell->setIndex(index);
  fillRow(cell.get());
  return cell;
}

void ZVPopBuy::ZVTableViewShowToExistCellByIdx(ZVTableView*, ZVTableViewCell* cell) {
  fillRow(cell);
}

void ZVPopBuy::fillRow(ZVTableViewCell* cell) {
  // A null cell becomes index -1 and leaves through the same range check as a row beyond the
  // offers.
  const int index = cell ? cell->getIndex() : -1;
  if (index < 0 || index >= static_cast<int>(offers_.size())) return;
  const ShopOffer& offer = offers_[index];
  setPicture(cell->GetChildNodeByTag(kOfferIconTag), face_.offerIcon());
  setText(cell->GetChildNodeByTag(kQuantityTag), face_.quantityText(offer));
  setPicture(cell->GetChildNodeByTag(kPriceIconTag), face_.priceIcon());
  fitPriceBeforeButton(cell);
  setText(cell->GetChildNodeByTag(kPriceTag), face_.priceText(offer));
  setText(cell->GetChildNodeByTag(kBuyTextTag), GC_GetLanguageWord("购买按钮"));
  if (face_.detailStatus() == ShopFace::kItemSlots) {
    if (ZVMenuItem* button = buyButtonOf(cell)) {
      // Enabled or disabled on each fill, not just disabled, because a cell shown again for
      // another row still has the previous row's state. The other faces leave the button alone.
      button->SetEnable(ShopRules::slotOfferOpen(
          offer.quantity, DataLocalUser::sharedUserData()->getSelGoodsMax()));
    }
  }
}

void ZVPopBuy::ZVTableViewClickCellButtonByIdx(ZVTableView*, int index, int) {
  // The delegate may release this shop while it handles a purchase.
  engine::RefPtr<ZVPopBuy> keep(this);
  ZVSoundMgr::ShareMgr()->PlayEffectClickBtn();
  // The index is checked against the current offers, which may be fewer than when the row was
  // made.
  if (index < 0 || index >= static_cast<int>(offers_.size())) return;
  if (face_.sellsForMoney()) {
    buyForMoney(index);
  } else if (face_.exchangesDiamonds()) {
    exchange(index);
  }
}

void ZVPopBuy::buyForMoney(int row) {
  ZVLoadingMgr* loading = ZVLoadingMgr::shareLdMgr();
  // One store purchase at a time: a second press before the store answers buys nothing.
  if (loading->GetLoadingType() == kStoreLoadingType) return;
  // The store is asked by row position, not by offer id, so the rows of this face must keep the
  // order of the store's products.
  SimpleIAP::sharedIAP()->requstProductData(row);
  loading->ShowLoadingType(kStoreLoadingType);
}

void ZVPopBuy::exchange(int row) {
  // A copy, not a reference: a RefeshDataList during the calls below would replace offers_ and
  // leave a reference dangling.
  const ShopOffer offer = offers_[row];
  // Checked before anything is sent or booked, so an exchange the player cannot pay for leaves no
  // trace.
  if (!ShopRules::diamondsPay(DataLocalUser::sharedUserData()->getDiamondCnt(),
                              offer.diamondPrice)) {
    if (buyDelegate_) buyDelegate_->PB_EnterBuyDiamondFrame();
    return;
  }
  switch (face_.detailStatus()) {
    case ShopFace::kGold:
      SendExchagneGoldsByGoldID(offer.id);
      dataManager_->useDiamondBuyGold(offer.diamondPrice, offer.quantity);
      break;
    case ShopFace::kLives:
      // The request carries the current heart count, so it is built before the data manager's
      // books are touched.
      SendExchagneHeartByHeartID(offer.id);
      // The hearts are counted when the server confirms them (its reply says how many end
      // above five), so no save can hold a heart the player did not get.
      dataManager_->useDiamondBuyHeart(offer.diamondPrice, 0);
      break;
    case ShopFace::kItemSlots:
      SendExchagneBagByBagID(offer.id);
      dataManager_->useDiamondBuyGoodsMax(offer.diamondPrice, static_cast<int>(offer.quantity));
      // The pressed offer is closed and the following one opened in place; the list is not
      // reloaded, so it keeps its scroll position.
      openNextSlotRow(row);
      if (buyDelegate_) buyDelegate_->PB_UpdateSelGoodsMax();
      break;
    default:
      break;
  }
}

void ZVPopBuy::openNextSlotRow(int row) {
  // buyButtonOf accepts a null cell, so a row without a cell is skipped here; fillRow works out
  // its button from the slot maximum when the row is next filled.
  if (ZVMenuItem* pressed = buyButtonOf(list_->GetShowCellByIndex(row))) pressed->SetEnable(false);
  const int next = ShopRules::slotRowToOpenAfter(row, static_cast<int>(offers_.size()));
  // A negative row means that there is no further offer to open.
  if (next < 0) return;
  if (ZVMenuItem* button = buyButtonOf(list_->GetShowCellByIndex(next))) button->SetEnable(true);
}

void ZVPopBuy::SendExchagneGoldsByGoldID(int id) { sendExchange(kExchangeGold, id); }
void ZVPopBuy::SendExchagneHeartByHeartID(int id) { sendExchange(kExchangeHearts, id); }
void ZVPopBuy::SendExchagneBagByBagID(int id) { sendExchange(kExchangeItemSlots, id); }

void ZVPopBuy::sendExchange(int messageId, int offerId) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  const long long account = user->getUserInfo()->accountId;
  ZVMutableData body;
  // Lives need their own body, which adds the player's present heart count; gold and item slots
  // share the form with just account and offer.
  body.AppenString(messageId == kExchangeHearts
                       ? NetRequests::HeartOffer(account, offerId, user->getRedHeartCnt())
                       : NetRequests::ExchangeOffer(account, offerId));
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(messageId, &body);
}
