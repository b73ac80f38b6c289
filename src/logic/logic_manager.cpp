#include "logic/logic_manager.h"

#include <json/value.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "data/data_manager.h"
#include "data/heart_clock.h"
#include "data/heart_ledger.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "data/user_info.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/message_box.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "logic/loading_mgr.h"
#include "logic/main_menu_receiver.h"
#include "logic/screen_logic_factory.h"
#include "logic/share_controller.h"
#include "logic/sound_mgr.h"
#include "net/json_read.h"
#include "net/net_requests.h"
#include "platform/host_bridge.h"
#include "platform/host_services.h"
#include "platform/platform_services.h"
#include "platform/shop_mgr.h"
#include "ui/dialog/dialog_manager.h"

namespace {

constexpr int kDialogManagerZOrder = 999;
constexpr int kLoadingZOrder = 1000;
constexpr int kExitDialog = 1;
constexpr int kExitButton = 1;
constexpr int kNetFaultDialog = 9;
constexpr float kPurchaseMessageStopDelay = 0.4f;
constexpr const char* kBackgroundPicture = "DiTu.png";
constexpr const char* kPurchaseJournalFile = "Purchases.Info";
constexpr const char* kRequestJournalFile = "Requests.Info";
constexpr int kStorageFailed = 11;

// The overlay a reply ends; 0 for none. 2013 ends two: see NoticeMainLogicReceiveMessage.
int loadingTypeForReply(int messageId) {
  switch (messageId) {
    case 2004:
      return 6;
    case 2006:
    case 2008:
    case 2014:
      return 3;
    case 2009:
      return 5;
    default:
      return 0;
  }
}

// The overlay a request shows in the main menu; 0 for none. A request whose reply ends an
// overlay shows that same overlay; login and registration have overlays of their own.
int loadingTypeForRequest(int messageId) {
  switch (messageId) {
    case 1001:
      return 1;
    case 1003:
      return 4;
    default:
      return loadingTypeForReply(messageId);
  }
}

MainMenuReceiver* menuReceiver(LogicBase* menu) { return dynamic_cast<MainMenuReceiver*>(menu); }

void showPurchaseMessage(const char* messageKey) {
  engine::messageBox(GC_GetLanguageWord(messageKey), GC_GetLanguageWord("购买通知框标题"));
}

}  // namespace

LogicManager::~LogicManager() {
  // The overlay and the dialog manager are children (released with the other children) and
  // singletons: the next logic manager gets fresh ones.
  ZVDialogManager::ReleaseDialogMgr();
  ZVLoadingMgr::ReleaseShareLdMgr();
  ZVShopMgr::shareShopMgr()->SetDelegate(nullptr);
}

bool LogicManager::init(DisplayManager* displayManager, GameStatus* gameStatus,
                        DataManager* dataManager) {
  if (!engine::Layer::init()) return false;
  displayManager_ = displayManager;
  gameStatus_ = gameStatus;
  dataManager_ = dataManager;

  ZVSoundMgr::ShareMgr()->InitSoundMgr(gameStatus_);
  ZVShopMgr::shareShopMgr()->SetDelegate(this);
  purchases_ = std::make_unique<PurchaseJournal>(GetDocumentDiretory() + kPurchaseJournalFile);
  purchases_->load();
  requests_ = std::make_unique<RequestJournal>(GetDocumentDiretory() + kRequestJournalFile);
  requests_->load();

  ZVLoadingMgr* loading = ZVLoadingMgr::shareLdMgr();
  loading->init(gameStatus_, &previousStatus_, this);
  if (!loading->getParent()) addChild(loading, kLoadingZOrder);
  if (gameStatus_) previousStatus_ = *gameStatus_;

  ZVDialogManager* dialogs = ZVDialogManager::shareDialogMgr();
  dialogs->init(this);
  if (!dialogs->getParent()) addChild(dialogs, kDialogManagerZOrder);

  if (gameStatus_) {
    gameStatus_->mainStatus = MainStatusMainMenu;
    gameStatus_->subStatus = kSubStatusMenuContestPage;
  }

  // The background is decoded on a worker while the first frame is drawn (decoding it took
  // longer than everything else before that frame); the first tick, which opens the first
  // screen, puts it on. Headless runs thus show it from the same frame every time.
  engine::TextureCache::instance().preload(kBackgroundPicture);
  auto background = engine::Sprite::create();
  addChild(background.get(), 0);
  background_ = background.get();
  return true;
}

