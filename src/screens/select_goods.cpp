/*
 * Shows the items a player can take into a round, keeps the choice and its cost in step with the
 * display, and starts the round. initWithDataMgr fills the labels, measures the layout and creates
 * a table whose rows are copies of one template; the table calls back here for its rows and
 * clicks. A click changes the selection held by the data manager and redraws that row. Starting
 * has a fixed order: buy message, successful reply, heart flight, then SG_EnterGamePlay on the
 * delegate, which is also asked for the other screens.
 */
#include "screens/select_goods.h"

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "logic/share_controller.h"
#include "logic/sound_mgr.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "screens/frame_nodes.h"
#include "screens/list_touches.h"
#include "screens/rules/goods_grid.h"
#include "screens/rules/heart_display.h"
#include "ui/label_fit.h"
#include "ui/menu_item_sprite.h"

namespace {

using engine::RefPtr;

// Nodes are looked up by these tags, so the values must match the layout that initWithDataMgr
// loads.
constexpr int kTagTitle = 19;
constexpr int kTagCostCaption = 24;
constexpr int kTagStartTexts[] = {22, 27};
constexpr int kTagGoldCost = 2;
constexpr int kTagDiamondCost = 6;
constexpr int kTagSlotCaption = 25;
constexpr int kTagSlotCount = 23;
// Ordered by icon number, so the index from heart_display::flightStartIcon picks the tag directly.
constexpr int kTagHearts[heart_display::kHeartIcons] = {4, 8, 11, 13, 15};
constexpr int kTagHeartText = 17;
constexpr int kTagListFrame = 1;
constexpr int kTagListHeader = 7;
constexpr int kTagRowTemplate = 14;
constexpr int kTagRowBottom = 92;  // the description strip, lowest part of a row
constexpr int kTagRowTop = 18;     // column 0's button, highest part of a row
constexpr int kTagDescription = 20;
constexpr int kTagBuyHearts = 10;
constexpr int kTagBuySlots = 26;
constexpr int kTagStart = 52;
constexpr int kTagSettings = 56;
constexpr int kTagHelp = 59;

// These nodes are all children of the page: the flying heart is drawn over the ring, the ring over
// the scroll hint, and the hint over the list.
constexpr int kStartFlyZ = 33;
constexpr int kRingZ = 11;
constexpr int kListZ = 1;
constexpr int kScrollHintZ = 2;
constexpr float kPhoneLayoutWidth = 320;
constexpr float kScrollHintSize = 1.3f;  // of the picture's phone size
constexpr float kScrollHintBob = 3;      // points the hint bobs down and back
constexpr float kScrollHintBobSeconds = 0.45f;
const char* const kScrollHintKey = "scrollHint";

// The nodes of one column of a row.
struct ColumnTags {
  int name, currencyIcon, price, marker, button, itemIcon, chosenMark, card;
};
// Entries stand in column order, which the item number row * kColumns + column relies on, and
// their values follow the field order of ColumnTags.
constexpr ColumnTags kColumns[goods_grid::kColumns] = {
    {63, 64, 65, 66, 18, 9, 21, 70},
    {29, 30, 31, 32, 16, 33, 44, 71},
    {38, 39, 40, 41, 34, 42, 45, 72},
};
constexpr float kCardRim = 0.08f;  // of the card's width, at each side

// Indexed by goods type, so the order must follow the type values.
const char* const kGoodsIcons[] = {"DJ-ShenMiZhaDan.png",  "DJ-KuaiSuTiShi.png",
                                   "DJ-ShiJianDaoLiu.png", "DJ-SeCaiFeiJian.png",
                                   "DJ-MoLiCiChang.png",   "DJ-ChaoJiFangKuai.png"};
const char* const kLockedIcon = "WeiJieSuo.png";
const char* const kFaceUnchosen = "KaiQiBan.png";
const char* const kFaceChosen = "XuanZhongBan.png";
const char* const sGoodsBuyIcon[] = {"JinBi.png", "ZuanShi.png"};

// The range check keeps a negative or unknown type from indexing the table; such a type gets the
// locked picture.
const char* goodsIcon(int type) {
  return type >= 0 && type < kGoodsTypeCount ? kGoodsIcons[type] : kLockedIcon;
}
// Any currency other than diamonds shows the gold icon.
const char* currencyIcon(BuyGoodsType currency) {
  return currency == BuyGoodsTypeDiamond ? sGoodsBuyIcon[1] : sGoodsBuyIcon[0];
}

// Row copies repeat the template's tags, so a lookup has to start from the cell meant and not from
// the whole layer.
engine::Node* below(engine::Node* root, int tag) { return ZVUILayer::GetChildNode(tag, root); }

// Both faces of an item button; the pressed face keeps the layout's darker tint.
void setButtonFaces(ZVMenuItemSprite* button, const char* file) {
  if (!button) return;
  RefPtr<engine::Sprite> normal = engine::Sprite::create(file);
  RefPtr<engine::Sprite> selected = engine::Sprite::create(file);
  // Both pictures must load before either face is replaced, so the button does not end up with one
  // old and one new face.
  if (!normal || !selected) return;
  selected->setColor({200, 200, 200});
  button->SetNormalSprite(normal.get());
  button->SetSelectedSprite(selected.get());
}

DataLocalUser* user() { return DataLocalUser::sharedUserData(); }

}  // namespace

