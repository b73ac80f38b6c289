#pragma once
// The rules of one round without any drawing: board mechanics, items, the clock, the chain,
// super mode, the hint and the end phases. All time comes from the dt of `updateStatus`, all
// randomness from the one RandomSource, so a seed and the taps replay a round exactly.
//
// Sources: round_rules.cpp (set-up, phases, tap, chain and timers), round_board_rules.cpp
// (removal queue, gravity, refill, seeding, spread painting), round_items.cpp (items).

#include <array>
#include <vector>

#include "data/game_play_data.h"
#include "gameplay/rules/board.h"
#include "gameplay/rules/random_source.h"
#include "gameplay/rules/round_events.h"

// The round's numbers live in the data manager's record between rounds; the rules work on one.
using RoundNumbers = GamePlayData;

// Round phases as the shared status holds them (main status 2).
constexpr int kSubStatusRequested = -6;
constexpr int kSubStatusReadyGo = -5;
constexpr int kSubStatusPlaying = -4;
constexpr int kSubStatusPaused = -3;
constexpr int kSubStatusOver = -2;
constexpr int kDetailStatusNone = -20;
constexpr int kDetailStatusTimeOver = 20;
constexpr int kDetailStatusClearance = 21;
constexpr int kDetailStatusLastWait = 22;

// Item kinds on the board (the shop's goods types).
constexpr int kItemMagicBomb = 0;
constexpr int kItemQuickHint = 1;
constexpr int kItemTimeRewind = 2;
constexpr int kItemMagicSpread = 3;
constexpr int kItemBlackHole = 4;
constexpr int kItemCrystalSquare = 5;

// Durations of the animations whose end changes the game; the screen plays them for as long.
constexpr float kBannerSeconds = 0.8f;
constexpr float kTimeOverBannerSeconds = 0.5f;
constexpr float kSpreadCloudSeconds = 0.4f;
constexpr float kGreyFlashSeconds = 0.2f;
constexpr float kRemovalDelay = 0.12f;
constexpr float kBlackHoleRemovalDelay = 0.5f;

// A group whose removal runs; its cells empty when the delay has run out.
struct GPRemovingDiamonds {
  CellGroup cells;
  float delay = 0.0f;
};

// How the round wants to leave; the screen turns it into the shared status.
enum class RoundExit { None, EndOfRound };

class RoundRules {
 public:
  explicit RoundRules(RandomSource& random);

  void setEvents(RoundEvents* events) { events_ = events ? events : &silent_; }
  void setSelectedItems(std::vector<int> types) { selectedItems_ = std::move(types); }
  const std::vector<int>& selectedItems() const { return selectedItems_; }

  // The record the rules play on: their own unless an outside one (the data manager's) is
  // given; it must outlive the rules.
  void useNumbers(RoundNumbers& numbers) { numbers_ = &numbers; }
  // A new round from sub-status -6 with the numbers as they are now; fills the board at random.
  void startRound();
  void initAllDiamondInfo();
  void clearAllUsedArray();
  // A fresh sprite handle for a diamond placed by hand (tests, tools).
  int newSpriteHandle() { return ++lastSprite_; }

  void updateStatus(float dt);
  void touchBoard(BoardPoint point);
  bool checkCanRemoveDiamondWithState() const;
  void judgeRemoveDiamondOrNotWithInfo(int cell);
  void changeGameStatusPause();
  void resumeFromGameStatusPause();

  // Board mechanics.
  void addDiamondsToRemovingArray(const CellGroup& cells);
  void addDiamondsToRemovingArrayWithBlackHoleType(const CellGroup& cells);
  void removeAllDiamondsArrayWithIntegerIdx(const CellGroup& cells, bool big);
  void checkRemovingDiamondsEffectEnd(float dt);
  void updateFallingDiamond();
  // Paints the batch of a painting tick once the cell it starts from has landed.
  void finishMatrixBatch();
  void checkNeedChangeBottomDiamonds();
  void addOneCanRemovedDiamondsOnBottom();
  bool checkDiamondCertainRoundCanRemove(int cell) const;
  // The same with the board's settled colour cells at hand (null: looked up).
  bool checkDiamondCertainRoundCanRemove(int cell, const Board::ColourCells* settled) const;
  void changeManyDiamondsSameColorWithIdx(int start, int count);
  void resumeSpColor(int cell);

