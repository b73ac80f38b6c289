#include "autoplay_player.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/round_hooks.h"
#include "gameplay/rules/random_tapper.h"
#include "logic/game_status.h"
#include "logic/loading_mgr.h"
#include "logic/logic_manager.h"
#include "logic/purchase_journal.h"
#include "logic/request_journal.h"
#include "screens/game_end.h"
#include "screens/logic_main_menu.h"
#include "screens/more_games.h"
#include "screens/pop_buy.h"
#include "screens/pop_msg_info.h"
#include "screens/select_goods.h"
#include "screens/shop_face.h"
#include "ui/dialog/dialog_manager.h"
#include "ui/menu_item.h"
#include "ui/ui_layer.h"

namespace {

// About the number of round ticks from ready to time over, and the taps spread over them.
constexpr int kRoundTicks = 2500;
constexpr int kRoundTaps = 400;
// Game seconds a screen is left alone before the player acts on it (animations settle).
constexpr double kSettle = 0.8;
// Game seconds after which a step that did not come about ends the run as a failure.
constexpr double kStepLimit = 60.0;
// A step that waits for the server also waits this long on the wall's clock before it fails: a
// headless run's game time races ahead of a busy machine's server, whose replies come in real
// time. A safety net only, far above a reply's normal time.
constexpr std::chrono::seconds kStepWallLimit{120};
constexpr int kTagNicknameConfirm = 2;
constexpr int kTagItemButton = 18;  // column 0 of an item row
constexpr int kTagContestPlay = 52;
constexpr int kTagResultsToItems = 52;
constexpr int kTagResultsToContest = 59;
constexpr int kRounds = 2;
constexpr int kTagContestInbox = 59;
constexpr int kTagContestPhoto = 7;
constexpr int kTagItemSettings = 56;
constexpr int kTagItemHelp = 59;
constexpr int kTagPopUpClose = 3;
constexpr int kTagSettingsLanguage = 6;
constexpr int kTagAppDownload = 13;
// Game seconds the apps page waits for the download reward's message before going on.
constexpr double kRewardWait = 5.0;
constexpr int kDialogNetFault = 9;  // the network dialog; its only button retries
// Game seconds between the logins that send what still waits for the server's answer, at the
// end of the run.
constexpr double kResendWait = 5.0;
constexpr int kTagShopOnDiamonds = 2;  // top bar
constexpr int kTagShopOnGold = 43;     // top bar
constexpr int kTagBuyHearts = 10;      // item page
constexpr int kTagBuySlots = 26;       // item page
constexpr int kDiamondOffer = 1;       // 55 diamonds

struct Step {
  const char* name;
  // Acts once the step's screen has been still for kSettle; true when the step is done.
  std::function<bool()> act;
};

class AutoPlayer : public engine::Ref {
 public:
  AutoPlayer(std::unique_ptr<AutoplayHost> host, const AutoplaySettings& settings)
      : host_(std::move(host)),
        nickname_(settings.nickname),
        frameWidth_(settings.frameWidth),
        frameHeight_(settings.frameHeight),
        seed_(settings.seed),
        photo_(settings.photo) {
    buildSteps();
    hooks_.afterTick = [this](LogicGamePlaying& round) { roundTick(round); };
    hooks_.roundEnded = [this](LogicGamePlaying& round) { roundEnded(round); };
    installRoundHooks(&hooks_);
  }

  std::string unfinishedStep() const {
    if (!stoppedAt_.empty()) return stoppedAt_;
    return next_ < steps_.size() ? steps_[next_].name : "";
  }

  void start() {
    engine::Director::instance().getScheduler().schedule(
        this, "autoplay", [this](float dt) { frame(dt); }, 0);
  }
  void stop() {
    engine::Director::instance().getScheduler().unschedule(this, "autoplay");
    if (roundHooks() == &hooks_) installRoundHooks(nullptr);
  }