ZVSelectGoods::ZVSelectGoods() { setMoveStatus(kUndecided); }

// Returns false without a data manager or when the layout does not load; gameStatus is optional
// and is copied when given.
bool ZVSelectGoods::initWithDataMgr(DataManager* dataManager, GameStatus* gameStatus) {
  if (!dataManager || !initWithData(dataManager->getSelGoodsDataRoot(), false)) return false;
  // Set before the displays and the table are filled, because the cost display and the row
  // callbacks do nothing while it is null.
  dataManager_ = dataManager;
  if (gameStatus) status_ = *gameStatus;
  ZVUILayer* ui = getContentLayer();

  setLabel(kTagTitle, GC_GetLanguageWord("道具选择界面题头"));
  setLabel(kTagCostCaption, GC_GetLanguageWord("当前选中道具花费"));
  for (int tag : kTagStartTexts) setLabel(tag, GC_GetLanguageWord("游戏开始按钮"));
  updateHeartShow();
  updateCostShow();
  updateGoodsMaxShow();

  const engine::Rect frame = ui->GetNodeAbsShowRect(kTagListFrame);
  const engine::Rect header = ui->GetNodeAbsShowRect(kTagListHeader);
  const int device = GetCurrentDeviceType();
  // The list gets this share of the frame height that the header leaves: a frame of 400 with a
  // header of 50 gives 350 * 0.83 = 290.5.
  const float share = device == 7 || device == 2 ? 0.9f : 0.83f;
  tableRect_ = {header.minX(), header.maxY(), frame.size.width,
                (frame.size.height - header.size.height) * share};
  // A row's height is measured on the template, from the bottom of its description strip to the
  // top of column 0's button, plus a small gap.
  const engine::Rect bottom = ui->GetNodeAbsShowRect(kTagRowBottom);
  const engine::Rect top = ui->GetNodeAbsShowRect(kTagRowTop);
  cellSize_ = {frame.size.width,
               top.maxY() - bottom.minY() + PlatformConverIpadHeightToCurrentHeight(8)};
  // Kept for ZVTableViewCreateNewCellByIdx, which uses its x to line up each copy with the
  // template.
  cellOrigin_ = bottom.origin;

  table_ = ZVTableView::create(tableRect_, this, ZVTableView::kVerticalList);
  if (table_) {
    table_->SetNormalCellSize(cellSize_);
    addChild(table_.get(), kListZ);
    table_->reloadTableData(false);
  }
  // The template is only hidden, not removed: new rows are copied from it, and the description's
  // font size is read from it later.
  ui->SetZVUINodeVisiable(kTagRowTemplate, false);
  addScrollHint();
  return true;
}