void LogicManager::showBackground() {
  if (!background_) return;
  if (engine::Texture2D* picture = engine::TextureCache::instance().addImage(kBackgroundPicture)) {
    background_->initWithTexture(picture);
  }
  fitBackgroundToWindow();
}

void LogicManager::fitBackgroundToWindow() {
  if (!background_) return;
  const engine::Size window = engine::Director::instance().getWinSize();
  const engine::Size picture = background_->getContentSize();
  background_->setPosition(window.width / 2, window.height / 2);
  if (picture.width > 0 && picture.height > 0) {
    background_->setScaleX(window.width / picture.width);
    background_->setScaleY(window.height / picture.height);
  }
}

void LogicManager::MainLogicLoop(float dt) {
  ZVLoadingMgr::shareLdMgr()->LoadingLoop(dt);
  if (dataManager_) dataManager_->updateStatus(dt);
  if (!gameStatus_) return;

  // Only the main status seen now counts: a screen that wrote 2 and then 1 within one tick
  // never made a round.
  const int current = gameStatus_->mainStatus;
  if (previousStatus_.mainStatus != current) {
    releaseLogicOf(previousStatus_.mainStatus);
    // The menu and the round share one background picture. It is put on before the screen is
    // made, so that its worker is done before the screen decodes pictures of its own.
    if (current == MainStatusMainMenu || current == MainStatusGamePlaying) showBackground();
    createLogicOf(current);
    previousStatus_ = *gameStatus_;
  }
  if (LogicBase* logic = currentLogic()) logic->updateStatus(dt);
}

void LogicManager::releaseLogicOf(int mainStatus) {
  engine::RefPtr<LogicBase>* field = mainStatus == MainStatusMainMenu      ? &mainMenuLogic_
                                     : mainStatus == MainStatusGamePlaying ? &gamePlayingLogic_
                                                                           : nullptr;
  if (!field || !*field) return;
  (*field)->removeFromParent(true);
  field->reset();
}

void LogicManager::createLogicOf(int mainStatus) {
  engine::RefPtr<LogicBase>* field = mainStatus == MainStatusMainMenu      ? &mainMenuLogic_
                                     : mainStatus == MainStatusGamePlaying ? &gamePlayingLogic_
                                                                           : nullptr;
  if (!field || *field) return;
  const ScreenLogicFactory& factory = screenLogicFactory();
  if (!factory) return;
  engine::RefPtr<LogicBase> logic = factory(mainStatus);
  if (!logic) return;
  *field = logic;
  if (!logic->init(displayManager_, gameStatus_, dataManager_)) {
    engine::diagnostic("screen logic of main status " + std::to_string(mainStatus) +
                       " failed to start");
    field->reset();
    return;
  }
  addChild(logic.get());
}

LogicBase* LogicManager::currentLogic() const {
  if (!gameStatus_) return nullptr;
  switch (gameStatus_->mainStatus) {
    case MainStatusMainMenu:
      return mainMenuLogic_.get();
    case MainStatusGamePlaying:
      return gamePlayingLogic_.get();
    default:
      return nullptr;
  }
}

void LogicManager::LogicMgrTouchBegan(engine::Vec2 location, int touchNumber) {
  if (ZVLoadingMgr::shareLdMgr()->GetLoadingType() != 0) return;
  if (LogicBase* logic = currentLogic()) logic->LogicTouchBegan(location, touchNumber);
}

void LogicManager::LogicMgrTouchMoved(engine::Vec2 location, engine::Vec2 previousLocation) {
  if (ZVLoadingMgr::shareLdMgr()->GetLoadingType() != 0) return;
  if (LogicBase* logic = currentLogic()) logic->LogicTouchMoved(location, previousLocation);
}

void LogicManager::LogicMgrTouchEnded(engine::Vec2 location, engine::Vec2 previousLocation) {
  if (ZVLoadingMgr::shareLdMgr()->GetLoadingType() != 0) return;
  if (LogicBase* logic = currentLogic()) logic->LogicTouchEnded(location, previousLocation);
}