 private:
  // --- what the game shows ---------------------------------------------------------------
  static GameMain* game() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const engine::RefPtr<engine::Node>& child : scene->getChildren()) {
      if (auto* main = dynamic_cast<GameMain*>(child.get())) return main;
    }
    return nullptr;
  }
  static GameStatus* status() { return game() ? game()->getGameStatus() : nullptr; }
  static LogicMainMenu* menu() {
    GameMain* main = game();
    if (!main || !main->getLogicManager()) return nullptr;
    return dynamic_cast<LogicMainMenu*>(main->getLogicManager()->getMainMenuLogic());
  }
  // The menu, idle: no overlay, no dialog, no scroll.
  LogicMainMenu* idleMenu() const {
    LogicMainMenu* m = menu();
    if (!m || !status() || status()->mainStatus != MainStatusMainMenu) return nullptr;
    if (ZVLoadingMgr::shareLdMgr()->GetLoadingType() != 0 || m->getPaging().isScrolling())
      return nullptr;
    if (host_->dialogOpen()) return nullptr;
    return m;
  }
  bool onPage(int subStatus) const {
    LogicMainMenu* m = idleMenu();
    return m && status()->subStatus == subStatus &&
           status()->detailStatus == kDetailStatusDefault && !m->getNicknameLayer();
  }

  // A node of `root`'s tree with this tag that shows (its ancestors too); null when none.
  static engine::Node* shownNode(engine::Node* root, int tag) {
    if (!root || !root->isVisible()) return nullptr;
    for (const engine::RefPtr<engine::Node>& child : root->getChildren()) {
      if (!child->isVisible()) continue;
      if (child->getTag() == tag) return child.get();
      if (engine::Node* found = shownNode(child.get(), tag)) return found;
    }
    return nullptr;
  }
  static std::optional<engine::Vec2> middleOf(engine::Node* node) {
    if (!node) return std::nullopt;
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  static std::optional<engine::Vec2> middleOf(const engine::Rect& rect) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return std::nullopt;
    return engine::Vec2{rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
  }

  // --- input through the host, in design points ------------------------------------------
  engine::Vec2 pixels(engine::Vec2 point) const {
    const engine::Size win = engine::Director::instance().getWinSize();
    return {point.x * frameWidth_ / win.width, (win.height - point.y) * frameHeight_ / win.height};
  }
  bool tap(std::optional<engine::Vec2> point) const {
    if (!point) return false;
    host_->tap(pixels(*point));
    return true;
  }
  // A horizontal drag across half the window, one finger phase per frame.
  void drag(bool towardsLeft) {
    const engine::Size win = engine::Director::instance().getWinSize();
    const float from = towardsLeft ? win.width * 0.8f : win.width * 0.2f;
    const float to = towardsLeft ? win.width * 0.2f : win.width * 0.8f;
    const float y = win.height * 0.45f;
    pendingInput_.push_back({TouchPhase::kDown, {from, y}});
    for (int i = 1; i <= 4; ++i)
      pendingInput_.push_back({TouchPhase::kMove, {from + (to - from) * i / 4, y}});
    pendingInput_.push_back({TouchPhase::kUp, {to, y}});
  }
  void screenshot(const std::string& name) const { host_->screenshot(name); }

  // --- the steps ---------------------------------------------------------------------------
  void buildSteps() {
    steps_.push_back({"start-up", [this] {
                        LogicMainMenu* m = idleMenu();
                        if (!m) return false;
                        if (m->getNicknameLayer()) return true;  // a new player
                        return !DataLocalUser::sharedUserData()->getUserNick().empty();
                      }});
    steps_.push_back(
        {"registration", [this] {
           // A refused registration says so in a message; the player reads it and tries again.
           if (LogicMainMenu* shown = menu(); shown && shown->getNicknameLayer()) answerMessage();
           LogicMainMenu* m = idleMenu();
           if (!m) return false;
           if (!m->getNicknameLayer()) return endPress();  // registered, or known already
           if (host_->textEntryOpen()) {
             host_->submitText(nickname_);
             return false;
           }
           if (m->getNicknameField() && m->getNicknameField()->getText().empty()) {
             // The field opens the host's text entry; its answer (the player's here,
             // the app's on a phone) comes back a frame or two later.
             if (!fieldTapped_) {
               screenshot("registration");
               fieldTapped_ = tap(middleOf(m->getNicknameField()));
             }
             return false;
           }
           // Pressed once; again only after the game said it failed (the network dialog or
           // a refusal), never while its answer may still come.
           if (pressed_ && !mayPressAgain(1003)) return false;
           screenshot("registration-typed");
           if (!tap(middleOf(m->getNicknameLayer()->GetNodeAbsShowRect(kTagNicknameConfirm))))
             return false;
           if (pressed_) {
             pressedAgain();
             engine::diagnostic("autoplay: again register");
           } else {
             press("register");
           }
           return false;  // done when the nickname layer has gone
         }});
    addPopUpSteps();
    steps_.push_back({"menu-contest", [this] {
                        if (!onPage(kSubStatusMenuContestPage)) return false;
                        screenshot("menu-contest");
                        drag(true);
                        return true;
                      }});
    addItemPagePopUpSteps();
    steps_.push_back({"menu-items", [this] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        screenshot("menu-items");
                        drag(true);
                        return true;
                      }});
    addAppsSteps();
    steps_.push_back({"menu-apps", [this] {
                        if (!onPage(kSubStatusMenuRecommendPage)) return false;
                        screenshot("menu-apps");
                        drag(false);
                        return true;
                      }});
    addShopSteps(
        "diamonds", [] { return shownNode(menu()->getTopBar(), kTagShopOnDiamonds); }, 15,
        kDiamondOffer);
    addShopSteps(
        "gold", [] { return shownNode(menu()->getTopBar(), kTagShopOnGold); }, 16, 0);
    addShopSteps(
        "lives", [] { return shownNode(menu()->getItemPage(), kTagBuyHearts); }, 17, 0);
    addShopSteps(
        "slots", [] { return shownNode(menu()->getItemPage(), kTagBuySlots); }, 18, 0);
    steps_.push_back({"shop-totals", [this] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        const DataLocalUser* user = DataLocalUser::sharedUserData();
                        engine::diagnostic(
                            "after the shop: diamonds " + std::to_string(user->getDiamondCnt()) +
                            ", gold " + std::to_string(user->getGoldCnt()) + ", hearts " +
                            std::to_string(user->getRedHeartCnt()) + ", item slots " +
                            std::to_string(user->getSelGoodsMax()));
                        return true;
                      }});
    addRoundSteps(1);
    steps_.push_back({"results-1", [this] { return leaveResults(1, kTagResultsToContest); }});
    steps_.push_back({"menu-after-round", [this] {
                        if (!onPage(kSubStatusMenuContestPage)) return false;
                        screenshot("menu-after-round-1");
                        return tap(middleOf(shownNode(menu()->getContestPage(), kTagContestPlay)));
                      }});
    addRoundSteps(2);
    steps_.push_back({"results-2", [this] { return leaveResults(2, kTagResultsToItems); }});
    steps_.push_back({"menu-end", [this] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        screenshot("menu-end");
                        printTotals("totals");
                        return true;
                      }});
    // What still waits for the server's answer (a report the server could not keep, a change
    // whose reply was lost) goes with a login, as the next start would send it; then the totals
    // of a login that has nothing left to send.
    steps_.push_back({"changes-confirmed", [this] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        if (!waitingForServer()) {
                          if (!finalLogin_) {
                            finalLogin_ = true;
                            lastLogin_ = elapsed_;
                            menu()->SendLoginByUserUDID();
                            return false;
                          }
                          return elapsed_ - lastLogin_ > kSettle;
                        }
                        if (elapsed_ - lastLogin_ > kResendWait) {
                          lastLogin_ = elapsed_;
                          menu()->SendLoginByUserUDID();
                        }
                        return false;
                      }});
    steps_.push_back({"totals-after-login", [this] {
                        if (!onPage(kSubStatusMenuItemPage) || waitingForServer()) return false;
                        printTotals("totals after login");
                        return true;
                      }});
  }

  // The open pop-up of `detailStatus`, idle; null while another or none shows.
  ZVDialogFrameBase* idlePopUp(int detailStatus) const {
    LogicMainMenu* m = idleMenu();
    if (!m || status()->detailStatus != detailStatus) return nullptr;
    if (detailStatus == kDetailStatusSettings) return m->getSettingsPopUp();
    return m->getMessagePopUp();
  }
  bool tapOn(ZVDialogFrameBase* frame, int tag) const {
    return frame && tap(middleOf(shownNode(frame->getContentLayer(), tag)));
  }
  // A pop-up's screenshot, then its close button.
  void addShowAndClose(const char* name, int detailStatus,
                       std::function<bool(ZVDialogFrameBase*)> ready) {
    steps_.push_back({name, [this, name, detailStatus, ready] {
                        ZVDialogFrameBase* popUp = idlePopUp(detailStatus);
                        if (!popUp || !ready(popUp)) return false;
                        screenshot(name);
                        return tapOn(popUp, kTagPopUpClose);
                      }});
  }

  // On the contest page: the inbox with the welcome mail and, with --photo, the own photo.
  void addPopUpSteps() {
    steps_.push_back({"contest-before-round", [this] {
                        if (!onPage(kSubStatusMenuContestPage)) return false;
                        screenshot("contest-before-round");
                        return tapOn(menu()->getContestPage(), kTagContestInbox);
                      }});
    addShowAndClose("inbox", kDetailStatusInbox, [](ZVDialogFrameBase* popUp) {
      auto* inbox = dynamic_cast<ZVPopMsgInfo*>(popUp);
      return inbox && inbox->getTableView() && inbox->getTableView()->GetShowCellByIndex(0);
    });
    if (!photo_) return;
    steps_.push_back({"photo", [this] {
                        if (!onPage(kSubStatusMenuContestPage)) return false;
                        return tapOn(menu()->getContestPage(), kTagContestPhoto);
                      }});
    steps_.push_back({"contest-photo", [this] {
                        if (!onPage(kSubStatusMenuContestPage)) return false;
                        screenshot("contest-photo");
                        return true;
                      }});
  }

  // On the item page: the settings with a language switch there and back, and the help.
  void addItemPagePopUpSteps() {
    steps_.push_back({"settings-open", [this] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        return tapOn(menu()->getItemPage(), kTagItemSettings);
                      }});
    for (const char* name : {"settings", "settings-switched"}) {
      steps_.push_back({name, [this, name] {
                          ZVDialogFrameBase* popUp = idlePopUp(kDetailStatusSettings);
                          if (!popUp) return false;
                          screenshot(name);
                          return tapOn(popUp, kTagSettingsLanguage);
                        }});
    }
    addShowAndClose("settings-back", kDetailStatusSettings,
                    [](ZVDialogFrameBase*) { return true; });
    steps_.push_back({"help-open", [this] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        return tapOn(menu()->getItemPage(), kTagItemHelp);
                      }});
    addShowAndClose("help", kDetailStatusHelp, [](ZVDialogFrameBase*) { return true; });
  }

  // On the apps page: the list, a download and the reward the report earns.
  void addAppsSteps() {
    steps_.push_back({"apps", [this] {
                        if (!onPage(kSubStatusMenuRecommendPage)) return false;
                        ZVMoreGames* apps = menu()->getAppsPage();
                        ZVTableViewCell* first = apps->getTableView()
                                                     ? apps->getTableView()->GetShowCellByIndex(0)
                                                     : nullptr;
                        if (!first) return false;
                        screenshot("apps");
                        rewardAsked_ = elapsed_;
                        dialogsBefore_ = host_->dialogsShown();
                        if (!tap(middleOf(first->GetChildNodeByTag(kTagAppDownload)))) return false;
                        engine::diagnostic("autoplay: act download");
                        return true;
                      }});
    steps_.push_back({"apps-reward", [this] {
                        if (host_->dialogOpen() ||
                            (host_->appAnswers() && host_->dialogsShown() > dialogsBefore_)) {
                          screenshot("apps-reward");  // answered in the next step's frame
                          if (host_->dialogOpen()) noteReward(host_->dialogTitle());
                          return true;
                        }
                        return elapsed_ - rewardAsked_ > kRewardWait;
                      }});
    steps_.push_back({"answer-apps-reward", [this] {
                        if (host_->dialogOpen()) host_->answerDialog(0);
                        return true;
                      }});
  }

  // From the item page: choose an item, start, and the round.
  void addRoundSteps(int round) {
    const std::string items = "items-" + std::to_string(round);
    steps_.push_back({"choose-item", [this, round, items] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        LogicMainMenu* m = menu();
                        screenshot(items);
                        if (round > 1) return true;  // the first round's item is chosen
                        return tap(middleOf(shownNode(m->getItemPage(), kTagItemButton)));
                      }});
    steps_.push_back({"start", [this, items] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        screenshot(items + "-chosen");
                        if (!tap(middleOf(menu()->getItemPage()->getStartBtnAbsRect())))
                          return false;
                        press(startAct());
                        return true;
                      }});
    steps_.push_back({"round", [this, round] {
                        // Refused (the network dialog): the player presses Start again.
                        if (roundsStarted_ < round && mayPressAgain(2004) &&
                            onPage(kSubStatusMenuItemPage) && menu()->isLogicTouchEnabled() &&
                            tap(middleOf(menu()->getItemPage()->getStartBtnAbsRect()))) {
                          pressedAgain();
                          engine::diagnostic("autoplay: again " + startAct());
                          return false;
                        }
                        GameStatus* s = status();
                        if (!s || s->mainStatus != MainStatusMainMenu || roundsEnded_ < round)
                          return false;
                        return endPress();
                      }});
  }

  // From the item page: open the shop on `face` through its button, buy offer `row` (face 15
  // through the test store), answer the confirmation and close the shop.
  void addShopSteps(const std::string& name, std::function<engine::Node*()> button, int face,
                    int row) {
    steps_.push_back({"open-shop", [this, button] {
                        if (!onPage(kSubStatusMenuItemPage)) return false;
                        return tap(middleOf(button()));
                      }});
    steps_.push_back({"buy", [this, name, face, row] {
                        ZVPopBuy* shop = idleShop(face);
                        if (!shop) return false;
                        screenshot("shop-" + name);
                        // Only the next slot maximum up can be bought: a player who already
                        // bought slots in an earlier run buys the row that is open, or none.
                        const int buyRow = face == ShopFace::kItemSlots ? openRow(shop) : row;
                        if (buyRow < 0) {
                          nothingBought_ = true;
                          return true;
                        }
                        dialogsBefore_ = host_->dialogsShown();
                        purchasesBefore_ = host_->purchasesAsked();
                        if (!tap(middleOf(buyButton(shop, buyRow)))) return false;
                        buyRow_ = buyRow;
                        press(offerAct(face, buyRow));
                        return true;
                      }});
    if (face == ShopFace::kDiamonds) {
      steps_.push_back({"test store", [this] {
                          // The app's store answers by itself once the game has asked it.
                          if (host_->appAnswers())
                            return host_->purchasesAsked() > purchasesBefore_;
                          if (!host_->purchaseOpen()) return false;
                          host_->payPurchase();
                          return true;
                        }});
    }
    steps_.push_back({"confirmation", [this, name, face] {
                        if (nothingBought_) {
                          nothingBought_ = false;
                          return true;
                        }
                        // The app has answered the confirmation by the time the player looks:
                        // that it was shown is enough.
                        if (host_->appAnswers()) {
                          if (host_->dialogsShown() <= dialogsBefore_) return false;
                        } else if (!confirmationShown(face)) {
                          return false;
                        }
                        // Taken with the frame being drawn; the answer waits for a later one,
                        // so the picture shows the dialog.
                        screenshot("shop-" + name + "-bought");
                        return true;
                      }});
    steps_.push_back({"answer-confirmation", [this] {
                        if (!host_->dialogOpen()) return endPress();  // bought nothing, or answered
                        return host_->answerDialog(0) && endPress();
                      }});
    if (face == ShopFace::kLives) {
      // A player who comes back after many runs may hold too few lives for both rounds: buy
      // more until they pay for both, confirming each purchase.
      steps_.push_back({"lives for both rounds", [this, row] {
                          if (host_->dialogOpen()) {
                            host_->answerDialog(0);
                            return false;
                          }
                          if (DataLocalUser::sharedUserData()->getRedHeartCnt() >= kRounds)
                            return true;
                          if (tap(middleOf(buyButton(idleShop(ShopFace::kLives), row))))
                            engine::diagnostic("autoplay: act " + offerAct(ShopFace::kLives, row));
                          return false;
                        }});
    }
    steps_.push_back({"close-shop", [this, face] {
                        ZVPopBuy* shop = idleShop(face);
                        if (!shop) return false;
                        return tap(
                            middleOf(shownNode(shop->getContentLayer(), ZVPopBuy::kCloseTag)));
                      }});
  }
  // The buy button of a shop row; null without a shop or a shown row.
  static ZVMenuItem* buyButton(ZVPopBuy* shop, int row) {
    ZVTableViewCell* cell = shop ? shop->getList()->GetShowCellByIndex(row) : nullptr;
    return cell ? dynamic_cast<ZVMenuItem*>(cell->GetChildNodeByTag(ZVPopBuy::kBuyButtonTag))
                : nullptr;
  }
  // The first row whose buy button takes a press, -1 when none does.
  static int openRow(ZVPopBuy* shop) {
    for (int row = 0; row < shop->ZVTableViewShowCellCount(shop->getList()); ++row) {
      if (ZVMenuItem* button = buyButton(shop, row); button && button->GetEnable()) return row;
    }
    return -1;
  }
  ZVPopBuy* idleShop(int face) const {
    LogicMainMenu* m = idleMenu();
    ZVPopBuy* shop = m ? m->getShop() : nullptr;
    return shop && shop->face().detailStatus() == face ? shop : nullptr;
  }

  bool leaveResults(int round, int buttonTag) {
    LogicMainMenu* m = idleMenu();
    if (!m || !m->getGameEnd()) return false;
    // After the count-up; or, when the report failed, once its ways out show without one.
    if (!m->getGameEnd()->countUp().finished() && m->getGameEnd()->countUp().started())
      return false;
    const std::optional<engine::Vec2> button =
        middleOf(shownNode(m->getGameEnd()->getContentLayer(), buttonTag));
    if (!button) return false;
    screenshot("results-" + std::to_string(round));
    return tap(button);
  }

  // The heart count as the save file holds it (its first field, little-endian); -1 unread.
  static int savedHearts() {
    std::ifstream file(DataLocalUser::saveFilePath(), std::ios::binary);
    unsigned char bytes[4];
    if (!file.read(reinterpret_cast<char*>(bytes), 4)) return -1;
    return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                uint32_t(bytes[3]) << 24);
  }

  void printTotals(const std::string& what) const {
    const DataLocalUser* user = DataLocalUser::sharedUserData();
    engine::diagnostic(what + ": gold " + std::to_string(user->getGoldCnt()) + ", diamonds " +
                       std::to_string(user->getDiamondCnt()) + ", level " +
                       std::to_string(user->getLevel()) + ", experience " +
                       std::to_string(user->getExp()) + ", hearts " +
                       std::to_string(user->getRedHeartCnt()) + ", item slots " +
                       std::to_string(user->getSelGoodsMax()));
  }

  // --- the player's acts and the game's answers ---------------------------------------------
  // One line for each change of the account the player asks for, with what it is for (what the
  // shop showed, what the chosen items cost), so that a run's account can be added up.
  void press(const std::string& act) {
    pressed_ = true;
    setbacksAtPress_ = setbacks_;
    lastPress_ = elapsed_;
    engine::diagnostic("autoplay: act " + act);
  }
  bool endPress() {
    pressed_ = false;
    return true;
  }
  // A button that asks for a change is pressed again only after the game said the change
  // failed, and only while nothing of that command waits for the server's answer: a change
  // still waiting is sent again by the game itself, and one just answered must not be asked
  // for twice. A press that made no request (it missed) is tried again a while later.
  bool mayPressAgain(int command) const {
    return setbacks_ > setbacksAtPress_ && !waitingFor(command) && elapsed_ - lastPress_ > 2.0;
  }
  void pressedAgain() { lastPress_ = elapsed_; }
  static LogicManager* logic() {
    GameMain* main = game();
    return main ? main->getLogicManager() : nullptr;
  }
  static bool waitingFor(int command) {
    LogicManager* l = logic();
    if (!l || !l->getRequestJournal()) return false;
    for (const PendingRequest& r : l->getRequestJournal()->entries()) {
      if (r.command == command) return true;
    }
    return false;
  }
  // A change or a purchase the game still waits to hear the server's answer to.
  static bool waitingForServer() {
    LogicManager* l = logic();
    if (!l) return true;
    return (l->getRequestJournal() && !l->getRequestJournal()->entries().empty()) ||
           (l->getPurchaseJournal() && !l->getPurchaseJournal()->entries().empty());
  }
  static std::string offerAct(int face, int row) {
    DataManager* data = game() ? game()->getDataManager() : nullptr;
    if (!data) return "buy unknown";
    if (face == ShopFace::kDiamonds) {
      const auto& offers = data->GetIapItemInfos();
      const int diamonds = row >= 0 && static_cast<size_t>(row) < offers.size() && offers[row]
                               ? offers[row]->diamonds
                               : 0;
      return "buy diamonds quantity " + std::to_string(diamonds) + " price 0";
    }
    const char* kind = face == ShopFace::kGold    ? "gold"
                       : face == ShopFace::kLives ? "hearts"
                                                  : "slots";
    const std::vector<DiamondBuyGoodsData*>* list = data->GetShopListByType(face - ShopFace::kGold);
    const DiamondBuyGoodsData* offer =
        list && row >= 0 && static_cast<size_t>(row) < list->size() ? (*list)[row] : nullptr;
    return std::string("buy ") + kind + " quantity " + std::to_string(offer ? offer->quantity : 0) +
           " price " + std::to_string(offer ? offer->diamondPrice : 0);
  }
  static std::string startAct() {
    int gold = 0, diamonds = 0;
    if (DataManager* data = game() ? game()->getDataManager() : nullptr)
      data->setAllSelectedGoodsCost(gold, diamonds);
    return "start gold " + std::to_string(gold) + " diamonds " + std::to_string(diamonds);
  }
  // The shop's confirmation is the dialog on top (found by its title). The network dialog is
  // the frame's to answer; another message (a purchase reported again after a login) is read
  // and closed; an exchange the game said failed is asked for again (a store payment is never
  // made twice: the game reports it again).
  bool confirmationShown(int face) {
    if (host_->purchaseOpen()) return false;
    if (host_->dialogOpen()) {
      if (netFaultOnTop()) return false;
      const std::string title = host_->dialogTitle();
      if (title == GC_GetLanguageWord(face == ShopFace::kDiamonds ? "购买通知框标题" : "兑换结果"))
        return true;
      engine::diagnostic("autoplay: message \"" + title + "\", closed");
      host_->answerDialog(0);
      return false;
    }
    const int command = face == ShopFace::kGold ? 2006 : face == ShopFace::kLives ? 2008 : 2014;
    if (face != ShopFace::kDiamonds && mayPressAgain(command) && idleShop(face) &&
        tap(middleOf(buyButton(idleShop(face), buyRow_)))) {
      pressedAgain();
      engine::diagnostic("autoplay: again " + offerAct(face, buyRow_));
    }
    return false;
  }
  // The network dialog is the one the player sees (other messages may lie over it).
  bool netFaultOnTop() const {
    return !host_->appAnswers() && host_->dialogOpen() &&
           ZVDialogManager::shareDialogMgr()->GetDialog(kDialogNetFault) &&
           host_->dialogTitle() == GC_GetLanguageWord("故障题头");
  }
  // The network dialog, once it has shown for a moment: the player presses its Retry.
  bool answerNetFault() {
    if (!netFaultOnTop()) {
      netFaultSince_ = -1;
      return false;
    }
    if (netFaultSince_ < 0) netFaultSince_ = elapsed_;
    if (elapsed_ - netFaultSince_ < kSettle) return false;
    netFaultSince_ = -1;
    ++setbacks_;
    engine::diagnostic("autoplay: network dialog, retry");
    return host_->answerDialog(0);
  }
  // A message no step waits for (a purchase reported again after a restart says it was
  // bought), once it has shown for a while: read, then closed.
  bool closeStrayMessage() {
    static const std::set<std::string> kAnswering = {"test store",          "confirmation",
                                                     "answer-confirmation", "lives for both rounds",
                                                     "apps-reward",         "answer-apps-reward"};
    const bool shown = !host_->appAnswers() && next_ < steps_.size() &&
                       !kAnswering.count(steps_[next_].name) && host_->dialogOpen() &&
                       !host_->purchaseOpen() && !netFaultOnTop();
    if (!shown) {
      strayMessageSince_ = -1;
      return false;
    }
    if (strayMessageSince_ < 0) strayMessageSince_ = elapsed_;
    if (elapsed_ - strayMessageSince_ < 4 * kSettle) return false;
    strayMessageSince_ = -1;
    noteReward(host_->dialogTitle());
    engine::diagnostic("autoplay: message \"" + host_->dialogTitle() + "\", closed");
    return host_->answerDialog(0);
  }
  // The download's reward, as the game tells the player it was paid.
  static void noteReward(const std::string& title) {
    if (title == GC_GetLanguageWord("首次下载奖励标题"))
      engine::diagnostic("autoplay: download reward shown");
  }
  // A message the game shows (a refusal): read, then closed.
  void answerMessage() {
    if (host_->appAnswers() || !host_->dialogOpen() || netFaultOnTop()) return;
    ++setbacks_;
    engine::diagnostic("autoplay: message \"" + host_->dialogTitle() + "\", closed");
    host_->answerDialog(0);
  }

  // --- the round ---------------------------------------------------------------------------
  void roundTick(LogicGamePlaying& round) {
    const RoundRules& rules = round.session().rules();
    if (!heartsShown_) {
      heartsShown_ = true;
      ++roundsStarted_;
      engine::diagnostic("hearts after paying: " + std::to_string(savedHearts()));
    }
    if (!shotPlaying_ && rules.subStatus() == kSubStatusPlaying &&
        rules.numbers().remainingTime <= 30) {
      shotPlaying_ = true;
      screenshot("round-" + std::to_string(roundsEnded_ + 1));
    }
    if (auto point = tapper_->nextTap(rules)) round.tapBoard(*point);
  }
  void roundEnded(LogicGamePlaying& round) {
    ++roundsEnded_;
    shotPlaying_ = false;
    heartsShown_ = false;
    tapper_.emplace(seed_ + 1 + roundsEnded_, kRoundTicks / kRoundTaps);
    engine::diagnostic("final score: " + std::to_string(round.session().rules().numbers().score));
  }

  // --- the clock -----------------------------------------------------------------------------
  void startStep() {
    stepStarted_ = elapsed_;
    stepStartedWall_ = std::chrono::steady_clock::now();
  }

  void frame(float dt) {
    elapsed_ += dt;
    if (!pendingInput_.empty()) {
      host_->touch(pendingInput_.front().phase, pixels(pendingInput_.front().point));
      pendingInput_.erase(pendingInput_.begin());
      startStep();
      return;
    }
    if (next_ >= steps_.size()) {
      host_->quit();
      return;
    }
    if (answerNetFault() || closeStrayMessage()) {
      startStep();  // progress: the step's time starts again
      return;
    }
    if (elapsed_ - stepStarted_ < kSettle) return;
    if (elapsed_ - stepStarted_ >
            kStepLimit + (steps_[next_].name == std::string("round") ? 120 : 0) &&
        std::chrono::steady_clock::now() - stepStartedWall_ > kStepWallLimit) {
      GameStatus* s = status();
      engine::diagnostic(
          std::string("autoplay: step \"") + steps_[next_].name +
          "\" did not come about; stopping (overlay " +
          std::to_string(ZVLoadingMgr::shareLdMgr()->GetLoadingType()) + ", dialog \"" +
          (host_->dialogOpen() ? host_->dialogTitle() : std::string()) + "\", status " +
          (s ? std::to_string(s->mainStatus) + "/" + std::to_string(s->subStatus) + "/" +
                   std::to_string(s->detailStatus)
             : std::string("none")) +
          ", nickname pop-up " + (menu() && menu()->getNicknameLayer() ? "shown" : "none") + ")");
      stoppedAt_ = steps_[next_].name;
      next_ = steps_.size();
      return;
    }
    if (steps_[next_].act()) {
      ++next_;
      startStep();
    }
  }

  using TouchPhase = SdlEventRouter::TouchPhase;
  struct PendingInput {
    TouchPhase phase;
    engine::Vec2 point;  // design points
  };

  std::unique_ptr<AutoplayHost> host_;
  std::string nickname_;
  int frameWidth_;
  int frameHeight_;
  uint32_t seed_;
  RoundHooks hooks_;
  std::optional<RandomTapper> tapper_{std::in_place, seed_ + 1, kRoundTicks / kRoundTaps};
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::vector<PendingInput> pendingInput_;
  double elapsed_ = 0;
  double stepStarted_ = 0;
  std::chrono::steady_clock::time_point stepStartedWall_ = std::chrono::steady_clock::now();
  int roundsEnded_ = 0;
  int roundsStarted_ = 0;
  // Network dialogs and refusals answered so far, and how many there were at the last press of
  // a button that asks the server for a change: a press is repeated only after a new one.
  int setbacks_ = 0;
  int setbacksAtPress_ = 0;
  bool pressed_ = false;
  double lastPress_ = 0;
  int buyRow_ = 0;
  double netFaultSince_ = -1;
  double strayMessageSince_ = -1;
  bool finalLogin_ = false;
  double lastLogin_ = 0;
  std::string stoppedAt_;       // the step that timed out, when one did
  bool nothingBought_ = false;  // the shop step found no offer to buy: no confirmation comes
  bool shotPlaying_ = false;
  bool fieldTapped_ = false;
  bool heartsShown_ = false;
  bool photo_ = false;
  double rewardAsked_ = 0;
  // The host's counts when the player started what should open a dialog or a purchase.
  int dialogsBefore_ = 0;
  int purchasesBefore_ = 0;
};

}  // namespace

namespace {
engine::RefPtr<AutoPlayer> g_player;
}  // namespace

void startAutoplay(std::unique_ptr<AutoplayHost> host, const AutoplaySettings& settings) {
  stopAutoplay();
  g_player = engine::makeRef<AutoPlayer>(std::move(host), settings);
  g_player->start();
}

std::string unfinishedAutoplayStep() {
  return g_player ? g_player->unfinishedStep() : std::string();
}

void stopAutoplay() {
  if (!g_player) return;
  g_player->stop();
  g_player = nullptr;
}