// Without the picture or the table no hint is added and no check is scheduled.
void ZVSelectGoods::addScrollHint() {
  scrollHint_ = engine::Sprite::create("UI_ScrollDown.png");
  if (!scrollHint_ || !table_) return;
  // Drawn at the phone art's density: the same share of the window's width on every screen.
  const engine::Director& director = engine::Director::instance();
  // A 640-point window with a content scale of 1 gives 640 / 320 * 1 / 2 * 1.3 = 1.3.
  const float scale = director.getWinSize().width / kPhoneLayoutWidth *
                      director.getContentScaleFactor() / 2 * kScrollHintSize;
  scrollHint_->setScale(scale);
  // On the list's bottom edge, so it covers little of the row it points past.
  scrollHint_->setPosition(tableRect_.minX() + tableRect_.size.width * 0.5f, tableRect_.minY());
  addChild(scrollHint_.get(), kScrollHintZ);
  // The two moves cancel out, so the hint does not drift however long it repeats.
  scrollHint_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveBy::create(kScrollHintBobSeconds, {0, -kScrollHintBob}),
       engine::MoveBy::create(kScrollHintBobSeconds, {0, kScrollHintBob})})));
  updateScrollHint();
  // The last row moves as the list scrolls, so the hint's visibility is worked out again and
  // again, not just once here.
  schedule(kScrollHintKey, [this](float) { updateScrollHint(); });
}

void ZVSelectGoods::updateScrollHint() {
  if (!scrollHint_ || !table_ || !dataManager_) return;
  // Shown while the lowest row still reaches below the list's bottom edge.
  const int rows = ZVTableViewShowCellCount(table_.get());
  ZVTableViewCell* last = rows > 0 ? table_->GetShowCellByIndex(rows - 1) : nullptr;
  engine::Node* strip = last ? below(last, kTagRowBottom) : nullptr;
  // A last row without a cell or strip counts as still below, so the hint stays on. The margin of
  // one point absorbs small differences: with the list's edge at 100, a strip at 99.5 hides the
  // hint and one at 98 shows it.
  const bool moreBelow =
      rows > 0 && (!strip || strip->convertToWorldSpace({0, 0}).y < tableRect_.minY() - 1);
  scrollHint_->setVisible(moreBelow);
}

void ZVSelectGoods::setLabel(int tag, const std::string& text) {
  frame_nodes::setLabel(getContentLayer(), tag, text);
}

// --- displays ------------------------------------------------------------------------------

void ZVSelectGoods::updateHeartShow() {
  frame_nodes::showLives(getContentLayer(), kTagHearts, kTagHeartText, user()->getRedHeartCnt(),
                         user()->getRedHeartCountdown());
}

void ZVSelectGoods::updateCostShow() {
  if (!dataManager_) return;
  // Both sums are filled in by the data manager for the whole current selection, so nothing is
  // added up from earlier calls.
  int gold = 0, diamonds = 0;
  dataManager_->setAllSelectedGoodsCost(gold, diamonds);
  setLabel(kTagGoldCost, std::to_string(gold));
  setLabel(kTagDiamondCost, std::to_string(diamonds));
}

void ZVSelectGoods::updateGoodsMaxShow() {
  setLabel(kTagSlotCaption, GC_GetLanguageWord("可携带道具显示") + " ");
  // With two of three slots in use this reads "2/3".
  setLabel(kTagSlotCount, std::to_string(user()->getSelectedGoodsNum()) + "/" +
                              std::to_string(user()->getSelGoodsMax()));
}

void ZVSelectGoods::reloadTableViewCellUI() {
  if (table_) table_->reloadTableData(false);
}

// Gives an empty rectangle while there is no content layer.
engine::Rect ZVSelectGoods::getStartBtnAbsRect() const {
  return getContentLayer() ? getContentLayer()->GetNodeAbsShowRect(kTagStart) : engine::Rect{};
}

// --- buttons -------------------------------------------------------------------------------

void ZVSelectGoods::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {
  // The base class handles the press first. Without a delegate nothing else happens, so a round
  // cannot be started either.
  ZVDialogFrameBase::ZVUIButtonCallBack(layer, node, tag);
  if (!selDelegate_) return;
  switch (tag) {
    case kTagBuyHearts:
      selDelegate_->SG_EnterBuyHeartFrame();
      break;
    case kTagBuySlots:
      selDelegate_->SG_EnterBuyGoodsMaxFrame();
      break;
    case kTagSettings:
      selDelegate_->SG_EnterSettingFrame();
      break;
    case kTagHelp:
      selDelegate_->SG_EnterHelpFrame();
      break;
    case kTagStart:
      // Without a life the start button leads to the heart purchase and no message is sent. The
      // life is not spent here but in startEffectToGamePlay, once the reply reports success.
      if (user()->getRedHeartCnt() > 0) {
        SendBuyItemsMsg();
      } else {
        selDelegate_->SG_EnterBuyHeartFrame();
      }
      break;
    default:
      break;
  }
}

