/*
 * Runs the logic manager over recording screen logics and checks how it swaps screens, passes on
 * touches, dialog answers and results, and keeps hearts, diamonds and waiting requests. The
 * fixture's factory hands the manager these logics, which write what reaches them into one shared
 * log that tests read and empty between steps. A screen change is requested by writing the shared
 * status and takes effect in a later tick, so many tests tick once first to get a menu. The
 * overlay, the dialogs and the local user are shared instances that tests set up and read
 * directly.
 */
#include "logic/logic_manager.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/local_user.h"
#include "data/mutable_data.h"
#include "data/user_info.h"
#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "logic/display_manager.h"
#include "logic/loading_mgr.h"
#include "logic/logic_base.h"
#include "logic/main_menu_receiver.h"
#include "logic/scratch_dir.h"
#include "logic/screen_logic_factory.h"
#include "logic/share_controller.h"
#include "net/json_read.h"
#include "net/net_requests.h"
#include "platform/testing/test_host_services.h"
#include "ui/dialog/dialog_manager.h"

namespace {

// What the screen logics saw, shared by all of them in a test.
struct ScreenLog {
  // Calls in the order they came, each starting with "menu" or "round" for the screen that got it.
  std::vector<std::string> events;
  // Indexed by main status: 1 counts menus and 2 counts rounds. Slot 0 stays zero, as the factory
  // makes no logic for it.
  int created[3] = {0, 0, 0};
  // Raised in the constructor and lowered in the destructor, so a value above 1 after a switch
  // would mean that the old screen is still held somewhere.
  int alive = 0;
};

// Plays either screen, depending on the main status it is built with. It notes the calls it gets
// and can change the shared status from inside its update, as a screen does when it wants another
// one.
class RecordingLogic : public LogicBase, public MainMenuReceiver {
 public:
  RecordingLogic(int mainStatus, ScreenLog& log) : mainStatus_(mainStatus), log_(log) {
    ++log_.created[mainStatus];
    ++log_.alive;
  }
  ~RecordingLogic() override { --log_.alive; }

  bool init(DisplayManager* display, GameStatus* status, DataManager* data) override {
    if (!LogicBase::init(display, status, data)) return false;
    // Notes the sub status as it stands at init, which proves that what the previous screen wrote
    // was already there when this one was made.
    note("init sub " + std::to_string(status->subStatus));
    return true;
  }
  void updateStatus(float dt) override {
    note("update");
    // Runs after the note and on the shared status itself, so what the hook writes is what the
    // manager sees at its next tick.
    if (onUpdate) onUpdate(*gameStatus_);
  }
  void LogicTouchBegan(engine::Vec2 p, int n) override { note("began " + point(p)); }
  void LogicTouchMoved(engine::Vec2 p, engine::Vec2) override { note("moved " + point(p)); }
  void LogicTouchEnded(engine::Vec2 p, engine::Vec2) override { note("ended " + point(p)); }
  void ZVDialogClickButtonCallback(int dialog, int button) override {
    note("dialog " + std::to_string(dialog) + " " + std::to_string(button));
  }
  void ReceiveLoginResult(int result, UserInfo*) override {
    note("login " + std::to_string(result));
  }
  void LoadingTimedOut(int loadingType) override {
    note("timed out " + std::to_string(loadingType));
  }
  void SendLoginByUserUDID() override { note("logs in"); }

  // Runs again in each update until it is replaced. It belongs to one logic object, so a screen
  // created later starts without a hook.
  std::function<void(GameStatus&)> onUpdate;