void LogicManager::NoticeMainLogicSendMessage(int messageId, ZVMutableData* body) {
  ZVMutableData named;
  Json::Value parsed;
  if (requests_ && body && RequestJournal::changesTheAccount(messageId) &&
      net_json::parse(reinterpret_cast<char const*>(body->Get()), body->Length(), parsed) &&
      parsed.isObject() && !parsed.isMember("request_id")) {
    const PendingRequest* change = waitingChangeLike(messageId, parsed);
    if (!change) {
      long long account = 0;
      net_json::readInt64(parsed, "account", account);
      change =
          requests_->add(messageId, account,
                         std::string(reinterpret_cast<char const*>(body->Get()), body->Length()));
    }
    if (change) {
      madeThisRun_.insert(change->id);
      named.AppenString(change->body + "\n");
      body = &named;
    }
  }
  ZVShareController::shareContoller()->NoticeNetDataMgrSendMessage(messageId, body);
  if (!gameStatus_ || gameStatus_->mainStatus != MainStatusMainMenu) return;
  if (const int type = loadingTypeForRequest(messageId); type != 0) {
    ZVLoadingMgr::shareLdMgr()->ShowLoadingType(type);
  }
}

const PendingRequest* LogicManager::waitingChangeLike(int messageId,
                                                      Json::Value const& body) const {
  switch (messageId) {
    case 1003:
    case 2004:
      // One registration and one round at a time: a second press is the first one again.
      return requests_->oldest(messageId);
    case 2006:
    case 2008:
    case 2014: {
      int offer = 0;
      if (!net_json::readInt(body, "id", offer)) return nullptr;
      for (const PendingRequest& waiting : requests_->entries()) {
        Json::Value sent;
        int sentOffer = 0;
        if (waiting.command == messageId && net_json::parse(waiting.body, sent) &&
            net_json::readInt(sent, "id", sentOffer) && sentOffer == offer) {
          return &waiting;
        }
      }
      return nullptr;
    }
    default:
      return nullptr;
  }
}

void LogicManager::sendAgain(const PendingRequest& request) {
  ZVMutableData body;
  body.AppenString(request.body + "\n");
  ZVShareController::shareContoller()->NoticeNetDataMgrSendMessage(request.command, &body);
}

void LogicManager::SpendOneHeart() {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  const int before = user->getRedHeartCnt();
  user->setRedHeartCnt(before - 1);
  // Kept in the request journal before the lower count is saved: a game killed between the
  // two still tells the server at its next login, whose second reply then sets the count.
  if (const std::optional<int> extra = ExtraHeartsAfterSpending(before)) {
    ZVMutableData body;
    body.AppenString(NetRequests::HeartCount(user->getUserInfo()->accountId, *extra));
    NoticeMainLogicSendMessage(2018, &body);
  }
  user->saveUserData();
}

int LogicManager::netMainStatus() const { return gameStatus_ ? gameStatus_->mainStatus : 0; }

NetMainMenuReceiver* LogicManager::netMainMenuReceiver() {
  return dynamic_cast<NetMainMenuReceiver*>(mainMenuLogic_.get());
}

void LogicManager::NoticeMainLogicReceiveMessage(int messageId, void* data) {
  ZVLoadingMgr* loading = ZVLoadingMgr::shareLdMgr();
  if (messageId == 2013) {
    loading->StartToStopLoadingType(1, 0);
    loading->StartToStopLoadingType(4, 0);
    return;
  }
  if (const int type = loadingTypeForReply(messageId); type != 0) {
    loading->StartToStopLoadingType(type, 0);
  }
}

void LogicManager::ReceiveLoginResult(int result, UserInfo* userInfo) {
  if (result == 0 && userInfo) {
    DataLocalUser* user = DataLocalUser::sharedUserData();
    const long long account = userInfo->accountId;
    if (purchases_) purchases_->adopt(account);
    if (requests_) {
      requests_->adopt(account);
      requests_->dropAll(1003);  // the account exists: its registration was applied
    }
    // The server counts only the hearts above the five that refill over time. While a change
    // of hearts waits, the saved count is the one that holds; the login that follows its
    // confirmation sets the count from the server's.
    bool heartsWaiting = false;
    for (const PendingRequest& waiting :
         requests_ ? requests_->unconfirmed(account) : std::vector<PendingRequest>{}) {
      heartsWaiting = heartsWaiting || waiting.command == 2008 || waiting.command == 2018;
    }
    const int saved = user->getRedHeartCnt();
    userInfo->hearts = heartsWaiting ? saved : HeartsAfterLogin(saved, userInfo->hearts);
    user->setUserInfo(userInfo);
    // Purchases whose reply never came (or whose requests never left: a game killed just
    // after the store's success) are announced and reported again; the server keeps one
    // announcement and credits once per identity.
    if (purchases_) {
      for (const PendingPurchase& purchase : purchases_->unconfirmed(account)) {
        SendPurchaseAnnouncement(purchase);
        sendPurchaseReport(purchase);
      }
    }
    // The same for the account's changes: sent again unchanged, answered by the server with
    // its first answer where it applied them already.
    if (requests_) {
      for (const PendingRequest& waiting : requests_->unconfirmed(account)) {
        if (!madeThisRun_.count(waiting.id)) resentFromEarlierRun_.insert(waiting.id);
        sendAgain(waiting);
      }
    }
  } else if (result == 2 && requests_) {
    requests_->dropAll(1003);  // the server never made the account: the player registers anew
  }
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
  if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get())) {
    menu->ReceiveLoginResult(result, userInfo);
  }
}

