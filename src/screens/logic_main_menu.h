#pragma once
// The main menu's screen logic, current while the main status is 1. Three pages side by side
// in one container (contest 0, item selection 1, recommended apps 2) that the player swipes
// between, a fixed top bar (gold, diamonds, level and experience), three page dots, and the
// pop-ups opened over the pages by the detail status. It logs the player in by the device
// identifier, registers a first nickname, pays a life for a round and hands over to and back
// from the round. Frames it removes are released on its next tick, so a frame may ask to be
// closed from inside its own callbacks. Main thread only.
//
// Sections of logic_main_menu.cpp: construction and start-up, pages and paging, top bar,
// pop-ups, touches, dialogs and buttons, per-frame update, language, replies, round hand-over.
// The account side (login, registration, portraits, lives, exchanges) is in
// logic_main_menu_account.cpp.

#include <string>
#include <vector>

#include "engine/ref.h"
#include "logic/logic_base.h"
#include "logic/main_menu_receiver.h"
#include "net/net_receivers.h"
#include "screens/game_end.h"
#include "screens/net_menu.h"
#include "screens/pop_buy.h"
#include "screens/pop_msg_info.h"
#include "screens/pop_setting.h"
#include "screens/pop_up_frame.h"
#include "screens/rules/menu_paging.h"
#include "screens/select_goods.h"
#include "ui/text_field.h"

class ZVMoreGames;
class ZVUILayer;

namespace engine {
class Sprite;
}