 private:
  static std::string point(engine::Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  void note(const std::string& what) {
    log_.events.push_back((mainStatus_ == 1 ? "menu " : "round ") + what);
  }
  int mainStatus_;
  ScreenLog& log_;
};

class LogicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({320, 480});
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    host_.setFrameSize(320, 480);
    // The save file lands in a scratch directory, so a test that purges the user reads back what
    // it saved itself.
    host_.setWritableDirectory(dir_.path());
    // The manager gets the owning reference; menu_ and round_ are plain pointers to the newest
    // logic of their kind. They are not cleared when the manager drops a screen, so use them only
    // while that screen is current.
    installScreenLogicFactory([this](int mainStatus) -> engine::RefPtr<LogicBase> {
      if (mainStatus != 1 && mainStatus != 2) return nullptr;
      auto logic = engine::makeRef<RecordingLogic>(mainStatus, log_);
      if (mainStatus == 1) menu_ = logic.get();
      if (mainStatus == 2) round_ = logic.get();
      return logic;
    });
    display_ = engine::makeRef<DisplayManager>();
    display_->init(&status_);
    manager_ = engine::makeRef<LogicManager>();
    ASSERT_TRUE(manager_->init(display_.get(), &status_, nullptr));
    ZVShareController::shareContoller()->init(nullptr, manager_.get(), nullptr);
  }
  void TearDown() override {
    // The logics count themselves out in log_ when destroyed, so the manager goes while the log
    // still exists. The user is purged so that the next test loads its own, and the factory is
    // emptied because its lambda captures this fixture.
    manager_.reset();
    ZVShareController::ReleaseShareController();
    DataLocalUser::purgeSharedUserData();
    installScreenLogicFactory({});
  }

  void tick(float dt = 0.025f) { manager_->MainLogicLoop(dt); }
  ZVLoadingMgr* loading() { return ZVLoadingMgr::shareLdMgr(); }
  // Returns the log and empties it in one step, so the next check sees only what happened since.
  std::vector<std::string> takeEvents() { return std::exchange(log_.events, {}); }

  ScratchDir dir_;
  platform::TestHostServices host_;
  GameStatus status_;
  ScreenLog log_;
  RecordingLogic* menu_ = nullptr;
  RecordingLogic* round_ = nullptr;
  engine::RefPtr<DisplayManager> display_;
  engine::RefPtr<LogicManager> manager_;
};

TEST_F(LogicManagerTest, StartsInTheMenuAndCreatesItOnTheFirstTick) {
  EXPECT_EQ(status_.mainStatus, MainStatusMainMenu);
  EXPECT_EQ(status_.subStatus, kSubStatusMenuContestPage);
  // Init has set the status, but no screen exists until the first tick builds one, which also
  // updates it in that same tick.
  EXPECT_EQ(log_.created[1], 0);
  tick();
  EXPECT_EQ(log_.created[1], 1);
  EXPECT_EQ(manager_->getMainMenuLogic(), menu_);
  EXPECT_EQ(menu_->getParent(), manager_.get());
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"menu init sub -9", "menu update"}));
}

TEST_F(LogicManagerTest, OnlyTheMainStatusSeenAtTheNextTickCounts) {
  tick();
  // Asks for a round and takes it back within one update. The manager compares the status at its
  // next tick, finds the menu again and keeps the same logic object.
  menu_->onUpdate = [](GameStatus& status) {
    status.mainStatus = MainStatusGamePlaying;
    status.mainStatus = MainStatusMainMenu;
  };
  tick();
  tick();
  EXPECT_EQ(log_.created[2], 0);
  EXPECT_EQ(log_.created[1], 1);
  EXPECT_EQ(manager_->getGamePlayingLogic(), nullptr);
}

TEST_F(LogicManagerTest, ARoundStartsOnTheNextTickWithTheStatusTheMenuWrote) {
  tick();
  menu_->onUpdate = [](GameStatus& status) {
    status.mainStatus = MainStatusGamePlaying;
    status.subStatus = kSubStatusRoundRequested;
  };
  // The hook runs inside this tick, after the manager has looked at the status, so the round has
  // to wait for the next one.
  tick();
  EXPECT_EQ(manager_->getGamePlayingLogic(), nullptr);  // the menu's last update came first
  takeEvents();
  tick();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"round init sub -6", "round update"}));
  EXPECT_EQ(manager_->getMainMenuLogic(), nullptr);
  EXPECT_EQ(log_.alive, 1);  // the menu logic is gone
  // By the end of the switching tick the previous status has caught up with the shared one.
  EXPECT_EQ(manager_->getPreviousStatus(), status_);

  round_->onUpdate = [](GameStatus& status) {
    status.mainStatus = MainStatusMainMenu;
    status.subStatus = kSubStatusMenuItemPage;
    status.detailStatus = kDetailStatusRoundResults;
  };
  // The way back takes two ticks too: this one lets the round write the status, the second builds
  // a new menu that starts on the item page, -8.
  tick();
  takeEvents();
  tick();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"menu init sub -8", "menu update"}));
  EXPECT_EQ(manager_->getGamePlayingLogic(), nullptr);
  EXPECT_EQ(log_.alive, 1);
}