  // Chain, score, super mode, hint.
  void setSpecialVariableAndAddScore(int cells);
  void endSuperMode();
  void removePromptEffect();
  void updatePrompt(float dt);

  // Items.
  void updateItemCDTimeAndShow(float dt);
  void initItemOnCanRemovedDiamond();
  // Puts an item of `type` over `group` with its icon on `iconCell` (placement's last steps).
  void placeItem(int type, const CellGroup& group, int iconCell);
  void removeItemOnDiamond();
  bool checkTouchItem(int cell) const;
  void touchItemAction(int cell);
  void checkDiamondIsItemEffectDiamondAndChangeIt(int from, int to);
  void rearrangeAllDiamondsWithTime();

  Board& board() { return board_; }
  const Board& board() const { return board_; }
  RoundNumbers& numbers() { return *numbers_; }
  const RoundNumbers& numbers() const { return *numbers_; }
  int subStatus() const { return subStatus_; }
  int detailStatus() const { return detailStatus_; }
  void setStatus(int subStatus, int detailStatus);
  RoundExit exit() const { return exit_; }
  bool boardIdle() const { return boardIdle_; }
  bool flamesShown() const { return flamesShown_; }
  const std::vector<int>& hintCells() const { return hintCells_; }
  const std::vector<int>& itemArea() const { return itemArea_; }
  bool itemOnBoard() const { return hasIcon_; }
  int itemType() const { return itemType_; }
  int iconCell() const { return iconCell_; }
  const std::vector<GPRemovingDiamonds>& removalQueue() const { return removalQueue_; }
  float endTimer() const { return endTimer_; }
  bool bannerDone() const { return bannerDone_; }
  bool arranging() const { return itemType_ == kItemCrystalSquare && !boardIdle_; }
  int matrixCell() const { return matrixCell_; }

 private:
  uint32_t draw(uint32_t modulo) { return random_.next() % modulo; }
  void advanceAnimations(float dt);
  void startBanner(RoundBanner banner);
  void updatePlaying(float dt);
  void updateOver(float dt);
  void runFinalClearanceStep(float dt);
  // A settled cell outside any group of three; `settled` as above.
  bool isFree(int cell, const Board::ColourCells* settled) const;
  // Paints a cell, keeping `settled` (when given) in step.
  void paintLike(int cell, DiamondColorType colour, Board::ColourCells* settled);
  void startSuperMode();
  void startArrangement();
  void finishArrangement();
  void changeManyDiamondsSameColor();
  void itemEffectBomb();
  void itemEffectTimeRewind();
  void itemEffectSpread();
  void itemEffectBlackHole();
  void itemEffectCrystal();

  RandomSource& random_;
  RoundEvents silent_;
  RoundEvents* events_ = &silent_;
  Board board_;
  RoundNumbers ownNumbers_;
  RoundNumbers* numbers_ = &ownNumbers_;
  std::vector<int> selectedItems_;
  int subStatus_ = kSubStatusRequested;
  int detailStatus_ = kDetailStatusNone;
  int keptSubStatus_ = kSubStatusRequested;
  RoundExit exit_ = RoundExit::None;
  int lastSprite_ = 0;

  std::vector<GPRemovingDiamonds> removalQueue_;
  bool flamesShown_ = false;
  std::vector<int> hintCells_;
  int itemType_ = -1;
  bool hasIcon_ = false;
  std::vector<int> itemArea_;
  bool boardIdle_ = true;
  // The cells whose grey picture may be showing (bit i for cell i): a missed tap is the one
  // thing that greys cells, so the tick counts down these alone, not all 56.
  uint64_t greyCells_ = 0;
  int iconCell_ = -1;
  std::array<int, kDiamondColorCount> colourCounts_{};
  int matrixCell_ = -1;
  int matrixRest_ = 0;
  float endTimer_ = 0.0f;
  bool bannerDone_ = false;
  // A seeding with no settled place is normal on a busy board: one line a round is enough.
  bool seedMissReported_ = false;

  // Animations whose end moves the game on, counted down from the tick like everything else.
  bool bannerRunning_ = false;
  RoundBanner banner_ = RoundBanner::Ready;
  float bannerLeft_ = 0.0f;
  float cloudLeft_ = -1.0f;
};
