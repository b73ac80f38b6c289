/*
 * Runs the main menu: three pages side by side in one container, with a top bar, page dots and
 * pop-ups over them. The sub status names the page and the detail status the pop-up; both steer
 * which frame gets a touch and what is rebuilt after start-up, a language change or a round.
 * Touches and buttons open frames or start a scroll, updateStatus moves that scroll and refreshes
 * the numbers, and server replies are stored in the shared data before the frame showing them is
 * redrawn. Closed frames stay alive in retired_ until the next tick.
 */
#include "screens/logic_main_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "gameplay/rules/score_formulas.h"
#include "logic/sound_mgr.h"
#include "platform/platform_services.h"
#include "screens/frame_nodes.h"
#include "screens/more_games.h"
#include "screens/rules/top_bar_numbers.h"
#include "ui/dialog/dialog_manager.h"
#include "ui/ui_layer.h"

namespace {

// Both labels of a pair get the same text from loadUserinfoUIShow.
constexpr int kTagDiamonds[] = {3, 7};
constexpr int kTagGold[] = {9, 48};
constexpr int kTagLevel = 33;
constexpr int kTagExperiencePercent = 51;
constexpr int kTagExperienceBar = 50;
constexpr int kTagShopOnDiamonds = 2;
constexpr int kTagShopOnGold = 43;
constexpr int kTagDiamondIcon = 5;
constexpr int kTagGoldIcon = 46;
constexpr int kTagLevelIcon = 49;
// Tags 100 to 102 mark sprites added by code, so that startDiamondAndGoldEffect can find its
// earlier sprite and remove it before adding a new one.
constexpr int kTagDiamondSparkle = 100;
constexpr int kTagLevelStar = 101;
constexpr int kTagGoldSparkle = 102;

constexpr int kTopBarZ = 1;
constexpr int kPageDotZ = 1;
constexpr int kPopUpZ = 1;
constexpr uint8_t kCurrentDotOpacity = 255;
constexpr uint8_t kOtherDotOpacity = 127;
constexpr float kDotSpacing = 1.5f;  // dot widths from one dot's centre to the next

// Where a sparkle shows on its icon, in points.
constexpr engine::Vec2 kSparklePlaces[] = {{19, 61}, {46, 67}, {51, 18}, {16, 17},
                                           {36, 43}, {28, 12}, {20, 57}, {63, 20}};
// One place takes 0.15 s in and 0.15 s out. The diamond's five places and its pause make a cycle
// of 1.5 + 1.0 = 2.5 s, the gold's three places 0.9 + 1.4 = 2.3 s, so the two drift apart.
constexpr float kSparkleFade = 0.15f;
constexpr float kDiamondSparklePause = 1.0f;
constexpr float kGoldSparklePause = 1.4f;
constexpr float kLevelStarFrame = 0.1f;
constexpr float kLevelStarPause = 2.0f;

// ZVDialogClickButton gets these ids back with the button pressed: 2 to 5 lead to a shop, 9 to a
// new login.
constexpr int kDialogNoDiamonds = 2;
constexpr int kDialogNoGold = 3;
constexpr int kDialogNoLives = 4;
constexpr int kDialogSlotsFull = 5;
constexpr int kDialogNetFault = 9;
constexpr int kServerNotEnoughMoney = 8;
// The server's clock has no heart for the round yet (the phone's count ran ahead of it): the
// reply's hearts set the count shown, and the shop opens on hearts as it does at 0.
constexpr int kServerNoHeart = 15;
// The net fault dialog acts on button 0, the shop dialogs on button 1, so the id has to be checked
// before the index.
constexpr int kConfirmButton = 1;
constexpr int kRetryButton = 0;

}  // namespace

// --- construction and start-up ---------------------------------------------------------------

LogicMainMenu::LogicMainMenu() = default;

LogicMainMenu::~LogicMainMenu() = default;

bool LogicMainMenu::init(DisplayManager* displayManager, GameStatus* gameStatus,
                         DataManager* dataManager) {
  if (!LogicBase::init(displayManager, gameStatus, dataManager)) return false;
  // The purge comes before the load: frames just loaded are not used by a sprite yet and could be
  // dropped with the rest.
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("levelStar_effect.plist");
  pageContainer_ = engine::makeRef<engine::Layer>();
  pageContainer_->init();
  addChild(pageContainer_.get());

  checkShowSetNickUI();
  // A top bar that cannot be built is set back to null, and the menu then runs without it: the
  // methods that use the bar test for null first.
  if (!topBar_ && dataManager_) {
    topBar_ = ZVUILayer::create();
    if (topBar_ && topBar_->InitWithFile(dataManager_->getUserInfoDataRoot(), nullptr)) {
      topBar_->setDelegate(this);
      topBar_->ShowAllUiInfo();
      addChild(topBar_.get(), kTopBarZ);
      loadUserinfoUIShow();
    } else {
      topBar_.reset();
    }
  }
  // The pages come before the status step, which places their container and may open a pop-up over
  // them at once.
  initAllMainMenuLayerList();
  initSpecialGameStatusUIShow();
  return true;
}