TEST_F(LogicManagerTest, TouchesGoToTheCurrentScreenUnlessTheOverlayShows) {
  tick();
  takeEvents();
  manager_->LogicMgrTouchBegan({10, 20}, 1);
  manager_->LogicMgrTouchMoved({11, 21}, {10, 20});
  manager_->LogicMgrTouchEnded({12, 22}, {11, 21});
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"menu began 10,20", "menu moved 11,21", "menu ended 12,22"}));

  // With the overlay up, the same three touches stop at the manager and the menu logs nothing.
  loading()->ShowLoadingType(1);
  manager_->LogicMgrTouchBegan({10, 20}, 1);
  manager_->LogicMgrTouchMoved({11, 21}, {10, 20});
  manager_->LogicMgrTouchEnded({12, 22}, {11, 21});
  EXPECT_TRUE(takeEvents().empty());

  status_.mainStatus = MainStatusNone;  // no screen: dropped as well
  // Takes the overlay away, so the missing screen is the only reason left for the touch to be
  // dropped.
  loading()->ForceStopLoading();
  manager_->LogicMgrTouchBegan({10, 20}, 1);
  EXPECT_TRUE(takeEvents().empty());
}

// A request sent while the given main status holds, and the overlay type it should bring up; 0
// means that no overlay shows.
struct SendCase {
  int messageId;
  int mainStatus;
  int loadingType;
};

TEST_F(LogicManagerTest, RequestsInTheMenuShowTheirLoadingType) {
  for (const SendCase c :
       {SendCase{1001, 1, 1}, SendCase{1003, 1, 4}, SendCase{2004, 1, 6}, SendCase{2006, 1, 3},
        SendCase{2008, 1, 3}, SendCase{2014, 1, 3}, SendCase{2009, 1, 5}, SendCase{2016, 1, 0},
        SendCase{2011, 1, 0}, SendCase{1001, 2, 0}, SendCase{2009, 2, 0}}) {
    // The main status decides along with the message: 1001 shows type 1 in the menu but nothing in
    // a round. The test does not tick, so no screen is built here.
    status_.mainStatus = c.mainStatus;
    manager_->NoticeMainLogicSendMessage(c.messageId, nullptr);
    EXPECT_EQ(loading()->GetLoadingType(), c.loadingType)
        << "message " << c.messageId << " in main status " << c.mainStatus;
    // Without this the next case would keep the old type: 1003 would still read 1 instead of 4.
    loading()->ForceStopLoading();
  }
}

// An overlay type on show, a reply that arrives, and whether that reply ends it.
struct ReplyCase {
  int shown;
  int messageId;
  bool stops;
};

// Reply 2013 ends both type 1 and type 4, whereas 1001, the request that brings type 1 up, does
// not end it when it comes as a reply.
TEST_F(LogicManagerTest, RepliesStopOnlyTheTypeTheyAnswer) {
  for (const ReplyCase c :
       {ReplyCase{6, 2004, true}, ReplyCase{3, 2006, true}, ReplyCase{3, 2008, true},
        ReplyCase{3, 2014, true}, ReplyCase{5, 2009, true}, ReplyCase{1, 2013, true},
        ReplyCase{4, 2013, true}, ReplyCase{6, 2006, false}, ReplyCase{1, 1001, false},
        ReplyCase{5, 2004, false}}) {
    loading()->ShowLoadingType(c.shown);
    manager_->NoticeMainLogicReceiveMessage(c.messageId, nullptr);
    // Just over the 0.05 s grace, so a stop without delay is complete after one tick, while an
    // overlay that was not stopped is still far from its time-out.
    tick(0.06f);
    EXPECT_EQ(loading()->GetLoadingType(), c.stops ? 0 : c.shown)
        << "reply " << c.messageId << " to type " << c.shown;
    loading()->ForceStopLoading();
  }
}

