#pragma once
// The round results, opened by the main menu over the item page when a round has ended
// (detail status 19). It reports the round's score to the server (2009), waits for the
// verdict with its buttons hidden, then counts the score, then gold and experience side by
// side (moving them into the player's record as it goes, so the top bar counts along), then a
// level-up diamond reward, and shows its two ways out: the contest page or the item page.
// Decorated by a rotating ray, the level-bonus badge, the mascot, repeating star bursts and
// a new-record badge. Built from "YouXiJieShu.zvui". Main thread only.

#include <memory>

#include "logic/game_status.h"
#include "net/report_score_result.h"
#include "screens/pop_up_frame.h"
#include "screens/rules/results_count_up.h"

class DataManager;

// What the results ask of the menu; every operation does nothing by default. The menu may
// remove the results frame from inside either call.
class ZVGameEndDelegate {
 public:
  virtual ~ZVGameEndDelegate() = default;
  virtual void GE_backToNetMenu() {}
  virtual void GE_quitToSelGoods() {}
};

class ZVGameEnd : public ZVDialogFrameBase {
 public:
  // Loads the mascot's frames ("ZN_GE_actor.plist") into the sprite-frame cache.
  ZVGameEnd();

  // Builds the frame from the data manager's results layout (not owned; it must outlive the
  // frame), copies the status, shows zeros and sends the score report. False when the
  // layout cannot be shown (then nothing is sent).
  virtual bool initWithDataMgr(DataManager* dataManager, GameStatus* gameStatus);
  // The count-up, every frame from the menu; `dt` in seconds. Nothing before the verdict.
  virtual void updateStatus(float dt);

  // Not owned; null makes the buttons do nothing.
  void setGameEndDelegate(ZVGameEndDelegate* delegate) { endDelegate_ = delegate; }
  ZVGameEndDelegate* getGameEndDelegate() const { return endDelegate_; }

  // Request 2009 with the round's score, once per results screen: the logic manager keeps it
  // until the server answers and sends it again after a new login.
  void SendReportScoreMsg();
  // The server's verdict. Always takes `report` and frees it (null is allowed). Result 0
  // starts the count from the totals before the round (worked back from the server's) and
  // ends it on the server's totals; any other result leaves the zeros and shows the ways out.
  void ReceiveReportScoreMsg(int result, NetReportScoreResult* report);
  // The two ways out, for a report that failed or never came back.
  void ShowWaysOut();

  // Buttons: 52 to the item page, 59 to the contest page (click sound, then the delegate).
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;
  void backToNetMenu();
  void quitToMainMenu();

  // Touches from the menu: began and moved go straight to the content layer.
  void DlbTouchBegan(const engine::Vec2& point) override;
  void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) override;

  // The count, for the menu and tests.
  const ResultsCountUp& countUp() const { return countUp_; }
  const NetReportScoreResult& report() const { return report_; }
  bool isStarted() const { return countUp_.started(); }

 private:
  void initGameEndUIShow();
  void showScoreNum(long long value);
  void showBestScore();
  void setNewRecordSpVisible(bool visible);
  void setLevelBonusVisible();
  // The "Level up!" line (node 26), which pops in when the count raises the level.
  void showLevelUp();
  void initEndParticleEffect();
  void initActorAction();
  void changeToRepeatAnimation();
  void applyRecord(int recordCode, long long score);

  DataManager* dataManager_ = nullptr;
  GameStatus status_;
  ZVGameEndDelegate* endDelegate_ = nullptr;
  NetReportScoreResult report_;
  ResultsCountUp countUp_;
};