// --- pages and paging ----------------------------------------------------------------------

template <typename Page, typename Wire>
void LogicMainMenu::addPage(engine::RefPtr<Page>& page, float x, Wire wire) {
  // An existing page is kept, so a repeated call fills in just the pages that are not there. To
  // rebuild one, its pointer must be reset first.
  if (page) return;
  page = engine::makeRef<Page>();
  // A page that fails leaves a null pointer and an empty place. The others keep their x, so page
  // numbers and scroll positions still match.
  if (!page->initWithDataMgr(dataManager_, gameStatus_)) {
    page.reset();
    return;
  }
  page->setDelegate(this);
  wire(*page);
  page->setPosition(x, 0);
  pageContainer_->addChild(page.get(), 0);
}

void LogicMainMenu::initAllMainMenuLayerList() {
  if (!dataManager_) return;
  const float width = engine::Director::instance().getWinSize().width;
  // With a window 640 wide the pages stand at 0, 640 and 1280 inside the container, and moving the
  // container to -640 brings the item page into view.
  addPage(contestPage_, 0, [this](ZVNetMenu& page) { page.setNetMenuDelegate(this); });
  addPage(itemPage_, width, [this](ZVSelectGoods& page) { page.setSelGoodsDelegate(this); });
  addPage(appsPage_, 2 * width, [](ZVMoreGames& page) { page.StartToRefreshList(); });
  showLocalUILayerIcon();
}

void LogicMainMenu::removeAllMainMenuLayerList() {
  // The loop works on base-class copies, and retireFrame clears the copy it is given. The members
  // still hold their pages afterwards and need the resets below, or addPage would skip them.
  for (engine::RefPtr<ZVDialogFrameBase> page : {engine::RefPtr<ZVDialogFrameBase>(contestPage_),
                                                 engine::RefPtr<ZVDialogFrameBase>(itemPage_),
                                                 engine::RefPtr<ZVDialogFrameBase>(appsPage_)}) {
    retireFrame(page);
  }
  contestPage_.reset();
  itemPage_.reset();
  appsPage_.reset();
}

// Callers may pass the -1 that stands for a sub status without a page. That gives null, as does a
// page that failed to build.
ZVDialogFrameBase* LogicMainMenu::getPage(int page) const {
  switch (page) {
    case 0:
      return contestPage_.get();
    case 1:
      return itemPage_.get();
    case 2:
      return appsPage_.get();
    default:
      return nullptr;
  }
}

engine::Sprite* LogicMainMenu::getPageDot(int page) const {
  return page >= 0 && page < 3 ? pageDots_[page].get() : nullptr;
}

void LogicMainMenu::initSpecialGameStatusUIShow() {
  if (!gameStatus_) return;
  const float width = engine::Director::instance().getWinSize().width;
  // Jumps straight to the page without a scroll: page 2 with a width of 640 puts the container at
  // -1280. A sub status without a page leaves it where it is.
  if (const int page = MenuPaging::PageOfSubStatus(gameStatus_->subStatus); page >= 0) {
    pageContainer_->setPosition(-page * width, 0);
  }
  // The status can already name a pop-up when the menu is built, for example the results after a
  // round, and it is opened here without a button press.
  if (gameStatus_->detailStatus == kDetailStatusBuyHearts) enterBuyHeartUIFrame();
  if (gameStatus_->detailStatus == kDetailStatusRoundResults) enterGameEndUIFrame();
  startDiamondAndGoldEffect();
  showLocalUILayerIcon();
}