// --- starting a round ----------------------------------------------------------------------

std::string ZVSelectGoods::BuyItemsMsgBody() const {
  int gold = 0, diamonds = 0;
  // The cost is worked out again from the current selection, so the request does not depend on
  // what the labels show.
  if (dataManager_) dataManager_->setAllSelectedGoodsCost(gold, diamonds);
  std::vector<int> items;
  for (GoodsType type : user()->getSelGoodsTypeArr()) items.push_back(type);
  return NetRequests::BuyItems(user()->getUserInfo()->accountId, gold, diamonds, items);
}

// The ticket is cleared before the message goes out; clearing it afterwards could wipe one that
// the reply has already brought.
void ZVSelectGoods::SendBuyItemsMsg() {
  // The round this request buys is handed out with its reply; an earlier one is spent.
  if (dataManager_) dataManager_->roundTicket() = RoundTicket{};
  ZVMutableData body;
  body.AppenString(BuyItemsMsgBody());
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(2004, &body);
}

// Only result 0 starts the round; with any other value the page stays as it is and the selection
// is kept.
void ZVSelectGoods::ReceiveBuyItemsMsg(int result) {
  if (result == 0) startEffectToGamePlay();
}

void ZVSelectGoods::startEffectToGamePlay() {
  // Spent before the flight is set up, because flightStartIcon expects the number of lives left
  // after paying.
  if (selDelegate_) selDelegate_->SG_ReduceOneHeart();
  ZVUILayer* ui = getContentLayer();
  // The last heart icon only lends its texture and size to the flying heart. If the icon or its
  // texture is missing, the flight is skipped and the game is entered at once.
  auto* model = ui ? dynamic_cast<engine::Sprite*>(ui->GetNodeByTag(kTagHearts[4])) : nullptr;
  if (!model || !model->getTexture()) {
    gotoGamePlayUI();
    return;
  }
  RefPtr<engine::Sprite> heart = engine::Sprite::createWithTexture(model->getTexture());
  if (!heart) return;
  // The on-screen size of a whole heart icon: the model may show an empty part right now.
  float scaleX = 1, scaleY = 1;
  // The scales multiply up to this page but leave its own out, since the heart becomes its child
  // and inherits that one. An icon at 0.5 inside a layer at 0.8 gives 0.4.
  for (const engine::Node* up = model; up && up != this; up = up->getParent()) {
    scaleX *= up->getScaleX();
    scaleY *= up->getScaleY();
  }
  heart->setScaleX(scaleX);
  heart->setScaleY(scaleY);
  // With four lives left the heart leaves from icon 4, the fifth one, which has just been spent;
  // with seven left it leaves from the countdown label.
  const int from = heart_display::flightStartIcon(user()->getRedHeartCnt());
  const int fromTag = from < heart_display::kHeartIcons ? kTagHearts[from] : kTagHeartText;
  // Absolute positions are converted to this page's coordinates, because the heart is added to the
  // page and not to the layer.
  heart->setPosition(convertToNodeSpace(ui->GetNodeAbsPosition(fromTag)));
  addChild(heart.get(), kStartFlyZ);
  const engine::Vec2 target = convertToNodeSpace(ui->GetNodeAbsPosition(kTagStart));
  engine::Sprite* flying = heart.get();
  // The jump takes 1 s, the growth 0.2 s and the wait 0.51 s, so the game is entered about 1.71 s
  // after the start. The heart removes itself last, so it is still in place when
  // startHeartOutAction reads its position.
  heart->runAction(engine::Sequence::create(
      {engine::JumpTo::create(1.0f, target, PlatformConverIpadHeightToCurrentHeight(30), 1),
       engine::CallFunc::create([this, flying] { startHeartOutAction(flying); }),
       engine::ScaleBy::create(0.2f, 2.0f), engine::DelayTime::create(0.51f),
       engine::CallFunc::create([this] { gotoGamePlayUI(); }), engine::RemoveSelf::create()}));
}

