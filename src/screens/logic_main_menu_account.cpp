// The account side of the main menu: login by device identifier, the first nickname,
// the follow-up after a login, portraits, paying a life and the exchange and reward replies.
#include <cstdio>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/message_box.h"
#include "engine/texture_cache.h"
#include "logic/loading_mgr.h"
#include "logic/logic_manager.h"
#include "logic/share_controller.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "platform/shop_mgr.h"
#include "platform/simple_iap.h"
#include "screens/frame_nodes.h"
#include "screens/logic_main_menu.h"
#include "screens/menu_request.h"
#include "screens/more_games.h"
#include "screens/nickname_rule.h"
#include "screens/word_format.h"
#include "ui/dialog/dialog_manager.h"
#include "ui/ui_layer.h"

namespace {

constexpr int kLoginUnknownDevice = 2;
constexpr int kDialogNetFault = 9;
constexpr int kScoreReportOverlay = 5;
constexpr int kNicknameLayerZ = 11;
constexpr int kTagNickFrame = 0;
constexpr int kTagNickInput = 1;
constexpr int kTagNickHidden = 3;
constexpr int kTagNickTitle = 5;
constexpr int kTagNickConfirmTexts[] = {4, 7};
// The nickname frame spans this share of the window's width on every device, phones and
// tablets alike.
constexpr float kNickFrameWidthShare = 0.77f;
constexpr int kFieldBorder = 1;
// The name is typed on the light input box of our art, where white cannot be read: it is
// written in the dark brown of the frame's own texts.
constexpr engine::Color3B kNicknameInk{70, 38, 12};
constexpr int kRegisteredHearts = 5;
constexpr size_t kShortestPortraitAddress = 11;

// Read from the shared local user on each call, so it follows a registration as soon as
// setUserInfo has stored the new account.
long long ownAccount() { return DataLocalUser::sharedUserData()->getUserInfo()->accountId; }

// Account 42 gives "head42.jpg". The portrait version is not part of the name, so a newer portrait
// overwrites the older file and a texture cached under that path goes stale. The longest 64-bit
// number still fits the buffer.
std::string headFileName(long long account) {
  char name[64];
  std::snprintf(name, sizeof name, "head%lld.jpg", account);
  return name;
}

void showExchangeDone() {
  engine::messageBox(GC_GetLanguageWord("兑换成功"), GC_GetLanguageWord("兑换结果"));
}

}  // namespace

// Opens nothing itself: it sends the login, and the nickname pop-up appears only if
// ReceiveLoginResult then gets the unknown device result.
void LogicMainMenu::checkShowSetNickUI() {
  if (DataLocalUser::sharedUserData()->getUserNick().empty()) SendLoginByUserUDID();
}

void LogicMainMenu::SendLoginByUserUDID() {
  SendMenuRequest(1001, NetRequests::Login(SimpleIAP::sharedIAP()->PlatformDeviceUDID(),
                                           PlatformGetPlatformType(), PlatformGetPhoneCarrier()));
}

// The user record in the reply is not used here. The steps below read the shared local user, so it
// must already hold the account when this runs.
void LogicMainMenu::ReceiveLoginResult(int result, UserInfo*) {
  if (result == 0) {
    // A registration whose reply was lost with the link: the login after the reconnect finds
    // the account it made, so the nickname is no longer asked for.
    if (nickLayer_) removeCreateUserInfo();
    // A score report still waiting (its reply lost with the connection) has been sent again by
    // the logic manager with its identity; a new report here would count the round twice.
    if (contestPage_) contestPage_->updateMineInfoShow();
    LoginScuessDealInfo();
    return;
  }
  if (result == kLoginUnknownDevice) {
    ShowCreateUserInfo();
    return;
  }
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
  ZVDialogManager::shareDialogMgr()->ShowDialog(kDialogNetFault);
}

void LogicMainMenu::ShowCreateUserInfo() {
  addUIAlphaLayerWithPopOutBox();
  if (!nickLayer_ && dataManager_) {
    nickLayer_ = ZVUILayer::create();
    if (!nickLayer_ || !nickLayer_->InitWithFile(dataManager_->getAddNickDataRoot(), nullptr)) {
      // Dropping a layer that failed to load keeps nickLayer_ non-null only for a usable one, so a
      // later call tries to build it again.
      nickLayer_.reset();
      return;
    }
    nickLayer_->setDelegate(this);
    nickLayer_->ShowAllUiInfo();
    addChild(nickLayer_.get(), kNicknameLayerZ);
    // Done after addChild because the window centre is converted through the frame's ancestors,
    // which must already be linked.
    placeNicknameFrame();
    nickLayer_->SetZVUINodeVisiable(kTagNickHidden, false);
    frame_nodes::setLabel(nickLayer_.get(), kTagNickTitle, GC_GetLanguageWord("设置昵称框题头"));
    for (int tag : kTagNickConfirmTexts)
      frame_nodes::setLabel(nickLayer_.get(), tag, GC_GetLanguageWord("昵称确定"));
  }
  // Checked apart from the layer, so a repeated call while the pop-up is open keeps the existing
  // field and the text typed in it.
  if (nickLayer_ && !nickField_) {
    engine::Node* input = nickLayer_->GetNodeByTag(kTagNickInput);
    if (!input) return;
    // The field is a child of the input box, so its size is in the box's own units.
    const engine::Size inner = input->getContentSize();
    nickField_ = ZVTextField::create({0.9f * inner.width, 0.7f * inner.height}, kFieldBorder);
    if (!nickField_) return;
    nickField_->setDelegate(this);
    nickField_->setFontColor(kNicknameInk);
    nickField_->setPlaceHolder(GC_GetLanguageWord("昵称长度提示").c_str());
    // For an input box of 400 by 60 the field is 360 by 42 and sits at 200, 29.4, slightly below
    // the middle of the box.
    nickField_->setPosition(0.5f * inner.width, 0.49f * inner.height);
    input->addChild(nickField_.get());
  }
}