void LogicMainMenu::showLocalUILayerIcon() {
  const float width = engine::Director::instance().getWinSize().width;
  // The dots sit halfway between the bottom of the window and the item page's start button.
  const float y = itemPage_ ? itemPage_->getStartBtnAbsRect().origin.y / 2 : 0;
  // The dots are made once and keep their place; later calls change just their colour and opacity.
  // A dot whose image failed to load is tried again on the next call.
  for (int i = 0; i < 3; ++i) {
    if (pageDots_[i]) continue;
    pageDots_[i] = engine::Sprite::create("Dian.png");
    if (!pageDots_[i]) continue;
    const float dotWidth = pageDots_[i]->getContentSize().width;
    // The middle dot sits at the centre. With a window of 640 and a dot 20 wide the three centres
    // are 290, 320 and 350.
    pageDots_[i]->setPosition(width / 2 + (i - 1) * kDotSpacing * dotWidth, y);
    pageDots_[i]->setScale(PlatformConverIpadHeightToCurrentHeight(1));
    addChild(pageDots_[i].get(), kPageDotZ);
  }
  // With no page for the sub status this is -1, and the opacities stay as they were.
  const int current = gameStatus_ ? MenuPaging::PageOfSubStatus(gameStatus_->subStatus) : -1;
  for (int i = 0; i < 3; ++i) {
    if (!pageDots_[i]) continue;
    pageDots_[i]->setColor({255, 255, 255});
    if (current >= 0)
      pageDots_[i]->setOpacity(i == current ? kCurrentDotOpacity : kOtherDotOpacity);
  }
}

// The scroll starts from the container's present position, so a page let go halfway glides on from
// there instead of jumping.
void LogicMainMenu::startScrollToPage(int page) {
  const float width = engine::Director::instance().getWinSize().width;
  paging_.startScroll(pageContainer_->getPositionX(), page, width);
}

void LogicMainMenu::NM_EnterSelectGoodsFrame() { startScrollToPage(1); }

// Takes one step per tick. The sub status changes after the last step, so until then touches go to
// the page being left and its dot stays bright.
void LogicMainMenu::scrollMainMenu() {
  if (!paging_.isScrolling()) return;
  pageContainer_->setPositionX(paging_.step(pageContainer_->getPositionX()));
  if (paging_.isScrolling()) return;
  if (gameStatus_) gameStatus_->subStatus = paging_.targetSubStatus();
  showLocalUILayerIcon();
}

// An open pop-up takes the touch before the results, and the results before the page. The result
// is null when there is neither a pop-up nor a page for the status.
ZVDialogFrameBase* LogicMainMenu::touchReceiver() const {
  if (!gameStatus_) return nullptr;
  // A detail status whose pop-up is not built (yet) leaves the pages in charge.
  if (gameStatus_->detailStatus != kDetailStatusDefault) {
    for (const engine::RefPtr<ZVDialogFrameBase>& popUp :
         {settingsPopUp_, messagePopUp_, shopPopUp_}) {
      if (popUp) return popUp.get();
    }
    if (gameEnd_) return gameEnd_.get();
  }
  return getPage(MenuPaging::PageOfSubStatus(gameStatus_->subStatus));
}

// --- top bar -------------------------------------------------------------------------------

void LogicMainMenu::loadUserinfoUIShow() {
  if (!topBar_) return;
  // Runs on each tick and reads the player's record afresh, so code that changes gold, diamonds or
  // experience need not tell the top bar.
  const DataLocalUser* user = DataLocalUser::sharedUserData();
  const std::string diamonds = std::to_string(user->getDiamondCnt());
  for (int tag : kTagDiamonds) frame_nodes::setLabel(topBar_.get(), tag, diamonds);
  const std::string gold = MenuGoldText(user->getGoldCnt());
  for (int tag : kTagGold) frame_nodes::setLabel(topBar_.get(), tag, gold);
  frame_nodes::setLabel(topBar_.get(), kTagLevel, std::to_string(user->getLevel()));
  const float ratio =
      MenuExperienceRatio(user->getExp(), ZN_GetUpgradeExpWithLevel(user->getLevel()));
  char percent[16];
  // The cast cuts off the fraction: a ratio of 0.756 shows 75%, and 0.999 shows 99%, so 100% waits
  // for a full bar.
  std::snprintf(percent, sizeof percent, "%d%%", static_cast<int>(ratio * 100));
  frame_nodes::setLabel(topBar_.get(), kTagExperiencePercent, percent);
  if (auto* bar = dynamic_cast<engine::Sprite*>(topBar_->GetNodeByTag(kTagExperienceBar))) {
    if (engine::Texture2D* texture = bar->getTexture()) {
      // The bar is cropped, not stretched: a texture 200 wide at a ratio of 0.25 shows its left
      // 50. The size comes from the texture, not the sprite, or the cropping would add up from
      // tick to tick.
      const engine::Size size = texture->getContentSize();
      bar->setTextureRect(engine::Rect(0, 0, ratio * size.width, size.height));
    }
  }
}