void ZVSelectGoods::startHeartOutAction(engine::Node* sprite) {
  if (!sprite) return;
  RefPtr<engine::ParticleSystem> ring = engine::ParticleSystem::create("ExplodingRing.plist");
  // A missing effect only costs the ring; the heart's sequence runs on and still enters the game.
  if (!ring) return;
  ring->setAutoRemoveOnFinish(true);
  // Heart and ring are both children of this page, so the position can be copied without
  // conversion.
  ring->setPosition(sprite->getPosition());
  ring->setScale(PlatformConverIpadHeightToCurrentHeight(1));
  addChild(ring.get(), kRingZ);
}

void ZVSelectGoods::gotoGamePlayUI() {
  // The menu may take this page down from inside the call.
  RefPtr<ZVSelectGoods> keep(this);
  if (selDelegate_) selDelegate_->SG_EnterGamePlay();
}

// --- touches -------------------------------------------------------------------------------

void ZVSelectGoods::DlbTouchBegan(const engine::Vec2& point) {
  list_touches::began(*this, table_.get(), point);
}

void ZVSelectGoods::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) {
  list_touches::moved(*this, table_.get(), now, previous);
}

void ZVSelectGoods::DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) {
  // Stored before the touch is passed on, so that a cell click resulting from it is tested against
  // this point and not the previous one.
  lastTouchEnd_ = now;
  list_touches::ended(*this, table_.get(), now, previous);
}

// --- the item list -------------------------------------------------------------------------

int ZVSelectGoods::ZVTableViewShowCellCount(ZVTableView*) {
  // Without a data manager the list is empty. updateScrollHint calls this too, to find the last
  // row.
  return dataManager_
             ? goods_grid::rowCount(static_cast<int>(dataManager_->getAllGameGoods().size()))
             : 0;
}

// All rows give the same key, since each is a copy of the same template and can be refilled for
// another index.
void ZVSelectGoods::ZVTableViewCellByIdx(ZVTableView*, int, std::string& key) { key = "a"; }

engine::RefPtr<ZVTableViewCell> ZVSelectGoods::ZVTableViewCreateNewCellByIdx(ZVTableView*,
                                                                             int index) {
  ZVUILayer* ui = getContentLayer();
  RefPtr<ZVTableViewCell> cell = ZVTableViewCell::create();
  RefPtr<engine::Node> row =
      ui ? ui->ReCreateUiNode(kTagRowTemplate, false, kTagRowTemplate, 0) : nullptr;
  // If the cell or the row copy could not be made, the caller gets null or a cell without content.
  if (!cell || !row) return cell;
  // The copy is drawn at the size the template has on screen, with the description strip's
  // bottom on the row's bottom edge and every column where the layout puts it.
  const float scaleX = ui->engine::Node::getScaleX();
  // The qualified call reads the scale kept by engine::Node itself, even if ZVUILayer has its own
  // function of that name.
  const float scaleY = ui->engine::Node::getScaleY();
  row->setScaleX(scaleX);
  row->setScaleY(scaleY);
  // Stays at 0, 0 if the copy has no description strip.
  engine::Vec2 bottomLeft;
  if (engine::Node* strip = below(row.get(), kTagRowBottom)) {
    // The strip's position refers to its anchor, so the anchored part of its size is taken off to
    // find the corner: x 100, width 80, anchor 0.5 and scale 1 give 60.
    const engine::Size size = strip->getContentSize();
    bottomLeft = {
        strip->getPositionX() - size.width * strip->getAnchorPoint().x * strip->getScaleX(),
        strip->getPositionY() - size.height * strip->getAnchorPoint().y * strip->getScaleY()};
  }
  // The template strip's screen x minus the list's left edge is where the strip belongs in the
  // cell; taking off the scaled bottomLeft turns that into a position for the row node. The 4 is
  // half of the 8 added to the row height, which leaves room above and below.
  row->setPosition(cellOrigin_.x - tableRect_.minX() - bottomLeft.x * scaleX,
                   PlatformConverIpadHeightToCurrentHeight(4) - bottomLeft.y * scaleY);
  cell->addChild(row.get());
  if (engine::Node* button = below(row.get(), kColumns[0].button)) {
    cell->StartToUseCellBtn(dynamic_cast<ZVMenuManager*>(button->getParent()));
  }
  // The index must be set before the cell is filled, because changeTableViewCellInfo takes the row
  // number from it.
  cell->setIndex(index);
  changeTableViewCellInfo(cell.get());
  return cell;
}