bool LogicManager::ReceiveChangeReply(int messageId, std::string const& requestId, int result,
                                      Json::Value const& reply) {
  if (!requests_) return false;
  const PendingRequest* waiting = requests_->find(requestId);
  // A second answer to a change already answered (it was sent again before the first answer
  // came back): the screens heard the first one, and this one must not count again.
  if (!waiting) return true;
  if (waiting->command != messageId) return false;
  const PendingRequest answered = *waiting;
  // A report the database could not keep waits for the next login; any other change the
  // player saw refused is done with (the player may ask again).
  const bool keep = result == kStorageFailed && (messageId == 2009 || messageId == 2018);
  if (!keep) requests_->confirm(requestId);
  if (result == 0 && messageId == 2008) applyBoughtHearts(answered, reply);
  // The shop took the price off the diamonds shown when it asked; a refused exchange says so,
  // and its retry logs in again, which brings the server's totals back.
  const bool exchange = messageId == 2006 || messageId == 2008 || messageId == 2014;
  if (exchange && result != 0 && madeThisRun_.count(requestId)) ShowNetErrorMessage();

  if (madeThisRun_.count(requestId)) return false;
  // From an earlier run: no screen waits for it. Once all of those are answered, a new
  // login brings the totals the server holds now.
  resentFromEarlierRun_.erase(requestId);
  refreshAfterResends_ = refreshAfterResends_ || !keep;
  if (resentFromEarlierRun_.empty() && refreshAfterResends_) {
    refreshAfterResends_ = false;
    if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get())) menu->SendLoginByUserUDID();
  }
  return true;
}

void LogicManager::ReceiveServerHearts(int hearts, int secondsToNextHeart) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setRedHeartCnt(hearts);
  // Full hearts keep a whole period ready for the next one spent, as the tick expects.
  user->setRedHeartCountdown(hearts >= kRefillingHearts ? kSecondsPerHeart
                                                        : static_cast<float>(secondsToNextHeart));
  user->saveUserData();
  if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get())) menu->HeartsChanged();
}

void LogicManager::applyBoughtHearts(const PendingRequest& request, Json::Value const& reply) {
  // A server that counts the hearts on its clock says how many there are (ReceiveServerHearts).
  if (reply.isObject() && reply.isMember("next_heart_seconds")) return;
  Json::Value sent;
  int heartsWhenBought = 0;
  int total = 0;
  if (!net_json::parse(request.body, sent) ||
      !net_json::readInt(sent, "hearts", heartsWhenBought) ||
      !net_json::readInt(reply, "hearts", total)) {
    return;  // a server that does not count the phone's hearts: the login sets them
  }
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setRedHeartCnt(HeartsAfterBuying(user->getRedHeartCnt(), heartsWhenBought, total));
  user->saveUserData();
  if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get())) menu->HeartsChanged();
}

void LogicManager::LoadingHadTimeOut(int loadingType, const GameStatus*) {
  if (loadingType == 0) return;  // a time-out asked for while no overlay showed
  engine::diagnostic("loading overlay " + std::to_string(loadingType) + " timed out");
  ShowNetErrorMessage();
  if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get()))
    menu->LoadingTimedOut(loadingType);
}

void LogicManager::ReceivePurchaseReply(int result, long long diamonds,
                                        std::string const& purchaseId) {
  if (result == 0 && purchases_) {
    // Recorded by the server: the store may forget the purchase now.
    const PendingPurchase* confirmed = purchases_->findPaid(purchaseId);
    const std::string receipt = confirmed ? confirmed->receiptToken : std::string();
    purchases_->confirm(purchaseId);
    if (!receipt.empty()) platform::hostServices().confirmPurchase(receipt);
  }
  ReceiveBuyDiamondResult(result, diamonds);
}