void LogicMainMenu::startDiamondAndGoldEffect() {
  if (!topBar_) return;
  const float factor = engine::Director::instance().getContentScaleFactor();
  // At a factor of 2 the place {46, 67} becomes {23, 33.5}. A factor of 1 or less leaves the
  // places unchanged.
  const float divisor = factor > 1 ? factor : 1;
  auto sparkleOn = [&](int iconTag, int sparkleTag, int first, int last, float pause) {
    engine::Node* icon = topBar_->GetNodeByTag(iconTag);
    if (!icon) return;
    // This method runs again after a round or a language change while the top bar stays, so
    // without the removal the sprites would pile up.
    if (engine::Node* old = icon->getChildByTag(sparkleTag)) old->removeFromParent(true);
    auto sparkle = engine::Sprite::create("ShanGuangXing.png");
    if (!sparkle) return;
    // Starts invisible, and each later jump to a new place follows a fade-out, so the sparkle is
    // not seen moving.
    sparkle->setOpacity(0);
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    // Both ends count: the diamond uses places 0 to 4 and the gold 5 to 7, which together are the
    // whole table.
    for (int i = first; i <= last; ++i) {
      const engine::Vec2 place{kSparklePlaces[i].x / divisor, kSparklePlaces[i].y / divisor};
      steps.push_back(engine::Place::create(place));
      steps.push_back(engine::FadeIn::create(kSparkleFade));
      steps.push_back(engine::FadeOut::create(kSparkleFade));
    }
    steps.push_back(engine::DelayTime::create(pause));
    sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    icon->addChild(sparkle.get(), 2, sparkleTag);
  };
  sparkleOn(kTagDiamondIcon, kTagDiamondSparkle, 0, 4, kDiamondSparklePause);
  sparkleOn(kTagGoldIcon, kTagGoldSparkle, 5, 7, kGoldSparklePause);

  engine::Node* levelIcon = topBar_->GetNodeByTag(kTagLevelIcon);
  if (!levelIcon) return;
  if (engine::Node* old = levelIcon->getChildByTag(kTagLevelStar)) old->removeFromParent(true);
  auto star = engine::Sprite::createWithSpriteFrameName("DengJi1.png");
  if (!star) return;
  star->setAnchorPoint({0, 0});
  star->setPosition(0, 0);
  auto animation = engine::Animation::createWithFrameNames("DengJi%d.png", 1, 5, kLevelStarFrame);
  // The closing Show is needed: without it the star would stay hidden from the second round of the
  // loop on.
  star->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::Animate::create(animation.get()), engine::Hide::create(),
       engine::DelayTime::create(kLevelStarPause), engine::Show::create()})));
  levelIcon->addChild(star.get(), 2, kTagLevelStar);
}

// --- pop-ups -------------------------------------------------------------------------------

void LogicMainMenu::setMainUILayerVisible(bool visible) {
  pageContainer_->setVisible(visible);
  // The dots are children of the menu and not of the container, so hiding the container does not
  // hide them.
  for (const engine::RefPtr<engine::Sprite>& dot : pageDots_) {
    if (dot) dot->setVisible(visible);
  }
}

// Takes a frame off the screen but keeps a reference until the next updateStatus, because the
// frame is often the caller and still has code to finish. It clears the pointer passed in; a null
// one is ignored.
void LogicMainMenu::retireFrame(engine::RefPtr<ZVDialogFrameBase>& frame) {
  if (!frame) return;
  frame->removeFromParent(true);
  retired_.push_back(frame);
  frame.reset();
}

void LogicMainMenu::removePopOther() {
  retireFrame(settingsPopUp_);
  retireFrame(messagePopUp_);
}

void LogicMainMenu::enterSettingUIFrame() { enterPopOther(kDetailStatusSettings); }
void LogicMainMenu::enterHelpUIFrame() { enterPopOther(kDetailStatusHelp); }
void LogicMainMenu::enterEmailUIFrame() { enterPopOther(kDetailStatusInbox); }

void LogicMainMenu::enterPopOther(int detailStatus) {
  // The status must be set first, as createPopOther reads from it which frame to build.
  if (gameStatus_) gameStatus_->detailStatus = detailStatus;
  createPopOther();
  // The pages are hidden only if a pop-up was really built; after a failure they stay visible and
  // go on taking touches.
  setMainUILayerVisible(!settingsPopUp_ && !messagePopUp_);
}