TEST_F(LogicManagerTest, LoginKeepsTheLocalHeartsUnlessTheServerGrantsExtraOnes) {
  tick();
  takeEvents();
  DataLocalUser* user = DataLocalUser::sharedUserData();
  // The server's number counts hearts on top of the five: 0 leaves the local 2 alone, while 3
  // gives 5 + 3 = 8.
  for (const auto& [serverHearts, expected] : {std::pair{0, 2}, std::pair{3, 8}}) {
    user->setRedHeartCnt(2);
    UserInfo info;
    info.hearts = serverHearts;
    info.nickname = "player";
    loading()->ShowLoadingType(1);
    manager_->ReceiveLoginResult(0, &info);
    EXPECT_EQ(user->getRedHeartCnt(), expected) << "server hearts " << serverHearts;
    EXPECT_EQ(user->getUserNick(), "player");
    // No tick has run since the login result, so the overlay ended at once and not after a grace.
    EXPECT_EQ(loading()->GetLoadingType(), 0);
  }
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"menu login 0", "menu login 0"}));

  manager_->ReceiveLoginResult(7, nullptr);  // a failed login only ends the overlay
  // Still the 8 from the loop's second case: a failed login comes with no user info and changes no
  // count.
  EXPECT_EQ(user->getRedHeartCnt(), 8);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"menu login 7"}));
}

// The count a login saves is the one the player holds: a game killed right after it starts
// again with it (the server's "life_num" counts extra hearts only).
TEST_F(LogicManagerTest, AGameKilledRightAfterLoginStartsAgainWithItsHearts) {
  tick();
  DataLocalUser::sharedUserData()->setRedHeartCnt(4);
  UserInfo info;
  info.hearts = 0;
  info.nickname = "player";
  manager_->ReceiveLoginResult(0, &info);
  // The purge drops the user held in memory, so the 4 below can only come from the file the login
  // wrote.
  DataLocalUser::purgeSharedUserData();  // killed: the next start reads the save file
  EXPECT_EQ(DataLocalUser::sharedUserData()->getRedHeartCnt(), 4);
}

// The server's count of hearts replaces the one shown, with its countdown (a whole period when
// nothing refills), and is what a killed game starts with again.
TEST_F(LogicManagerTest, TheServersHeartsAreShownAndSaved) {
  tick();
  // Two hearts with 140 s left keep 140, and even 1 s is kept as it is. Zero seconds means that
  // nothing refills, so the countdown shows the full 480.
  for (const auto& [hearts, seconds, countdown] :
       {std::tuple{2, 140, 140.0f}, std::tuple{0, 480, 480.0f}, std::tuple{0, 1, 1.0f},
        std::tuple{7, 0, 480.0f}, std::tuple{5, 0, 480.0f}}) {
    DataLocalUser* user = DataLocalUser::sharedUserData();
    user->setRedHeartCnt(4);
    // 17 matches none of the expected countdowns, so a value left over from before would be
    // noticed.
    user->setRedHeartCountdown(17);
    manager_->ReceiveServerHearts(hearts, seconds);
    EXPECT_EQ(user->getRedHeartCnt(), hearts);
    EXPECT_FLOAT_EQ(user->getRedHeartCountdown(), countdown) << hearts << " hearts";
    DataLocalUser::purgeSharedUserData();  // killed: the next start reads the save file
    EXPECT_EQ(DataLocalUser::sharedUserData()->getRedHeartCnt(), hearts);
    EXPECT_FLOAT_EQ(DataLocalUser::sharedUserData()->getRedHeartCountdown(), countdown);
  }
}

// Each loading type's own time (30 s, 400 s for purchases), then the overlay goes, the
// network dialog offers its retry and the menu is told.
TEST_F(LogicManagerTest, EveryOverlayEndsInTheNetworkDialogWhenItsTimeRunsOut) {
  // Creates the menu, which has to exist to be told of the time-outs.
  tick();
  for (const auto& [type, seconds] : {std::pair{1, 30}, std::pair{2, 400}, std::pair{3, 400},
                                      std::pair{4, 30}, std::pair{5, 30}, std::pair{6, 30}}) {
    takeEvents();
    loading()->ShowLoadingType(type);
    // Stops half a second short, at 29.5 s or 399.5 s; the one-second tick further down then
    // crosses the limit.
    tick(static_cast<float>(seconds) - 0.5f);
    EXPECT_EQ(loading()->GetLoadingType(), type);
    EXPECT_EQ(ZVDialogManager::shareDialogMgr()->GetDialog(9), nullptr) << type;
    tick(1.0f);
    EXPECT_EQ(loading()->GetLoadingType(), 0) << type;
    EXPECT_NE(ZVDialogManager::shareDialogMgr()->GetDialog(9), nullptr) << type;
    const std::vector<std::string> events = takeEvents();
    // Searches instead of comparing the whole list, because the ticks also log the menu's updates.
    EXPECT_NE(std::find(events.begin(), events.end(), "menu timed out " + std::to_string(type)),
              events.end())
        << type;
    // Closed so that the next type's check for no dialog 9 starts from a clean state.
    ZVDialogManager::shareDialogMgr()->CloseDialog(9);
  }
}