void LogicManager::ReceiveBuyDiamondResult(int failed, long long diamonds) {
  if (failed == 0) DataLocalUser::sharedUserData()->setDiamondCnt(diamonds);
  ZVLoadingMgr::shareLdMgr()->StartToStopLoading(kPurchaseMessageStopDelay);
  showPurchaseMessage(failed == 0 ? "购买成功文字提示" : "购买钻石失败网络故障提示");
}

void LogicManager::ReceiveShopListByType(std::vector<DiamondBuyGoodsData*>& list, int type) {
  if (dataManager_) dataManager_->SetShopList(list, type);
  if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get())) {
    menu->ReceiveShopListScuess(type);
  }
}

void LogicManager::ReceiveRecommendList(std::vector<RecommendAppInfo*>& list, int total) {
  if (dataManager_) {
    dataManager_->setTotalRecomend(total);
    if (!dataManager_->AddRecommendAppList(list)) dataManager_->RemoveRecommendAppList();
  }
  if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get())) menu->ReceiveRecommendListEnd();
}

void LogicManager::ShowNetErrorMessage() {
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
  ZVDialogManager::shareDialogMgr()->ShowDialog(kNetFaultDialog);
}

void LogicManager::DealReconnect() {
  if (MainMenuReceiver* menu = menuReceiver(mainMenuLogic_.get())) menu->SendLoginByUserUDID();
}

void LogicManager::SimpleIAPCheckBuyScuess(int itemIndex, int payType, int, std::string& receipt) {
  if (!dataManager_) return;
  const auto& offers = dataManager_->GetIapItemInfos();
  // The host only reports offers it was asked for; anything else is a broken report.
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= offers.size() || !offers[itemIndex]) {
    engine::diagnostic("purchase report for offer " + std::to_string(itemIndex) +
                       ", which is not in the offer table");
    return;
  }
  // The store's receipt comes as "<token> <signature>"; a store that gives none sends nothing.
  std::istringstream words(receipt);
  std::string token, signature;
  words >> token >> signature;
  SendIAPBuyScuess(offers[itemIndex]->offerId, payType, token, signature);
}

void LogicManager::SendIAPBuyScuess(int itemId, int payType, const std::string& receiptToken,
                                    const std::string& receiptSignature) {
  const long long account = DataLocalUser::sharedUserData()->getUserInfo()->accountId;
  if (!purchases_) return;
  // On disk before the report leaves: a game killed now reports it after the next login.
  sendPurchaseReport(
      purchases_->markPaid(account, itemId, payType, receiptToken, receiptSignature));
}

void LogicManager::SendPurchaseAnnouncement(const PendingPurchase& purchase) {
  ZVMutableData body;
  body.AppenString(NetRequests::PurchaseStart(purchase.account, purchase.offerId, purchase.payType,
                                              purchase.id));
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(2019, &body);
}

void LogicManager::sendPurchaseReport(const PendingPurchase& purchase) {
  ZVMutableData body;
  body.AppenString(NetRequests::PurchaseReport(purchase.account, purchase.offerId, purchase.payType,
                                               purchase.id, purchase.receiptToken,
                                               purchase.receiptSignature));
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(2016, &body);
}

void LogicManager::SimpleIAPBuyFailed(int) {
  if (purchases_) purchases_->dropUnpaid();
  showPurchaseMessage("购买钻石失败网络故障提示");
  ZVLoadingMgr::shareLdMgr()->StartToStopLoading(kPurchaseMessageStopDelay);
}

void LogicManager::SimpleIAPBuyCancel() {
  if (purchases_) purchases_->dropUnpaid();
  ZVLoadingMgr::shareLdMgr()->StartToStopLoading(0);
}

void LogicManager::ExitGame() {
  // Ending the engine destroys the scene and with it this manager: stay alive until done.
  engine::RefPtr<LogicManager> keepAlive(this);
  if (dataManager_) DataLocalUser::sharedUserData()->saveUserData();
  ExitAndroidGameJNI();
  // Gives the host a moment to finish its activity before the loop stops.
  std::this_thread::sleep_for(std::chrono::microseconds(100000));
  engine::Director::instance().end();
}

void LogicManager::ZVDialogClickButton(int dialogId, int buttonIndex) {
  if (dialogId == kExitDialog) {
    if (buttonIndex == kExitButton) ExitGame();
    return;
  }
  if (gameStatus_ && gameStatus_->mainStatus == MainStatusMainMenu && mainMenuLogic_) {
    mainMenuLogic_->ZVDialogClickButtonCallback(dialogId, buttonIndex);
  }
}
