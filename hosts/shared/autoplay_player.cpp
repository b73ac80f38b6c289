#include "autoplay_player.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_main.h"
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
#include "screens/game_end.h"
#include "screens/logic_main_menu.h"
#include "screens/more_games.h"
#include "screens/pop_buy.h"
#include "screens/pop_msg_info.h"
#include "screens/select_goods.h"
#include "screens/shop_face.h"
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
           LogicMainMenu* m = idleMenu();
           if (!m) return false;
           if (!m->getNicknameLayer()) return true;  // known already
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
           screenshot("registration-typed");
           tap(middleOf(m->getNicknameLayer()->GetNodeAbsShowRect(kTagNicknameConfirm)));
           return true;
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
                        printTotals();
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
                        return tap(middleOf(first->GetChildNodeByTag(kTagAppDownload)));
                      }});
    steps_.push_back({"apps-reward", [this] {
                        if (host_->dialogOpen() ||
                            (host_->appAnswers() && host_->dialogsShown() > dialogsBefore_)) {
                          screenshot("apps-reward");  // answered in the next step's frame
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
                        return tap(middleOf(menu()->getItemPage()->getStartBtnAbsRect()));
                      }});
    steps_.push_back({"round", [this, round] {
                        GameStatus* s = status();
                        if (!s || s->mainStatus != MainStatusMainMenu || roundsEnded_ < round)
                          return false;
                        return true;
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
                        return tap(middleOf(buyButton(shop, buyRow)));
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
    steps_.push_back({"confirmation", [this, name] {
                        if (nothingBought_) {
                          nothingBought_ = false;
                          return true;
                        }
                        // The app has answered the confirmation by the time the player looks:
                        // that it was shown is enough.
                        const bool shown = host_->appAnswers()
                                               ? host_->dialogsShown() > dialogsBefore_
                                               : host_->dialogOpen() && !host_->purchaseOpen();
                        if (!shown) return false;
                        // Taken with the frame being drawn; the answer waits for a later one,
                        // so the picture shows the dialog.
                        screenshot("shop-" + name + "-bought");
                        return true;
                      }});
    steps_.push_back({"answer-confirmation", [this] {
                        if (!host_->dialogOpen()) return true;  // bought nothing, or answered
                        return host_->answerDialog(0);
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
                          tap(middleOf(buyButton(idleShop(ShopFace::kLives), row)));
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
    if (!m || !m->getGameEnd() || !m->getGameEnd()->countUp().finished()) return false;
    screenshot("results-" + std::to_string(round));
    return tap(middleOf(shownNode(m->getGameEnd()->getContentLayer(), buttonTag)));
  }

  // The heart count as the save file holds it (its first field, little-endian); -1 unread.
  static int savedHearts() {
    std::ifstream file(DataLocalUser::saveFilePath(), std::ios::binary);
    unsigned char bytes[4];
    if (!file.read(reinterpret_cast<char*>(bytes), 4)) return -1;
    return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                uint32_t(bytes[3]) << 24);
  }

  void printTotals() const {
    const DataLocalUser* user = DataLocalUser::sharedUserData();
    engine::diagnostic("totals: gold " + std::to_string(user->getGoldCnt()) + ", diamonds " +
                       std::to_string(user->getDiamondCnt()) + ", level " +
                       std::to_string(user->getLevel()) + ", experience " +
                       std::to_string(user->getExp()) + ", hearts " +
                       std::to_string(user->getRedHeartCnt()));
  }

  // --- the round ---------------------------------------------------------------------------
  void roundTick(LogicGamePlaying& round) {
    const RoundRules& rules = round.session().rules();
    if (!heartsShown_) {
      heartsShown_ = true;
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
    if (elapsed_ - stepStarted_ < kSettle) return;
    if (elapsed_ - stepStarted_ >
            kStepLimit + (steps_[next_].name == std::string("round") ? 120 : 0) &&
        std::chrono::steady_clock::now() - stepStartedWall_ > kStepWallLimit) {
      engine::diagnostic(std::string("autoplay: step \"") + steps_[next_].name +
                         "\" did not come about; stopping");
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