class LogicMainMenu : public LogicBase,
                      public ZVTextFieldDelegate,
                      public ZVDialogFrameDelegate,
                      public ZVNetMenuDelegate,
                      public ZVSelGoodsDelegate,
                      public ZVPopBuyDelegate,
                      public ZVGameEndDelegate,
                      public ZVPopSettingDelegate,
                      public MainMenuReceiver,
                      public NetMainMenuReceiver {
 public:
  LogicMainMenu();
  ~LogicMainMenu() override;

  // Logs in when no nickname is known, builds the top bar and the pages, and restores the
  // page and pop-up the shared status names (the results over the item page after a round,
  // the shop on lives after a restart without lives).
  bool init(DisplayManager* displayManager, GameStatus* gameStatus,
            DataManager* dataManager) override;
  // One frame: the page scroll, the top bar, the pages and the weekly contest check.
  void updateStatus(float dt) override;
  // Touches in design points: the nickname layer first, then (while touches are enabled) the
  // current page or the open pop-up, the page drag or snap, and the top bar.
  void LogicTouchBegan(engine::Vec2 location, int touchNumber) override;
  void LogicTouchMoved(engine::Vec2 location, engine::Vec2 previousLocation) override;
  void LogicTouchEnded(engine::Vec2 location, engine::Vec2 previousLocation) override;

  // System dialogs: 2 to 5 open the shop (buttons 1), 9 retries the login (button 0).
  void ZVDialogClickButtonCallback(int dialogId, int buttonIndex) override;
  virtual void ZVDialogClickButton(int dialogId, int buttonIndex);
  // The top bar's shop buttons (2 diamonds, 43 gold) and the nickname layer's confirm.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;

  // A pop-up asks to be closed: it goes, the pages show again and the detail status is -20.
  void ZVDialogClose(ZVDialogFrameBase* frame) override;

  // --- contest page ---------------------------------------------------------------------
  void NM_EnterEmailFrame() override { enterEmailUIFrame(); }
  void NM_EnterSelectGoodsFrame() override;
  void NM_EnterBuyHeartFrame() override { enterBuyHeartUIFrame(); }

  // --- item page ---------------------------------------------------------------------------
  void SG_EnterHelpFrame() override { enterHelpUIFrame(); }
  void SG_EnterSettingFrame() override { enterSettingUIFrame(); }
  void SG_EnterBuyHeartFrame() override { enterBuyHeartUIFrame(); }
  void SG_EnterBuyGoodsMaxFrame() override { enterBuyGoodsMaxUIFrame(); }
  void SG_EnterBuyGoldFrame() override { enterBuyGoldUIFrame(); }
  void SG_EnterBuyDiamondFrame() override { enterBuyDiamondUIFrame(); }
  void SG_CannotTouchWindows() override { touchEnabled_ = false; }

  // --- shop --------------------------------------------------------------------------------
  // The item page shows the new item slot maximum.
  void PB_UpdateSelGoodsMax() override;
  // The item page shows the new heart count.
  void PB_UpdateRedHeart() override;
  // The shop on diamonds replaces the calling shop, which is released on the next tick.
  void PB_EnterBuyDiamondFrame() override { enterBuyDiamondUIFrame(); }
  // The open shop, or null.
  ZVPopBuy* getShop() const;

  // --- results ---------------------------------------------------------------------------
  // Leave the results to the contest page (-9) or to the item page (-8).
  void GE_backToNetMenu() override;
  void GE_quitToSelGoods() override;

  // --- pop-ups (each sets its detail status) -------------------------------------------
  void enterSettingUIFrame();      // 11
  void enterHelpUIFrame();         // 12
  void enterEmailUIFrame();        // 13
  void enterBuyDiamondUIFrame();   // 15
  void enterBuyGoldUIFrame();      // 16
  void enterBuyHeartUIFrame();     // 17
  void enterBuyGoodsMaxUIFrame();  // 18
  // Pages and dots shown or hidden; the top bar always shows.
  void setMainUILayerVisible(bool visible);

  // Rebuilds the pages in the local user's language (the settings pop-up calls it).
  void ReloadDataWithChangeLanguageType() override;

  // --- account (logic_main_menu_account.cpp) --------------------------------------------
  // Request 1001 with the device identifier (also after a reconnection and from dialog 9).
  void SendLoginByUserUDID() override;
  // 0: logged in; 2: an unknown device, which registers; else dialog 9.
  void ReceiveLoginResult(int result, UserInfo* userInfo) override;
  // Overlay 5 (the score report) gave up: the results get their ways out.
  void LoadingTimedOut(int loadingType) override;
  void HeartsChanged() override;
  // The nickname pop-up over the menu, with its text field; touches of the menu stop.
  void ShowCreateUserInfo();
  // Request 1003.
  void SendCreateUserByNickName(std::string nickname);
  // A refusal ends the overlay and says why (dialog 8 for a taken nickname, 6 and 7 for a
  // width the server refused); the pop-up stays for another name.
  void ReceiveRegisterResult(int result, UserInfo* info) override;
  // The follow-up of every login or registration: lists, ranking, portrait, shop lists.
  void LoginScuessDealInfo();
  // Request 9002 for a portrait (nothing for an address of 10 characters or fewer).
  void SendGetPlayerHeadImg(long long uid, std::string url, int version);
  void ReceivePlayerHeadImg(long long uid, std::string& path) override;
  void ReceiveUploadHeadImageResult(int result) override;
  // Pays one life for the round: touches stop until the round takes over, extra lives left
  // are reported (2018) and the record is saved (LogicManager::SpendOneHeart).
  void SG_ReduceOneHeart() override;
  void ReceiveExchangeGold(long long diamonds, long long gold) override;
  void ReceiveExchangeHeart(long long diamonds, int hearts) override;
  void ReceiveExchangeBag(long long diamonds, int itemSlots) override;
  void ReceiveRecommendActionByRewardGold(long long gold, int reward) override;

  // --- replies ---------------------------------------------------------------------------
  void ReceiveRoundTicket(std::string const& roundId, uint32_t seed) override;
  // A refusal says so: dialog 2 or 3 when the server finds the purse too small, else the
  // network dialog.
  void ReceiveGameStartMsg(int result, long long gold, long long diamonds) override;
  void ReceiveReportScoreMsg(int result, NetReportScoreResult* report) override;
  void ReceiveTopUserList(int result, std::vector<NetUserInfo*>& players, int ranking,
                          int score) override;
  void ReceiveGameRewardList(int result, long long countdown,
                             std::vector<NetTopReward*>& rewards) override;
  void ReceiveAwardEmailList(int result, std::vector<AwardEmailInfo*>& awards, int total) override;
  // 9000: the apps page shows the icon of app `appId`.
  void ReceiveRecommendAppIcon(int appId, std::string& address) override;
  // A page of recommended apps has been stored: the apps page shows the list.
  void ReceiveRecommendListEnd() override;
  // A shop list arrived: the open shop shows it.
  void ReceiveShopListScuess(int type) override;

  // --- the round -------------------------------------------------------------------------
  // Prepares the round's numbers from the chosen items and requests the round (2, -6).
  void SG_EnterGamePlay() override;
  // The results frame over the item page (detail status 19); the top bar's shop buttons wait.
  void enterGameEndUIFrame();

  // For hosts and tests: the parts as they are now (null while absent).
  ZVUILayer* getTopBar() const { return topBar_.get(); }
  engine::Layer* getPageContainer() const { return pageContainer_.get(); }
  ZVNetMenu* getContestPage() const { return contestPage_.get(); }
  ZVSelectGoods* getItemPage() const { return itemPage_.get(); }
  ZVMoreGames* getAppsPage() const { return appsPage_.get(); }
  ZVGameEnd* getGameEnd() const { return gameEnd_.get(); }
  ZVPopSetting* getSettingsPopUp() const {
    return dynamic_cast<ZVPopSetting*>(settingsPopUp_.get());
  }
  ZVPopMsgInfo* getMessagePopUp() const { return dynamic_cast<ZVPopMsgInfo*>(messagePopUp_.get()); }
  ZVDialogFrameBase* getPage(int page) const;
  ZVUILayer* getNicknameLayer() const { return nickLayer_.get(); }
  ZVTextField* getNicknameField() const { return nickField_.get(); }
  const MenuPaging& getPaging() const { return paging_; }
  engine::Sprite* getPageDot(int page) const;

 private:
  // Start-up and pages.
  void initAllMainMenuLayerList();
  // Builds a missing page at x in the container, this menu its frame delegate; `wire` gives
  // it its own delegate.
  template <typename Page, typename Wire>
  void addPage(engine::RefPtr<Page>& page, float x, Wire wire);
  void removeAllMainMenuLayerList();
  void initSpecialGameStatusUIShow();
  void showLocalUILayerIcon();
  void startScrollToPage(int page);
  void scrollMainMenu();
  ZVDialogFrameBase* touchReceiver() const;
  // Top bar.
  void loadUserinfoUIShow();
  void startDiamondAndGoldEffect();
  void setTopBarShopEnabled(bool enabled);
  void leaveGameEnd(int subStatus);
  // Pop-ups.
  void enterPopOther(int detailStatus);
  void enterShop(int detailStatus);
  void createPopOther();
  void createPopBuy();
  void removePopOther();
  // Takes a frame out of the tree; it is released on the next tick, so it may be the caller.
  void retireFrame(engine::RefPtr<ZVDialogFrameBase>& frame);
  // Account.
  void checkShowSetNickUI();
  void confirmNickname();
  void removeCreateUserInfo();
  void placeNicknameFrame();

  engine::RefPtr<ZVUILayer> nickLayer_;
  engine::RefPtr<ZVTextField> nickField_;
  engine::RefPtr<ZVUILayer> topBar_;
  engine::RefPtr<ZVNetMenu> contestPage_;
  engine::RefPtr<ZVSelectGoods> itemPage_;
  engine::RefPtr<ZVMoreGames> appsPage_;
  engine::RefPtr<engine::Layer> pageContainer_;
  MenuPaging paging_;
  engine::RefPtr<engine::Sprite> pageDots_[3];
  engine::RefPtr<ZVDialogFrameBase> settingsPopUp_;
  engine::RefPtr<ZVDialogFrameBase> messagePopUp_;
  engine::RefPtr<ZVDialogFrameBase> shopPopUp_;
  engine::RefPtr<ZVGameEnd> gameEnd_;
  // Frames taken out of the tree this tick, released at the start of the next.
  std::vector<engine::RefPtr<ZVDialogFrameBase>> retired_;
};