void LogicMainMenu::placeNicknameFrame() {
  engine::Node* frame = nickLayer_->GetNodeByTag(kTagNickFrame);
  if (!frame) return;
  const engine::Size window = engine::Director::instance().getWinSize();
  // The window centre is expressed in the parent's space, since setPosition is relative to the
  // parent. Without a parent the window coordinates are used as they are.
  frame->setPosition(frame->getParent() ? frame->getParent()->convertToNodeSpace(
                                              {window.width / 2, window.height / 2})
                                        : engine::Vec2{window.width / 2, window.height / 2});
  const float shown = nickLayer_->GetNodeAbsShowRect(kTagNickFrame).size.width;
  if (shown > 0) {
    // With a window 640 wide and a frame shown 400 wide, the target is 492.8 and grow is 1.232.
    // Both scales are multiplied by it, which keeps the frame's proportions and any scale it
    // already had. The test above avoids dividing by a zero width.
    const float grow = kNickFrameWidthShare * window.width / shown;
    frame->setScaleX(frame->getScaleX() * grow);
    frame->setScaleY(frame->getScaleY() * grow);
  }
}

// The name is checked locally first, so a refused one costs no request. An accepted name is only
// sent: the pop-up stays open until a registration or login reply succeeds and calls
// removeCreateUserInfo.
void LogicMainMenu::confirmNickname() {
  if (!nickField_) return;
  const std::string nickname = nickField_->getText();
  const NicknameVerdict verdict = CheckNickname(nickname);
  if (verdict != NicknameVerdict::kAccepted) {
    ZVDialogManager::shareDialogMgr()->ShowDialog(NicknameDialog(verdict));
    return;
  }
  SendCreateUserByNickName(nickname);
}

// Registers under the same device identifier that SendLoginByUserUDID sends, which is how a later
// login finds the account.
void LogicMainMenu::SendCreateUserByNickName(std::string nickname) {
  SendMenuRequest(1003,
                  NetRequests::Register(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), nickname,
                                        PlatformGetPlatformType(), PlatformGetPhoneCarrier()));
}

void LogicMainMenu::LoadingTimedOut(int loadingType) {
  if (loadingType == kScoreReportOverlay && gameEnd_) gameEnd_->ShowWaysOut();
}

void LogicMainMenu::HeartsChanged() {
  if (itemPage_) itemPage_->updateHeartShow();
  if (contestPage_) contestPage_->updateHeartShow();
}

void LogicMainMenu::ReceiveRegisterResult(int result, UserInfo* info) {
  // A zero result without a user record is handled as a refusal too, because the success path
  // below writes into that record.
  if (result != 0 || !info) {
    ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
    // Zero from RegistrationRefusalDialog means that no particular dialog fits, and the general
    // failure message is shown instead.
    if (const int dialog = RegistrationRefusalDialog(result)) {
      ZVDialogManager::shareDialogMgr()->ShowDialog(dialog);
    } else {
      engine::messageBox(GC_GetLanguageWord("注册失败提示"), GC_GetLanguageWord("注册失败了"));
    }
    return;
  }
  // Set before the record goes to the local user, so a new account starts with five hearts
  // whatever the reply carried, and the page refresh below comes after it.
  info->hearts = kRegisteredHearts;
  DataLocalUser::sharedUserData()->setUserInfo(info);
  removeCreateUserInfo();
  if (contestPage_) contestPage_->updateMineInfoShow();
  LoginScuessDealInfo();
}

// Clears both references as well as the tree, because ShowCreateUserInfo builds a layer or field
// only where its reference is null.
void LogicMainMenu::removeCreateUserInfo() {
  removeUIAlphaLayer();
  if (nickLayer_) nickLayer_->removeFromParent(true);
  nickField_.reset();
  nickLayer_.reset();
}