void LogicMainMenu::createPopOther() {
  // The earlier pop-up goes even when the new one cannot be built, so two of them are never open
  // together.
  removePopOther();
  if (!gameStatus_ || !dataManager_) return;
  const int detail = gameStatus_->detailStatus;
  if (detail == kDetailStatusSettings) {
    engine::RefPtr<ZVPopSetting> settings = engine::makeRef<ZVPopSetting>();
    if (!settings->initWithDataMgr(dataManager_)) return;
    settings->setDelegate(this);
    settings->setSettingDelegate(this);
    settingsPopUp_ = settings;
    addChild(settings.get(), kPopUpZ);
  } else if (detail == kDetailStatusHelp || detail == kDetailStatusInbox) {
    engine::RefPtr<ZVPopMsgInfo> message = engine::makeRef<ZVPopMsgInfo>();
    // Help and inbox share one class, and the flag picks the inbox.
    if (!message->initWithData(dataManager_, detail == kDetailStatusInbox)) return;
    message->setDelegate(this);
    messagePopUp_ = message;
    addChild(message.get(), kPopUpZ);
  }
}

void LogicMainMenu::enterBuyDiamondUIFrame() { enterShop(kDetailStatusShopDiamonds); }
void LogicMainMenu::enterBuyGoldUIFrame() { enterShop(kDetailStatusShopGold); }
void LogicMainMenu::enterBuyHeartUIFrame() { enterShop(kDetailStatusBuyHearts); }
void LogicMainMenu::enterBuyGoodsMaxUIFrame() { enterShop(kDetailStatusBuyItemSlots); }

void LogicMainMenu::enterShop(int detailStatus) {
  if (gameStatus_) gameStatus_->detailStatus = detailStatus;
  // Settings, help or inbox would come before the shop in touchReceiver and take its touches, so
  // they are closed first.
  removePopOther();
  createPopBuy();
  setMainUILayerVisible(!shopPopUp_);
}

void LogicMainMenu::createPopBuy() {
  retireFrame(shopPopUp_);
  if (!dataManager_ || !gameStatus_) return;
  auto shop = engine::makeRef<ZVPopBuy>();
  if (!shop->initWithDataMgr(dataManager_, gameStatus_)) return;
  shop->setDelegate(this);
  shop->setPopBuyDelegate(this);
  addChild(shop.get(), kPopUpZ);
  // Stored only after a successful init, so a non-null shopPopUp_ is a shop that is on screen.
  shopPopUp_ = shop;
}

ZVPopBuy* LogicMainMenu::getShop() const { return dynamic_cast<ZVPopBuy*>(shopPopUp_.get()); }

void LogicMainMenu::PB_UpdateSelGoodsMax() {
  if (itemPage_) itemPage_->updateGoodsMaxShow();
}

void LogicMainMenu::PB_UpdateRedHeart() {
  if (itemPage_) itemPage_->updateHeartShow();
}

void LogicMainMenu::ReceiveShopListScuess(int) {
  if (ZVPopBuy* shop = getShop()) shop->RefeshDataList();
}

void LogicMainMenu::ZVDialogClose(ZVDialogFrameBase* frame) {
  // The frame closing itself is the caller. retired_ keeps it alive, so the comparisons below and
  // the rest of its own code still have a valid object.
  if (frame && frame == shopPopUp_.get()) retireFrame(shopPopUp_);
  if (frame && frame == settingsPopUp_.get()) retireFrame(settingsPopUp_);
  if (frame && frame == messagePopUp_.get()) retireFrame(messagePopUp_);
  setMainUILayerVisible(true);
  // With the status back at its default, touchReceiver passes touches to the page again.
  if (gameStatus_) gameStatus_->detailStatus = kDetailStatusDefault;
}

// --- touches -------------------------------------------------------------------------------

void LogicMainMenu::LogicTouchBegan(engine::Vec2 location, int) {
  // The nickname layer is served before the touchEnabled_ test, so it still works while the rest
  // of the menu is locked.
  if (nickLayer_) nickLayer_->ZVUITouchBegan(location);
  if (!touchEnabled_) return;
  if (ZVDialogFrameBase* receiver = touchReceiver()) receiver->DlbTouchBegan(location);
  if (topBar_) topBar_->ZVUITouchBegan(location);
}

