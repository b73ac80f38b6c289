#pragma once
// The screen state machine. It owns the current screen logic (main menu or round), the
// full-screen background, the loading overlay (z 1000) and the dialog manager (z 999). Each
// tick it advances the overlay and the data manager, swaps the screen logic when the shared
// main status changed since the last tick, and updates the current screen. It routes the
// followed touch to the current screen (dropping it while the overlay shows), sits on the path
// of every request and reply to show and stop the overlay, and answers the dialog manager,
// the purchase bridge and the overlay. Main thread only.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "logic/game_status.h"
#include "logic/loading_protocol.h"
#include "logic/logic_base.h"
#include "logic/purchase_journal.h"
#include "logic/request_journal.h"
#include "net/net_receivers.h"
#include "platform/simple_iap.h"
#include "ui/dialog/dialog_mgr_delegate.h"

class DataManager;
class DisplayManager;
class ZVMutableData;

namespace engine {
class Sprite;
}

class LogicManager : public engine::Layer,
                     public ZVDialogMgrDelegate,
                     public SimpleIAPDelegate,
                     public ZVLoadingProtocol,
                     public NetLogicManagerReceiver {
 public:
  ~LogicManager() override;

  using engine::Layer::init;
  // Keeps the three (not owned), sets up the sound manager, the purchase delegate, the overlay,
  // the dialog manager and the background, and sets the status to the main menu (1, -9).
  virtual bool init(DisplayManager* displayManager, GameStatus* gameStatus,
                    DataManager* dataManager);
  // The current logic of that kind, or null. The round's is a LogicGamePlaying, the menu's a
  // LogicMainMenu (made by the installed screen logic factory).
  virtual LogicBase* getMainMenuLogic() const { return mainMenuLogic_.get(); }
  virtual LogicBase* getGamePlayingLogic() const { return gamePlayingLogic_.get(); }
  virtual LogicBase* getGameNetLogic() const { return netLogic_.get(); }

  // One tick of dt seconds.
  void MainLogicLoop(float dt);

  // The followed touch, in design points.
  void LogicMgrTouchBegan(engine::Vec2 location, int touchNumber);
  void LogicMgrTouchMoved(engine::Vec2 location, engine::Vec2 previousLocation);
  void LogicMgrTouchEnded(engine::Vec2 location, engine::Vec2 previousLocation);

  // A screen's request (the body stays the caller's; may be null). In the main menu some
  // requests show the loading overlay until their reply. A change of the account gets its
  // identity here and waits in the request journal until a reply names it; buying items, a
  // registration or the same exchange asked for again while one waits sends the waiting one
  // again instead, so a second press is never a second change.
  void NoticeMainLogicSendMessage(int messageId, ZVMutableData* body);
  // Spends one heart for a round: the count goes down by one and, when an extra heart was
  // spent, the server hears the extra hearts left (2018) before the lower count is saved.
  void SpendOneHeart();

  // From the net data manager. A reply about to be handled stops the overlay type it answers.
  int netMainStatus() const override;
  NetMainMenuReceiver* netMainMenuReceiver() override;
  bool netHasGamePlayingLogic() const override { return gamePlayingLogic_.get() != nullptr; }
  void NoticeMainLogicReceiveMessage(int messageId, void* data) override;
  // A successful login sets the hearts (see heart_ledger.h) before the account is saved, takes
  // purchases and changes made before the first login into the account, and sends every
  // unconfirmed purchase and change again.
  void ReceiveLoginResult(int result, UserInfo* userInfo) override;
  // The server's count of hearts is the one that holds: it replaces the count and the
  // countdown shown (which go on by the tick's time until the next such reply) and is saved.
  void ReceiveServerHearts(int hearts, int secondsToNextHeart) override;
  // Confirms the change a reply names. A second answer to one already answered, and the
  // answer to a change of an earlier run, go no further than here.
  bool ReceiveChangeReply(int messageId, std::string const& requestId, int result,
                          Json::Value const& reply) override;
  // The diamonds are taken from a successful reply only: a failed one carries none.
  void ReceiveBuyDiamondResult(int failed, long long diamonds) override;
  // A successful reply confirms the purchase it names (or the oldest unconfirmed one).
  void ReceivePurchaseReply(int result, long long diamonds, std::string const& purchaseId) override;
  void ReceiveShopListByType(std::vector<DiamondBuyGoodsData*>& list, int type) override;
  void ReceiveRecommendList(std::vector<RecommendAppInfo*>& list, int total) override;
  void ShowNetErrorMessage() override;
  void DealReconnect() override;

  // Tells the server a store purchase completed (message 2016) with the store's receipt, after
  // recording it as paid in the purchase journal.
  void SendIAPBuyScuess(int itemId, int payType, const std::string& receiptToken = {},
                        const std::string& receiptSignature = {});
  // Tells the server the purchase is about to be paid (message 2019, with its identity).
  void SendPurchaseAnnouncement(const PendingPurchase& purchase);
  // The purchases not yet confirmed by the server, kept in "Purchases.Info" in the writable
  // folder; null before init.
  PurchaseJournal* getPurchaseJournal() const { return purchases_.get(); }
  // The account changes not yet confirmed, kept in "Requests.Info"; null before init.
  RequestJournal* getRequestJournal() const { return requests_.get(); }

  void ZVDialogClickButton(int dialogId, int buttonIndex) override;
  // Quits the game the way the exit dialog's OK does: saves the player's record, asks the host
  // to exit and ends the engine, which destroys this manager with the scene.
  void ExitGame();
  void SimpleIAPBuyScuess(int index, const void* receipt, int receiptLength) override {}
  void SimpleIAPCheckBuyScuess(int itemIndex, int payType, int unused, std::string& text) override;
  void SimpleIAPBuyFailed(int reason) override;
  void SimpleIAPBuyCancel() override;
  void LoadingStartStop(int loadingType, const GameStatus* status) override {}
  void LoadingHadStop(int loadingType, const GameStatus* status) override {}
  // Every wait ends: the overlay goes, the network dialog (with its retry) comes up and the
  // screen that waited is told.
  void LoadingHadTimeOut(int loadingType, const GameStatus* status) override;

  const GameStatus& getPreviousStatus() const { return previousStatus_; }
  // Not owned; null when the game runs without one.
  DataManager* getDataManager() const { return dataManager_; }

 private:
  void releaseLogicOf(int mainStatus);
  void createLogicOf(int mainStatus);
  void fitBackgroundToWindow();
  void showBackground();
  LogicBase* currentLogic() const;
  void sendPurchaseReport(const PendingPurchase& purchase);
  // The waiting change a repeated press sends again, or null for a new change.
  const PendingRequest* waitingChangeLike(int messageId, Json::Value const& body) const;
  void sendAgain(const PendingRequest& request);
  void applyBoughtHearts(const PendingRequest& request, Json::Value const& reply);

  // Each a child of this layer as well, while its main status is current.
  engine::RefPtr<LogicBase> mainMenuLogic_;
  engine::RefPtr<LogicBase> gamePlayingLogic_;
  engine::RefPtr<LogicBase> netLogic_;  // no main status creates it
  DisplayManager* displayManager_ = nullptr;
  GameStatus* gameStatus_ = nullptr;
  DataManager* dataManager_ = nullptr;
  GameStatus previousStatus_;
  engine::Sprite* background_ = nullptr;  // child at z 0
  std::unique_ptr<PurchaseJournal> purchases_;
  std::unique_ptr<RequestJournal> requests_;
  // Identities of changes a screen made in this run: their replies go on to the screens.
  std::set<std::string> madeThisRun_;
  // Changes of an earlier run sent again; once all are answered the totals are fetched anew.
  std::set<std::string> resentFromEarlierRun_;
  bool refreshAfterResends_ = false;
};