void ZVSelectGoods::ZVTableViewShowToExistCellByIdx(ZVTableView*, ZVTableViewCell* cell) {
  // An existing cell keeps its nodes; their content is rewritten for the index it now carries.
  changeTableViewCellInfo(cell);
}

void ZVSelectGoods::changeTableViewCellInfo(ZVTableViewCell* cell) {
  if (!cell || !dataManager_) return;
  const int row = cell->getIndex();
  const int shown =
      goods_grid::shownColumns(row, static_cast<int>(dataManager_->getAllGameGoods().size()));
  // Each refill closes the description, so a reused cell does not carry over the text of an
  // earlier choice. A click that chooses an item opens it again after the refill.
  frame_nodes::setVisibleBelow(cell, kTagRowBottom, false);
  frame_nodes::setVisibleBelow(cell, kTagDescription, false);
  for (int column = 0; column < goods_grid::kColumns; ++column) {
    // The item number doubles as the goods type: with three columns, row 1 and column 2 give type
    // 5. Columns past the last item pass null and are blanked.
    const GameGoods* goods = column < shown ? dataManager_->getGameGoods(static_cast<GoodsType>(
                                                  row * goods_grid::kColumns + column))
                                            : nullptr;
    fillColumn(cell, column, goods);
  }
}

// Visibility is set for shown, locked and missing items alike, because the cell may have held a
// different kind before.
void ZVSelectGoods::fillColumn(ZVTableViewCell* cell, int column, const GameGoods* goods) {
  const ColumnTags& tags = kColumns[column];
  frame_nodes::setVisibleBelow(cell, tags.marker, false);
  auto* button = dynamic_cast<ZVMenuItemSprite*>(below(cell, tags.button));
  // Hiding the button along with the rest also makes ZVTableViewClickCell pass over this column.
  if (!goods) {
    for (int tag :
         {tags.name, tags.currencyIcon, tags.price, tags.itemIcon, tags.chosenMark, tags.button}) {
      frame_nodes::setVisibleBelow(cell, tag, false);
    }
    return;
  }
  const bool locked = user()->getLevel() < goods->unlockLevel;
  // A locked item is not drawn as chosen, even if the selection contains it.
  const bool chosen = !locked && dataManager_->isSelectedArrayContainsGoodsType(goods->type);
  frame_nodes::setVisibleBelow(cell, tags.name, !locked);
  frame_nodes::setVisibleBelow(cell, tags.currencyIcon, !locked);
  // Stays visible on a locked item, where the same label shows the level that unlocks it.
  frame_nodes::setVisibleBelow(cell, tags.price, true);
  frame_nodes::setVisibleBelow(cell, tags.itemIcon, true);
  frame_nodes::setVisibleBelow(cell, tags.chosenMark, chosen);
  auto* icon = dynamic_cast<engine::Sprite*>(below(cell, tags.itemIcon));
  if (locked) {
    frame_nodes::setPicture(icon, kLockedIcon);
    frame_nodes::setLabelBelow(cell, tags.price,
                               frame_nodes::format("LV %lld", goods->unlockLevel));
  } else {
    // A name in a wordy language ("Magnetic Black Hole") takes a second line on its card
    // rather than a size too small to read.
    label_fit::fitInNode(dynamic_cast<ZVLabel*>(below(cell, tags.name)), below(cell, tags.card),
                         kCardRim, ZVLabelFit::kWrap);
    frame_nodes::setLabelBelow(cell, tags.name, goods->name);
    frame_nodes::setPicture(icon, goodsIcon(goods->type));
    frame_nodes::setPicture(dynamic_cast<engine::Sprite*>(below(cell, tags.currencyIcon)),
                            currencyIcon(goods->currency));
    frame_nodes::setLabelBelow(cell, tags.price, std::to_string(goods->price));
  }
  if (button) {
    // More than looks: ZVTableViewClickCell reads this visibility to decide whether the card
    // reacts to a tap.
    button->setVisible(!locked);
    button->SetEnable(!locked);
    setButtonFaces(button, chosen ? kFaceChosen : kFaceUnchosen);
  }
}