// The identity of a change as it left, read back from the journal.
std::string identityOf(const RequestJournal& journal, int command) {
  // Null means that no change of this command is waiting. It becomes an empty string, which tests
  // compare against to see that an entry has left the journal.
  const PendingRequest* waiting = journal.oldest(command);
  return waiting ? waiting->id : std::string();
}

// Announces a request with its body, the step at which the manager enters a change in its journal;
// no network is involved.
void send(LogicManager& manager, int command, const std::string& text) {
  ZVMutableData body;
  body.AppenString(text);
  manager.NoticeMainLogicSendMessage(command, &body);
}

Json::Value reply(const std::string& text) {
  Json::Value v;
  net_json::parse(text, v);
  return v;
}

TEST_F(LogicManagerTest, AChangeGetsOneIdentityAndAPressAgainIsTheSameChange) {
  tick();
  RequestJournal& journal = *manager_->getRequestJournal();
  send(*manager_, 2004, NetRequests::BuyItems(7, 100, 0));
  const std::string id = identityOf(journal, 2004);
  ASSERT_FALSE(id.empty());
  loading()->ForceStopLoading();
  // The first purchase has had no reply, so this press counts as the same change although its body
  // differs, and the journal keeps one entry.
  send(*manager_, 2004, NetRequests::BuyItems(7, 300, 0));  // the reply timed out; Start again
  EXPECT_EQ(journal.entries().size(), 1u) << "no second purchase of items";
  send(*manager_, 2009, NetRequests::ReportScore(7, 100));
  send(*manager_, 2009, NetRequests::ReportScore(7, 100));
  // One purchase plus two reports make three: equal score reports are not merged the way the
  // repeated purchase was.
  EXPECT_EQ(journal.entries().size(), 3u) << "each report is its own round";

  // A second journal on the same path knows only what is in the file, so finding three entries
  // shows that they were written when sent.
  RequestJournal reread(journal.path());
  reread.load();
  ASSERT_EQ(reread.entries().size(), 3u) << "on disk before the request left";
  EXPECT_EQ(reread.entries()[0].body, journal.entries()[0].body);

  EXPECT_FALSE(manager_->ReceiveChangeReply(2004, id, 0,
                                            reply(R"({"res_code":0,"request_id":")" + id + "\"}")))
      << "a reply to this run's change goes on to the screen";
  // Result 0 settles the change, so its entry is gone from the journal.
  EXPECT_EQ(identityOf(journal, 2004), "");
  const std::string report = identityOf(journal, 2009);
  // Result 11 leaves the report in place. Two reports wait, and the oldest must still be the one
  // this reply was for.
  manager_->ReceiveChangeReply(2009, report, 11, reply(R"({"res_code":11})"));
  EXPECT_EQ(identityOf(journal, 2009), report)
      << "a report the server could not keep waits for the next login";
}

// Hearts bought at 2 give 3 once the server confirms; the server kept no extra heart, so the
// next login still gives 3.
TEST_F(LogicManagerTest, HeartsBoughtAtTwoGiveThreeAndTheNextLoginStillGivesThree) {
  tick();
  DataLocalUser* user = DataLocalUser::sharedUserData();
  user->setRedHeartCnt(2);
  send(*manager_, 2008, NetRequests::HeartOffer(7, 202, 2));
  const std::string id = identityOf(*manager_->getRequestJournal(), 2008);
  // life_num counts extra hearts and is 0 here, while hearts is the count to show, 3. The login
  // below also brings 0 extra hearts and so leaves that 3 alone.
  manager_->ReceiveChangeReply(
      2008, id, 0,
      reply(R"({"res_code":0,"diamond":3,"life_num":0,"hearts":3,"request_id":")" + id + "\"}"));
  EXPECT_EQ(user->getRedHeartCnt(), 3);
  UserInfo info;
  info.hearts = 0;
  info.nickname = "player";
  manager_->ReceiveLoginResult(0, &info);
  EXPECT_EQ(user->getRedHeartCnt(), 3);
}