void LogicMainMenu::LogicTouchMoved(engine::Vec2 location, engine::Vec2 previousLocation) {
  if (nickLayer_) nickLayer_->ZVUITouchMoved(location);
  if (!touchEnabled_) return;
  ZVDialogFrameBase* receiver = touchReceiver();
  if (receiver) receiver->DlbTouchMoved(location, previousLocation);
  // Only the current page may drag the container. A pop-up that reports a horizontal move must not
  // shift the pages behind it.
  const bool onPage = receiver && gameStatus_ &&
                      receiver == getPage(MenuPaging::PageOfSubStatus(gameStatus_->subStatus));
  if (pageContainer_->isVisible() && onPage &&
      receiver->getMoveStatus() == ZVDialogFrameBase::kHorizontal) {
    // Adds the finger's step: a move from x 300 to 280 shifts the container by -20.
    pageContainer_->setPositionX(pageContainer_->getPositionX() + location.x - previousLocation.x);
  }
  if (topBar_) topBar_->ZVUITouchMoved(location);
}

void LogicMainMenu::LogicTouchEnded(engine::Vec2 location, engine::Vec2 previousLocation) {
  if (nickLayer_) nickLayer_->ZVUITouchEnded(location);
  if (!touchEnabled_) return;
  // The receiver may close itself or leave the menu: keep it until its touch is done.
  engine::RefPtr<ZVDialogFrameBase> receiver(touchReceiver());
  if (receiver) receiver->DlbTouchEnded(location, previousLocation);
  // Tested after the receiver has had its touch: if that opened a pop-up, the container is hidden
  // by now and no scroll starts.
  if (pageContainer_->isVisible() && gameStatus_) {
    const float width = engine::Director::instance().getWinSize().width;
    const int page = MenuPaging::SnapPage(pageContainer_->getPositionX(), width);
    // The sub status still names the page being left, so the list is asked for on arrival and not
    // on each tap on the contest page. The apps page below works the same way.
    if (page == 0 && gameStatus_->subStatus != kSubStatusMenuContestPage && contestPage_) {
      contestPage_->SendGetTopUserList(false);
    }
    if (page == 2 && gameStatus_->subStatus != kSubStatusMenuRecommendPage && appsPage_) {
      appsPage_->StartIntoRecommendList();
    }
    startScrollToPage(page);
  }
  if (topBar_) topBar_->ZVUITouchEnded(location);
}

// --- dialogs and buttons -------------------------------------------------------------------

void LogicMainMenu::ZVDialogClickButtonCallback(int dialogId, int buttonIndex) {
  ZVDialogClickButton(dialogId, buttonIndex);
}

void LogicMainMenu::ZVDialogClickButton(int dialogId, int buttonIndex) {
  if (dialogId == kDialogNetFault) {
    if (buttonIndex == kRetryButton) SendLoginByUserUDID();
    return;
  }
  // Closing a shop dialog with another button changes nothing here.
  if (buttonIndex != kConfirmButton) return;
  switch (dialogId) {
    case kDialogNoDiamonds:
      enterBuyDiamondUIFrame();
      break;
    case kDialogNoGold:
      enterBuyGoldUIFrame();
      break;
    case kDialogNoLives:
      enterBuyHeartUIFrame();
      break;
    case kDialogSlotsFull:
      enterBuyGoodsMaxUIFrame();
      break;
    default:
      break;
  }
}

void LogicMainMenu::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node*, int tag) {
  ZVSoundMgr::ShareMgr()->PlayEffectClickBtn();
  // The null test matters: without a nickname layer its pointer is null too, and a null layer
  // would match it.
  if (layer && layer == nickLayer_.get()) {
    confirmNickname();
    return;
  }
  if (layer != topBar_.get()) return;
  if (tag == kTagShopOnDiamonds) enterBuyDiamondUIFrame();
  if (tag == kTagShopOnGold) enterBuyGoldUIFrame();
}

// --- per-frame update ----------------------------------------------------------------------

void LogicMainMenu::updateStatus(float dt) {
  // Releases the frames retired since the last tick. It comes first, before the frames get their
  // own update, when their closing calls have returned.
  retired_.clear();
  // The scroll comes before the page updates, so an item page reached in this tick is updated in
  // the same tick.
  scrollMainMenu();
  loadUserinfoUIShow();
  if (contestPage_) {
    contestPage_->updateHeartShow();
    contestPage_->updateOneWeekGameTimeCD();
    contestPage_->updateStatus(dt);
  }
  if (itemPage_) itemPage_->updateHeartShow();
  // Hearts are refreshed on both pages even out of view, but the item page's own update waits
  // until it is the current page.
  if (gameStatus_ && gameStatus_->subStatus == kSubStatusMenuItemPage && itemPage_)
    itemPage_->updateStatus(dt);
  if (gameEnd_) gameEnd_->updateStatus(dt);
  // Without a contest page the flag stays set and the requests wait. It is cleared after they are
  // sent, so one new week asks once.
  if (dataManager_ && dataManager_->GetSendNewWeekReward() && contestPage_) {
    contestPage_->SendGetTopUserList(true);
    contestPage_->SendGetTopReward();
    dataManager_->SetSendNewWeekReward(false);
  }
}

