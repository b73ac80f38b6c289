#pragma once
// LogicGamePlaying: the round's screen logic. It builds the round screen from its layout,
// runs the round (RoundSession on RoundRules) on the logic manager's tick and touches, and
// shows it: the board through RoundBoardView, the banners, lamps, score, time, pause panel
// and sounds here. Created by the logic manager while the main status is 2.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.h"
#include "gameplay/round_board_view.h"
#include "gameplay/round_session.h"
#include "gameplay/rules/random_source.h"
#include "gameplay/rules/round_recording.h"
#include "logic/logic_base.h"

class ZVLabel;
class ZVLayerClip;
class ZVUILayer;

class LogicGamePlaying : public LogicBase {
 public:
  // Drops the sprite frames nothing uses and loads the round's effect sheet.
  LogicGamePlaying();
  ~LogicGamePlaying() override;

  using LogicBase::init;
  bool init(DisplayManager* displayManager, GameStatus* gameStatus,
            DataManager* dataManager) override;

  void updateStatus(float dt) override;
  // Catches up (below) before drawing.
  void visit(engine::Renderer& renderer) override;
  // Brings the board's sprites, the score, time and chain displays and the round's sounds up
  // to the rules. Between two drawn frames taps and ticks change only the rules: the displays
  // follow once, when drawn (or before the next tap, whose bursts need every diamond's sprite),
  // and the sounds that just play once wait with them, in order, so that no tick waits on the
  // sprites, the fonts or the audio device.
  void catchUp();
  void LogicTouchBegan(engine::Vec2 location, int touchNumber) override;
  void LogicTouchMoved(engine::Vec2 location, engine::Vec2 previousLocation) override;
  void LogicTouchEnded(engine::Vec2 location, engine::Vec2 previousLocation) override;

  void ZVDialogClickButtonCallback(int dialogId, int buttonIndex) override {}
  virtual void ZVDialogClickButton(int dialogId, int buttonIndex) {}
  // Buttons: 8 pause, 10 continue, 33 restart, 37 main menu.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;
  void ZVUINodeRemoveEnd(ZVUILayer* layer, engine::Node* node, int tag, bool removed) override {}

  // Builds the screen and fills a new board (also after a restart).
  void initGamePlayUI();
  void clearAllUsedArray();
  // Also called by the game scene when the app goes to the background.
  void changeGameStatusPause();
  void resumeFromGameStatusPause();
  void restartGame();
  void quitToMainMenu();
  void jumpToGameEndUI();
  void updateLightingUI();
  void updateGameScoreUI();
  void updateGameTimeUI();

  const RoundSession& session() const { return session_; }
  RoundBoardView* boardView() const { return view_.get(); }
  ZVUILayer* uiLayer() const { return ui_.get(); }
  // Round ticks run since the board was filled.
  long roundTicks() const { return ticks_; }
  // A tap on the board at a point of the board node's own space, as a recorded one is replayed.
  void tapBoard(BoardPoint point);

 private:
  class Events;
  // The screen around the board: layout, geometry, words, pause panel, the board view.
  void buildScreen();
  engine::Node* node(int tag) const;
  void setLabel(int tag, const std::string& text);
  void showBanner(RoundBanner banner);
  void hideBanner();
  // A new diamond in the look of the layout's cell template, which is read once per screen.
  engine::RefPtr<engine::Sprite> makeDiamond();
  // The clipped layer in the board node that holds the diamonds.
  void makeDiamondLayer();
  void preloadRoundMedia();
  void playSound(RoundSound sound, int chainCount);
  void setPaused(bool paused);
  void afterRoundStep() { displaysBehind_ = true; }
  // A sound the rules ask for: one that just plays once waits for catchUp(); any other plays
  // at once, after the waiting ones.
  void soundFromRules(RoundSound sound, int chainCount);
  void playWaitingSounds();
  // The dt the rules get: whole milliseconds, as the round's recording keeps them, with what
  // rounding left over carried into the next tick so that no time is lost.
  float quantisedDt(float dt);
  // The round's end: its compact recording goes to the data manager for the score report.
  void keepRecording();

  engine::RefPtr<ZVUILayer> ui_;
  engine::Node* board_ = nullptr;                   // node 14, owned by the UI layer
  engine::RefPtr<ZVLayerClip> diamonds_;            // child of the board node, clipped to the board
  engine::RefPtr<engine::Sprite> diamondTemplate_;  // not attached; null without a template
  // Nodes the tick refreshes, owned by the UI layer and looked up once per screen.
  engine::Sprite* timeBar_ = nullptr;
  ZVLabel* scoreLabel_ = nullptr;
  ZVLabel* timeLabel_ = nullptr;
  engine::Node* lamps_[7] = {};
  // The round's own random source, seeded from the round the server handed out (or from the
  // recording being replayed): the particles and the rest of the game draw elsewhere.
  SeededRandom random_{1};
  uint32_t seed_ = 1;
  RoundRecorder recorder_;  // every round is recorded for the server's replay of it
  float dtCarry_ = 0.0f;
  RoundSession session_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<RoundBoardView> view_;
  engine::RefPtr<engine::Sprite> banner_;
  long ticks_ = 0;
  bool displaysBehind_ = false;
  std::vector<std::pair<RoundSound, int>> waitingSounds_;
  int shownChain_ = -1;
  long long shownScore_ = -1;
  int shownSeconds_ = -1;
  float shownBar_ = -1.0f;
};