// An extra heart spent is reported before the lower count is saved; a login while that
// report waits keeps the saved count instead of the server's older extra count.
TEST_F(LogicManagerTest, ALoginWhileAHeartsReportWaitsKeepsTheSavedCount) {
  tick();
  DataLocalUser* user = DataLocalUser::sharedUserData();
  // The same account number as in the login below, so both concern one player.
  user->getUserInfo()->accountId = 7;
  user->setRedHeartCnt(7);
  manager_->SpendOneHeart();
  EXPECT_EQ(user->getRedHeartCnt(), 6);
  // The report of the spent heart is in the journal and has had no reply, which is the state the
  // login has to respect.
  ASSERT_NE(manager_->getRequestJournal()->oldest(2018), nullptr);
  UserInfo info;
  info.accountId = 7;
  // Taken at its word this would give 5 + 2 = 7 and hand the spent heart back; the waiting report
  // makes the saved 6 win.
  info.hearts = 2;  // the server has not heard yet
  info.nickname = "player";
  manager_->ReceiveLoginResult(0, &info);
  EXPECT_EQ(user->getRedHeartCnt(), 6);
}

TEST_F(LogicManagerTest, ANetworkFaultEndsTheOverlayAndOffersARetry) {
  loading()->ShowLoadingType(6);
  manager_->ShowNetErrorMessage();
  // The overlay is gone without a tick, so a network fault does not wait for the grace.
  EXPECT_EQ(loading()->GetLoadingType(), 0);
  ASSERT_EQ(host_.callsTo("showDialog").size(), 1u);
  EXPECT_NE(ZVDialogManager::shareDialogMgr()->GetDialog(9), nullptr);
}

TEST_F(LogicManagerTest, DialogAnswersOtherThanQuitReachTheMenu) {
  tick();
  takeEvents();
  // Neither quits nor reaches the menu: the list below holds only the answers to dialogs 3 and 9.
  manager_->ZVDialogClickButton(1, 0);  // "cancel" of the quit dialog
  manager_->ZVDialogClickButton(3, 1);
  manager_->ZVDialogClickButton(9, 0);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"menu dialog 3 1", "menu dialog 9 0"}));
  EXPECT_TRUE(host_.callsTo("exitGame").empty());

  // No tick follows, so the menu object still exists; it is the status that keeps the answer from
  // it.
  status_.mainStatus = MainStatusGamePlaying;  // not in the menu: nobody hears
  manager_->ZVDialogClickButton(3, 1);
  EXPECT_TRUE(takeEvents().empty());
}

TEST_F(LogicManagerTest, PurchaseOutcomesEndTheOverlay) {
  loading()->ShowLoadingType(2);
  // A cancelled purchase ends the overlay with no delay beyond the grace, so 0.06 s is enough.
  manager_->SimpleIAPBuyCancel();
  tick(0.06f);
  EXPECT_EQ(loading()->GetLoadingType(), 0);

  loading()->ShowLoadingType(2);
  manager_->SimpleIAPBuyFailed(0);
  // A failed purchase keeps the overlay up longer: it still shows after 0.3 s and is gone by 0.5
  // s.
  tick(0.3f);
  EXPECT_EQ(loading()->GetLoadingType(), 2);
  tick(0.2f);
  EXPECT_EQ(loading()->GetLoadingType(), 0);

  // A failed report's reply carries no diamond count (0): the player's diamonds stay.
  DataLocalUser::sharedUserData()->setDiamondCnt(40);
  loading()->ShowLoadingType(3);
  manager_->ReceiveBuyDiamondResult(1, 0);
  EXPECT_EQ(DataLocalUser::sharedUserData()->getDiamondCnt(), 40);
  // With result 0 the number is the new total: 250 replaces the 40 and is not added to it.
  manager_->ReceiveBuyDiamondResult(0, 250);
  EXPECT_EQ(DataLocalUser::sharedUserData()->getDiamondCnt(), 250);
}

}  // namespace