// --- language ------------------------------------------------------------------------------

void LogicMainMenu::ReloadDataWithChangeLanguageType() {
  // The language is switched before the goods and pages are loaded again, so that they are built
  // with the new texts.
  GC_ChangeGameLanguage(DataLocalUser::sharedUserData()->getLanType());
  // The apps' names and descriptions come in the language asked for: the list starts over.
  if (dataManager_) {
    dataManager_->loadAllGameGoods();
    dataManager_->RemoveRecommendAppList();
  }
  // addPage skips pages that exist, so they must go before they can be made anew. The container
  // stays and keeps its position.
  removeAllMainMenuLayerList();
  initAllMainMenuLayerList();
  // Normally the list starts when a swipe arrives at the apps page. The player is already there,
  // so the new page has to be started by hand.
  if (appsPage_ && gameStatus_ && gameStatus_->subStatus == kSubStatusMenuRecommendPage) {
    appsPage_->StartIntoRecommendList();
  }
  initSpecialGameStatusUIShow();
  // The settings pop-up, where it is open, is not rebuilt; it reloads its texts in place.
  if (ZVPopSetting* settings = getSettingsPopUp()) settings->loadPopOtherDataShow();
}

// --- replies -------------------------------------------------------------------------------

void LogicMainMenu::ReceiveRoundTicket(std::string const& roundId, uint32_t seed) {
  if (!dataManager_) return;
  RoundTicket& ticket = dataManager_->roundTicket();
  // Starting from an empty ticket keeps anything of the previous round out of this one.
  ticket = RoundTicket{};
  ticket.issued = true;
  ticket.roundId = roundId;
  ticket.seed = seed;
}

void LogicMainMenu::ReceiveGameStartMsg(int result, long long gold, long long diamonds) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  if (result == 0) {
    user->setGoldCnt(gold);
    user->setDiamondCnt(diamonds);
  } else if (result == kServerNotEnoughMoney) {
    // The server's purse is the one that counts: say which part of it is short.
    int goldCost = 0, diamondCost = 0;
    // Both costs are filled in by reference and stay 0 without a data manager.
    if (dataManager_) dataManager_->setAllSelectedGoodsCost(goldCost, diamondCost);
    // Gold is checked first: at a cost of 80, a count of 50 names gold, and a count of 80 or more
    // names diamonds. Confirming the dialog opens the matching shop.
    ZVDialogManager::shareDialogMgr()->ShowDialog(
        user->getGoldCnt() < goldCost ? kDialogNoGold : kDialogNoDiamonds);
  } else if (result == kServerNoHeart) {
    enterBuyHeartUIFrame();
  } else {
    ZVDialogManager::shareDialogMgr()->ShowDialog(kDialogNetFault);
  }
  // The item page hears of failures too, after the dialog or shop for them has been opened.
  if (itemPage_) itemPage_->ReceiveBuyItemsMsg(result);
}

void LogicMainMenu::ReceiveReportScoreMsg(int result, NetReportScoreResult* report) {
  if (!gameEnd_) {
    delete report;  // no results frame is open to take it
    // A report the server could not keep at first, sent again by a login after its results
    // had closed: the totals shown lack the round. Its answer may be a repeat with the totals
    // of an earlier moment, so a login brings the ones the server holds now.
    if (result == 0) SendLoginByUserUDID();
    return;
  }
  // The code is read before the hand-over, because the results frame frees the report. A null
  // report counts as code 0.
  const int recordCode = report ? report->scoreCode : 0;
  gameEnd_->ReceiveReportScoreMsg(result, report);
  if (result == 0 && recordCode >= 2 && contestPage_) contestPage_->SendGetTopUserList(true);
}

void LogicMainMenu::ReceiveTopUserList(int result, std::vector<NetUserInfo*>& players, int ranking,
                                       int score) {
  // A failed reply leaves the list, ranking and score as they were.
  if (result != 0) return;
  if (dataManager_) dataManager_->SetTopUserList(players);
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setMatchRanking(ranking);
  user->setMatchScore(score);
  if (contestPage_) {
    contestPage_->reloadTableViewCellUI();
    contestPage_->updateMineInfoShow();
  }
}