void ZVSelectGoods::ZVTableViewClickCell(ZVTableView* table, ZVTableViewCell* cell) {
  if (!cell || !dataManager_) return;
  for (int column = 0; column < goods_grid::kColumns; ++column) {
    engine::Node* card = below(cell, kColumns[column].card);
    auto* button = dynamic_cast<ZVMenuItemSprite*>(below(cell, kColumns[column].button));
    // The tab is hidden on a locked or missing item: its card chooses nothing either.
    if (!card || !button || !button->isVisible() || !card->isVisible()) continue;
    const engine::Size size = card->getContentSize();
    // Both corners are converted, so the box includes the scale of the card and its parents and
    // can be compared with the touch point in world coordinates.
    const engine::Vec2 low = card->convertToWorldSpace({0, 0});
    const engine::Vec2 high = card->convertToWorldSpace({size.width, size.height});
    const engine::Rect box{low.x, low.y, high.x - low.x, high.y - low.y};
    if (box.containsPoint(lastTouchEnd_)) {
      // A tap on the card is handled as a press of its button, so both pass through the same
      // checks.
      ZVTableViewClickCellButtonByIdx(table, cell->getIndex(), kColumns[column].button);
      return;
    }
  }
}

void ZVSelectGoods::ZVTableViewClickCellButtonByIdx(ZVTableView*, int index, int buttonTag) {
  if (!dataManager_) return;
  const int column = goods_grid::columnOfButton(buttonTag);
  // The same row and column sum as in changeTableViewCellInfo, so a press reaches the item drawn
  // there; a place without an item ends the call silently.
  GameGoods* goods =
      dataManager_->getGameGoods(static_cast<GoodsType>(index * goods_grid::kColumns + column));
  if (!goods) return;
  // Played before the decision, so a press that is refused or leads to a purchase screen sounds as
  // well.
  ZVSoundMgr::ShareMgr()->PlayEffectBuyItem();
  const bool chosen = dataManager_->isSelectedArrayContainsGoodsType(goods->type);
  // Only kUnchoose and kChoose change the selection and go on to the refresh below; the other
  // results return from the switch.
  const goods_grid::Choice choice =
      goods_grid::choose(chosen, user()->getSelectedGoodsNum(), user()->getSelGoodsMax(),
                         dataManager_->canUse(goods->currency, goods->price));
  switch (choice) {
    case goods_grid::Choice::kSlotsFull:
      if (selDelegate_) selDelegate_->SG_EnterBuyGoodsMaxFrame();
      return;
    case goods_grid::Choice::kGoldShort:
      if (selDelegate_) selDelegate_->SG_EnterBuyGoldFrame();
      return;
    case goods_grid::Choice::kDiamondsShort:
      if (selDelegate_) selDelegate_->SG_EnterBuyDiamondFrame();
      return;
    case goods_grid::Choice::kRefused:
      return;
    case goods_grid::Choice::kUnchoose:
      dataManager_->subCostAddGoldDiamond(goods);
      break;
    case goods_grid::Choice::kChoose:
      dataManager_->subGoldDiamondAddCost(goods);
      break;
  }
  // The totals are refreshed before the cell is looked up, so they are right even when the table
  // has no cell for this row.
  updateCostShow();
  updateGoodsMaxShow();
  ZVTableViewCell* cell = table_ ? table_->GetShowCellByIndex(index) : nullptr;
  if (!cell) return;
  // Must come before the description is shown, because the refill hides the strip, the text and
  // the column's marker.
  changeTableViewCellInfo(cell);
  if (choice != goods_grid::Choice::kChoose) return;
  frame_nodes::setVisibleBelow(cell, kTagRowBottom, true);
  frame_nodes::setVisibleBelow(cell, kTagDescription, true);
  // The hidden template keeps the layout's font size for every row's description.
  auto* model = dynamic_cast<engine::LabelTTF*>(getContentLayer()->GetNodeByTag(kTagDescription));
  // Size 10 is used when the layer has no description label to take the size from.
  frame_nodes::setLabelInBox(cell, kTagDescription, kTagRowBottom, goods->description,
                             model ? model->getFontSize() : 10, ZVLabelFit::kWrap);
  frame_nodes::setVisibleBelow(cell, kColumns[column].marker, true);
}