// Call it only once the local user holds the account, as the requests below take their identity
// from there. It can run again after a reconnection, so each part checks that its page or pop-up
// exists.
void LogicMainMenu::LoginScuessDealInfo() {
  if (dataManager_ && dataManager_->GetRecommendApplist().empty() && appsPage_) {
    appsPage_->SendRequestApplist(0);
  }
  ZVPopMsgInfo* message = getMessagePopUp();
  if (message && dataManager_) {
    // Emptied before the list is requested anew, so that entries from an earlier login do not
    // remain beside the fresh ones.
    dataManager_->RemoveAwardEmailInfos();
    message->SendGetEmailListInfo(ownAccount(), 0);
  }
  if (contestPage_) {
    contestPage_->SendGetTopUserList(true);
    contestPage_->SendGetTopReward();
  }
  const UserInfo* info = DataLocalUser::sharedUserData()->getUserInfo();
  char key[32];
  std::snprintf(key, sizeof key, "%lld", info->accountId);
  ZVShopMgr::shareShopMgr()->setIAPUnCheckKey(key);
  const std::vector<DiamondBuyGoodsData*>* goldOffers =
      dataManager_ ? dataManager_->GetShopListByType(0) : nullptr;
  // The portrait is looked up only while this list is empty; once it is filled, later logins skip
  // the block. A non-null list also proves that dataManager_ is set, which the next line relies
  // on.
  if (goldOffers && goldOffers->empty()) {
    // A stored file of the current version is shown straight from disk; otherwise the portrait is
    // requested.
    if (dataManager_->IsCurVerHeadImageExist(info->accountId, info->headImageVersion)) {
      std::string path = GetDocumentDiretory() + headFileName(info->accountId);
      ReceivePlayerHeadImg(info->accountId, path);
    } else {
      SendGetPlayerHeadImg(info->accountId, info->headImageAddress, info->headImageVersion);
    }
  }
  char alias[64];
  std::snprintf(alias, sizeof alias, "%lld%s", info->accountId, "st_Zandorite");
  if (itemPage_) itemPage_->reloadTableViewCellUI();
  GC_SetJPushAlias(alias);
  for (int list : {2005, 2007, 2013}) SendMenuRequest(list, "");
}

void LogicMainMenu::SendGetPlayerHeadImg(long long uid, std::string url, int version) {
  if (url.size() < kShortestPortraitAddress) return;
  SendMenuRequest(9002, NetRequests::PhotoDownload(url, uid, version, uid == ownAccount()));
}

// Common end for a portrait found on disk, one downloaded and one just uploaded. The file must
// already be at the path when this is called.
void LogicMainMenu::ReceivePlayerHeadImg(long long uid, std::string& path) {
  // A portrait of the same name may be cached from an older version.
  engine::TextureCache::instance().removeTextureForKey(path);
  engine::Texture2D* texture = engine::TextureCache::instance().addImage(path);
  if (contestPage_) contestPage_->ChangeHeadImg(texture, uid);
}

// The uploaded photo is copied from the temporary file over the account's stored portrait and then
// shown. If reading or writing fails, the portrait on screen stays as it was.
void LogicMainMenu::ReceiveUploadHeadImageResult(int result) {
  if (result != 0) return;
  UserInfo* info = DataLocalUser::sharedUserData()->getUserInfo();
  ++info->headImageVersion;
  std::vector<uint8_t> photo;
  if (!engine::FileUtils::instance().readFile(GetTempDiretory() + "headTmp.jpg", photo)) return;
  std::string path = GetDocumentDiretory() + headFileName(info->accountId);
  if (!engine::FileUtils::instance().writeFile(path, photo)) return;
  ReceivePlayerHeadImg(info->accountId, path);
}

void LogicMainMenu::SG_ReduceOneHeart() {
  touchEnabled_ = false;
  if (LogicManager* logic = ZVShareController::shareContoller()->getLogicManager())
    logic->SpendOneHeart();
  // Refreshed after the heart is spent, so the pages show the reduced count.
  HeartsChanged();
}

// Both numbers are new balances, not differences: a reply of 90 and 5000 replaces whatever the
// purse held.
void LogicMainMenu::ReceiveExchangeGold(long long diamonds, long long gold) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setDiamondCnt(diamonds);
  user->setGoldCnt(gold);
  showExchangeDone();
}

void LogicMainMenu::ReceiveExchangeHeart(long long diamonds, int) {
  // The logic manager has already counted the bought hearts from the reply (HeartsAfterBuying),
  // and the server kept only those above five.
  DataLocalUser::sharedUserData()->setDiamondCnt(diamonds);
  HeartsChanged();
  showExchangeDone();
}

void LogicMainMenu::ReceiveExchangeBag(long long diamonds, int itemSlots) {
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setDiamondCnt(diamonds);
  user->setSelGoodsMax(itemSlots);
  showExchangeDone();
}

void LogicMainMenu::ReceiveRecommendActionByRewardGold(long long gold, int reward) {
  // Without a positive reward the reply is ignored entirely, its gold balance included. Otherwise
  // gold is the new total and reward only fills the message: 1300 with a reward of 300 sets the
  // purse to 1300.
  if (reward <= 0) return;
  DataLocalUser::sharedUserData()->setGoldCnt(gold);
  engine::messageBox(GC_FormatLanguageWord("首次下载奖励内容", reward),
                     GC_GetLanguageWord("首次下载奖励标题"));
}