void LogicMainMenu::ReceiveGameRewardList(int result, long long countdown,
                                          std::vector<NetTopReward*>& rewards) {
  if (result != 0 || !dataManager_) return;
  dataManager_->SetOneWeekTimeCD(countdown);
  // Stores an end time rather than a time left: at 1000.7 with a countdown of 60 it is 1060. A
  // negative countdown counts as 0, so the end is now.
  DataLocalUser::sharedUserData()->setContestEndTime(
      static_cast<long long>(std::trunc(GetCurrentSystemTime())) + std::max(0LL, countdown));
  dataManager_->SetNetTopReward(rewards);
  if (contestPage_) contestPage_->updateOneWeekTopReward();
}

void LogicMainMenu::ReceiveAwardEmailList(int result, std::vector<AwardEmailInfo*>& awards,
                                          int total) {
  if (result == 0 && dataManager_) {
    dataManager_->AddAwardEmailInfos(awards);
    dataManager_->setTotalAwardCount(total);
  }
  // Also after a failure: the inbox may ask again.
  if (ZVPopMsgInfo* message = getMessagePopUp()) message->ReceiveGetEmailEnd(result);
}

void LogicMainMenu::ReceiveRecommendAppIcon(int appId, std::string& address) {
  if (appsPage_) appsPage_->ShowOneAppIcon(appId, address);
}

void LogicMainMenu::ReceiveRecommendListEnd() {
  if (appsPage_) appsPage_->StartToRefreshList();
}

// --- the round -----------------------------------------------------------------------------

void LogicMainMenu::SG_EnterGamePlay() {
  // The round's data is prepared before the status says a round is on.
  if (dataManager_) dataManager_->initGamePlayData();
  if (!gameStatus_) return;
  gameStatus_->mainStatus = MainStatusGamePlaying;
  gameStatus_->subStatus = kSubStatusRoundRequested;
}

void LogicMainMenu::enterGameEndUIFrame() {
  setMainUILayerVisible(false);
  if (gameStatus_) gameStatus_->detailStatus = kDetailStatusRoundResults;
  // retireFrame takes a base-class pointer, so it gets a copy, and the member itself is cleared
  // separately.
  engine::RefPtr<ZVDialogFrameBase> earlier(gameEnd_);
  retireFrame(earlier);
  gameEnd_.reset();
  if (!dataManager_) return;
  auto results = engine::makeRef<ZVGameEnd>();
  if (!results->initWithDataMgr(dataManager_, gameStatus_)) {
    // Without a results frame the pages come back and take the touches, although the detail status
    // still names the results.
    setMainUILayerVisible(true);
    return;
  }
  gameEnd_ = results;
  gameEnd_->setGameEndDelegate(this);
  addChild(gameEnd_.get(), kPopUpZ);
  // A shop opened now would overwrite the detail status of the results. leaveGameEnd switches the
  // buttons on again.
  setTopBarShopEnabled(false);
}

void LogicMainMenu::setTopBarShopEnabled(bool enabled) {
  if (!topBar_) return;
  topBar_->SetButtonEnable(enabled, kTagShopOnDiamonds);
  topBar_->SetButtonEnable(enabled, kTagShopOnGold);
}

void LogicMainMenu::GE_backToNetMenu() { leaveGameEnd(kSubStatusMenuContestPage); }

void LogicMainMenu::GE_quitToSelGoods() { leaveGameEnd(kSubStatusMenuItemPage); }

void LogicMainMenu::leaveGameEnd(int subStatus) {
  // Both must be set before initSpecialGameStatusUIShow: it moves to the page the sub status
  // names, and a detail status still naming the results would open them a second time.
  if (gameStatus_) {
    gameStatus_->subStatus = subStatus;
    gameStatus_->detailStatus = kDetailStatusDefault;
  }
  // The results frame is the caller: it goes on the next tick.
  engine::RefPtr<ZVDialogFrameBase> results(gameEnd_);
  retireFrame(results);
  gameEnd_.reset();
  initSpecialGameStatusUIShow();
  setMainUILayerVisible(true);
  setTopBarShopEnabled(true);
  // The round may have changed the ranking, so the contest page asks for a new list when the
  // player returns to it.
  if (subStatus == kSubStatusMenuContestPage && contestPage_)
    contestPage_->SendGetTopUserList(true);
  if (itemPage_) itemPage_->reloadTableViewCellUI();
}
