/*
 * Runs the screen of one round around a RoundSession, which holds the rules. Touches and buttons
 * are recorded and passed to the session, and updateStatus() advances it tick by tick; the rules
 * answer through Events, which forwards to the board view, the banners and the sound queue. The
 * displays and most sounds wait for catchUp(), called before each drawn frame and each tap.
 * buildScreen() must run before the session begins and again after a restart, as it sets the
 * board's geometry and makes the view. With a replayer hooked in, taps and tick lengths come from
 * the recording.
 */
#include "gameplay/logic_game_playing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/sprite_frame_cache.h"
#include "gameplay/round_hooks.h"
#include "gameplay/rules/compact_recording.h"
#include "gameplay/rules/round_recording.h"
#include "logic/sound_mgr.h"
#include "platform/random.h"
#include "ui/label.h"
#include "ui/layer_clip.h"
#include "ui/menu_item_sprite.h"
#include "ui/ui_layer.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Layout tags of the round screen.
constexpr int kTagLamps[] = {3, 4, 5, 6, 7, 34, 35};
constexpr int kTagPauseButton = 8;
constexpr int kTagPausePanel = 9;
constexpr int kTagContinue = 10;
constexpr int kTagScore = 11;
constexpr int kTagTimeBar = 13;
constexpr int kTagBoard = 14;
constexpr int kTagCellTemplate = 15;
constexpr int kTagCellRight = 16;
constexpr int kTagCellBelow = 22;
constexpr int kTagTimeLabel = 29;
constexpr int kTagRestart = 33;
constexpr int kTagMainMenu = 37;
constexpr int kTagDiamondCopies = 222;

// The score and the seconds change many times a round: to_chars writes them without printf's
// formatting machinery.
std::string decimal(long long value) {
  // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no closing zero,
  // so the string is built from the range.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The score as the results write it, with thousands separators ("460,800"), without printf.
std::string grouped(long long value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  // The sign is set aside so that it never counts as a digit: -123456 becomes "-123,456", not
  // "-,123,456".
  const char* first = digits + (value < 0 ? 1 : 0);
  std::string text(static_cast<const char*>(digits), first);
  for (const char* d = first; d != end; ++d) {
    // A comma goes where a multiple of three digits is left: in 460800 that is at the 8, with
    // three to go. The first digit is excluded, or 460800 would start with a comma.
    if (d != first && (end - d) % 3 == 0) text.push_back(',');
    text.push_back(*d);
  }
  return text;
}

// The pause button shows what a press does: pause while the round runs, play while paused.
void showPauseFace(engine::Node* node, bool paused) {
  auto* button = dynamic_cast<ZVMenuItemSprite*>(node);
  if (!button) return;
  const char* file = paused ? "UI_Resume.png" : "UI_Pause.png";
  engine::RefPtr<engine::Sprite> normal = engine::Sprite::create(file);
  engine::RefPtr<engine::Sprite> selected = engine::Sprite::create(file);
  // Both faces must load before either is replaced; otherwise the button keeps the pair it has.
  if (!normal || !selected) return;
  selected->setColor({200, 200, 200});
  button->SetNormalSprite(normal.get());
  button->SetSelectedSprite(selected.get());
}

// The language words naming the banners' pictures, in the order of RoundBanner.
constexpr const char* kBannerWords[] = {"图片准备", "图片开始", "图片时间结束"};

constexpr int kZDiamondLayer = 0;  // in the board node, below highlights, flames and effects
constexpr int kZBanner = 1;
constexpr int kZTimeOverBanner = 111;

}  // namespace

// The rules' events: board pictures go to the view, the rest is this screen's.
class LogicGamePlaying::Events final : public RoundEvents {
 public:
  // Holds a plain reference: the screen owns this object through events_ and so outlives it.
  explicit Events(LogicGamePlaying& owner) : owner_(owner) {}
  void onSound(RoundSound sound, int chain) override { owner_.soundFromRules(sound, chain); }
  void onRemovalBurst(int cell, int sprite, bool big) override {
    // There is no view until buildScreen() has made one, so each board event checks for it.
    if (owner_.view_) owner_.view_->onRemovalBurst(cell, sprite, big);
  }
  void onBannerStarted(RoundBanner banner) override { owner_.showBanner(banner); }
  void onBannerEnded(RoundBanner banner) override {
    owner_.hideBanner();
    // buildScreen() hides the pause button, and it appears only here, so the player has no pause
    // button while the opening banners show.
    if (banner == RoundBanner::Go) owner_.ui_->SetZVUINodeVisiable(kTagPauseButton, true);
  }
  void onFlamesChanged(bool shown) override {
    if (owner_.view_) owner_.view_->onFlamesChanged(shown);
  }
  void onHintChanged(const std::vector<int>& cells) override {
    if (owner_.view_) owner_.view_->onHintChanged(cells);
  }
  void onItemPlaced(int type, int iconCell, const std::vector<int>& area) override {
    if (owner_.view_) owner_.view_->onItemPlaced(type, iconCell, area);
  }
  void onItemRemoved() override {
    if (owner_.view_) owner_.view_->onItemRemoved();
  }
  void onTimeRewind(int iconCell, int seconds) override {
    if (owner_.view_) owner_.view_->onTimeRewind(iconCell, seconds);
  }
  void onSpreadCloud(int iconCell) override {
    if (owner_.view_) owner_.view_->onSpreadCloud(iconCell);
  }
  void onBlackHole(int iconCell, const std::vector<std::pair<int, int>>& pulled) override {
    if (owner_.view_) owner_.view_->onBlackHole(iconCell, pulled);
  }
  void onPauseChanged(bool paused) override { owner_.setPaused(paused); }

 private:
  LogicGamePlaying& owner_;
};

// The session starts without game status and data; init() attaches them. It draws its random
// numbers from random_, which is seeded only in initGamePlayUI().
LogicGamePlaying::LogicGamePlaying()
    : session_(nullptr, nullptr, random_), events_(std::make_unique<Events>(*this)) {
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ZN_GP_Effect.plist");
}

LogicGamePlaying::~LogicGamePlaying() {
  // The view works on nodes inside ui_ and its diamond factory captures this screen, so it goes
  // first.
  view_.reset();
  if (ui_) ui_->removeFromParent();
}

bool LogicGamePlaying::init(DisplayManager* displayManager, GameStatus* gameStatus,
                            DataManager* dataManager) {
  if (!LogicBase::init(displayManager, gameStatus, dataManager)) return false;
  session_.attach(gameStatus, dataManager);
  // Connected before initGamePlayUI() begins the session, so that the first sounds and banners
  // already arrive here.
  session_.setEvents(events_.get());
  // The server's seed for the round it handed out; without one (a server that hands out none)
  // any seed does.
  seed_ = dataManager && dataManager->roundTicket().issued ? dataManager->roundTicket().seed
                                                           : GC_RandomNext();
  if (RoundHooks* hooks = roundHooks()) {
    // A recorded or replayed round starts its random sequence from the recording's seed; the
    // game's shared source is seeded too, so the effects repeat as well.
    if (hooks->replayer) {
      // Overrides the seed chosen above: the recorded taps only fit the board that the recorded
      // seed produces.
      seed_ = hooks->replayer->recording().seed;
      GC_RandomSeed(seed_);
    } else if (hooks->recorder) {
      seed_ = hooks->seed;
      GC_RandomSeed(seed_);
    }
    if (hooks->items) {
      // A replay plays with the recorded items, whatever the player has chosen since.
      DataLocalUser* user = DataLocalUser::sharedUserData();
      user->removeAllSelGoodsFromArr();
      for (int item : *hooks->items) {
        // Numbers outside the enum are dropped before the cast.
        if (item >= 0 && item < kGoodsTypeCount)
          user->addSelGoodsToArr(static_cast<GoodsType>(item));
      }
      if (dataManager) dataManager->initGamePlayData();
    }
  }
  initGamePlayUI();
  return true;
}

engine::Node* LogicGamePlaying::node(int tag) const {
  return ui_ ? ui_->GetNodeByTag(tag) : nullptr;
}

// A tag that is absent from the layout, or is not a label, is silently passed over, so a reduced
// layout still works.
void LogicGamePlaying::setLabel(int tag, const std::string& text) {
  if (auto* label = dynamic_cast<ZVLabel*>(node(tag))) label->setString(text);
}

// Starts the round in a fixed order. The screen comes first because it sets the geometry and makes
// the view that the session's events reach. random_ is reseeded right before the session begins,
// so that what the session draws from there on follows from seed_. The recorder starts last, as it
// takes the items and rules of a session already begun.
void LogicGamePlaying::initGamePlayUI() {
  buildScreen();
  ticks_ = 0;
  dtCarry_ = 0.0f;
  random_.reseed(seed_);
  session_.begin();
  recorder_.begin(seed_, session_.rules().selectedItems(), session_.rules());
  if (RoundHooks* hooks = roundHooks(); hooks && hooks->replayer) {
    const float* board = hooks->replayer->recording().board;
    const Board& geometry = session_.rules().board();
    // The recording keeps its taps as board points, so with another origin or cell size they could
    // fall on other cells. The replay is still run after the message.
    if (board[0] != geometry.origin().x || board[1] != geometry.origin().y ||
        board[2] != geometry.cellWidth() || board[3] != geometry.cellHeight()) {
      engine::diagnostic(
          "replay: the recording was made on a board of another size; run it with the same --size");
    }
  }
  if (RoundHooks* hooks = roundHooks(); hooks && hooks->recorder) {
    hooks->recorder->begin(hooks->seed, session_.rules().selectedItems(), session_.rules());
  }
  afterRoundStep();
  catchUp();
}

// Builds all nodes of the round anew, for the first start and for each restart. The old view is
// cleared and dropped before the old ui_ is removed, because it works on that tree's nodes.
void LogicGamePlaying::buildScreen() {
  if (view_) view_->clear();
  view_.reset();
  hideBanner();
  if (ui_) ui_->removeFromParent();
  ui_ = ZVUILayer::create();
  ZVUIFileDataRoot* root = dataManager_ ? dataManager_->getGamePlayDataRoot() : nullptr;
  if (!root)
    engine::diagnostic(
        "YouXiZhong.zvui: the round layout is missing; the round shows only its board");
  ui_->InitWithFile(root, nullptr);
  ui_->setDelegate(this);
  ui_->ShowAllUiInfo();
  addChild(ui_);

  engine::Node* cell0 = node(kTagCellTemplate);
  engine::Node* cell1 = node(kTagCellRight);
  engine::Node* cell7 = node(kTagCellBelow);
  board_ = node(kTagBoard);
  // Without a board node the diamonds hang directly in the UI layer. That is also the case when
  // the whole layout is missing; the geometry below is then left as the rules have it.
  if (!board_) board_ = ui_.get();
  if (cell0 && cell1 && cell7) {
    // The diamonds live in the board node: take the template cells' positions into its space,
    // whatever node the layout hangs them under.
    auto inBoard = [this](engine::Node* cell) {
      engine::Node* parent = cell->getParent();
      return parent ? board_->convertToNodeSpace(parent->convertToWorldSpace(cell->getPosition()))
                    : cell->getPosition();
    };
    // The template cell gives the origin, its right neighbour the cell width and the one below it
    // the cell height. Centres at x 40 and 130 give a width of 90. The distances are absolute, as
    // y falls from one row to the next.
    const Vec2 origin = inBoard(cell0);
    session_.rules().board().setGeometry({origin.x, origin.y},
                                         std::abs(inBoard(cell1).x - origin.x),
                                         std::abs(inBoard(cell7).y - origin.y));
  }
  for (int tag = kTagCellTemplate; tag <= 28; ++tag) ui_->SetZVUINodeVisiable(tag, false);

  // The update methods skip a figure equal to the one last shown. The labels and lamps are new
  // here, so the remembered figures are reset; otherwise a score of 0 following a shown 0 would
  // never reach the new label.
  shownChain_ = -1;
  shownScore_ = -1;
  shownSeconds_ = -1;
  shownBar_ = -1;
  ui_->SetZVUINodeVisiable(kTagPausePanel, false);
  const std::pair<int, const char*> words[] = {
      {41, "游戏暂停标题"}, {32, "继续游戏按钮"}, {38, "继续游戏按钮"}, {36, "重新开始按钮"},
      {39, "重新开始按钮"}, {40, "主菜单按钮"},   {42, "主菜单按钮"}};
  for (auto [tag, key] : words) setLabel(tag, GC_GetLanguageWord(key));
  ui_->SetZVUINodeVisiable(kTagBoard, true);
  ui_->SetZVUINodeVisiable(kTagPauseButton, false);
  // Looked up once: the bar changes in every tick and the tree holds every diamond.
  timeBar_ = dynamic_cast<engine::Sprite*>(node(kTagTimeBar));
  scoreLabel_ = dynamic_cast<ZVLabel*>(node(kTagScore));
  timeLabel_ = dynamic_cast<ZVLabel*>(node(kTagTimeLabel));
  // Their text changes in the middle of play: rendering it waits for the frame.
  for (ZVLabel* label : {scoreLabel_, timeLabel_}) {
    if (label) label->setRenderedWhenDrawn(true);
  }
  // A lamp the layout lacks stays null, and updateLightingUI() skips it.
  for (int k = 0; k < 7; ++k) lamps_[k] = node(kTagLamps[k]);
  preloadRoundMedia();

  // Needs the geometry set above, and must precede the view, which receives the layer's pointer.
  makeDiamondLayer();
  RefPtr<engine::Node> cell =
      ui_->ReCreateUiNode(kTagCellTemplate, false, kTagDiamondCopies, 0, {-1});
  // If the recreated node is not a sprite the template stays null, and makeDiamond() falls back to
  // plain sprites.
  diamondTemplate_ = RefPtr<engine::Sprite>(dynamic_cast<engine::Sprite*>(cell.get()));
  view_ = std::make_unique<RoundBoardView>(
      board_, session_.rules(), [this] { return makeDiamond(); }, diamonds_.get());
  view_->setLabelFactory([](const std::string& text, float size) -> RefPtr<engine::Node> {
    // Made in the middle of play: the font renders the text when the label is first drawn.
    RefPtr<engine::LabelTTF> label = engine::LabelTTF::create("", "", size);
    // Switched on before the text is set, and the label is created empty, so that no text is
    // rendered at this point.
    label->setRenderedWhenDrawn(true);
    label->setString(text);
    return label;
  });
  if (engine::Node* timeLabel = node(kTagTimeLabel)) {
    // A node's position is in its parent's space, so it is the parent that converts it to world
    // points.
    if (engine::Node* parent = timeLabel->getParent()) {
      view_->setTimeLabelPosition(parent->convertToWorldSpace(timeLabel->getPosition()));
    }
  }
}

void LogicGamePlaying::preloadRoundMedia() {
  // What the round shows or plays only later in play: loading it then would stall that tick.
  for (const char* key : kBannerWords) RoundBoardView::preloadPicture(GC_GetLanguageWord(key));
  RoundBoardView::preloadPicture(RoundBoardView::kGreyPicture);
  ZVSoundMgr::ShareMgr()->PreloadRoundSounds();
}

void LogicGamePlaying::makeDiamondLayer() {
  if (diamonds_) diamonds_->removeFromParent();
  diamonds_ = ZVLayerClip::create();
  if (!diamonds_) return;
  // The board's rectangle in world points: new diamonds start a row above it and fall in, and
  // must not be seen over the lamps and the time bar on their way.
  const Board& geometry = session_.rules().board();
  // The origin is the centre of the top-left cell, so the board's corner lies half a cell to the
  // left and half a cell up. With the origin at (50, 600) and cells of 80 x 80 that is (10, 640).
  const float left = geometry.origin().x - geometry.cellWidth() / 2;
  const float top = geometry.origin().y + geometry.cellHeight() / 2;
  // Rows run downwards from the top, so the lower left corner is the top less all the rows. The
  // clip rectangle is given as that corner and a size.
  const Vec2 low = board_->convertToWorldSpace({left, top - kBoardRows * geometry.cellHeight()});
  const Vec2 high = board_->convertToWorldSpace({left + kBoardColumns * geometry.cellWidth(), top});
  diamonds_->SetClipRegion(engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y));
  diamonds_->SetIsClipRegion(true);
  board_->addChild(diamonds_, kZDiamondLayer);
}

RefPtr<engine::Sprite> LogicGamePlaying::makeDiamond() {
  // Without a template the diamond is a plain sprite; the view gives it its colour's picture.
  const engine::Sprite* model = diamondTemplate_.get();
  if (!model) return engine::Sprite::create();
  RefPtr<engine::Sprite> sprite =
      model->getTexture()
          ? engine::Sprite::createWithTexture(model->getTexture(), model->getTextureRect())
          : engine::Sprite::create();
  // The copy takes its look from the template, but not its position: placing a diamond is left to
  // whoever asked for it.
  sprite->setScaleX(model->getScaleX());
  sprite->setScaleY(model->getScaleY());
  sprite->setAnchorPoint(model->getAnchorPoint());
  sprite->setRotation(model->getRotation());
  sprite->setColor(model->getColor());
  sprite->setOpacity(model->getOpacity());
  sprite->setVisible(model->isVisible());
  sprite->setTag(model->getTag());
  sprite->setFlipX(model->isFlipX());
  sprite->setFlipY(model->isFlipY());
  sprite->setBlendMode(model->getBlendMode());
  return sprite;
}

void LogicGamePlaying::clearAllUsedArray() {
  session_.rules().clearAllUsedArray();
  if (view_) view_->clear();
}

// Runs one tick. Inputs that arrive between two ticks belong to the tick that follows, so a replay
// applies those due under this tick's number before it advances the rules. Each length handed to
// the recorders is the one the rules were given, which is what lets a replay repeat the round.
void LogicGamePlaying::updateStatus(float dt) {
  RoundHooks* hooks = roundHooks();
  if (hooks && hooks->replayer) {
    dt = hooks->replayer->dtOf(ticks_, dt);
    for (const RecordedTap& input : hooks->replayer->tapsDue(ticks_)) {
      switch (input.input) {
        case RoundInput::Tap:
          // Straight to tapBoard(): a recorded tap has already been rounded and accepted by
          // LogicTouchBegan().
          tapBoard({input.x, input.y});
          break;
        case RoundInput::Pause:
          changeGameStatusPause();
          break;
        case RoundInput::Resume:
          resumeFromGameStatusPause();
          break;
        case RoundInput::Restart:
          restartGame();
          break;
      }
      // An input may end the session; the inputs after it and the tick itself are then dropped.
      if (session_.left()) return;
    }
  }
  if (session_.left()) return;
  // A replay uses the recorded length as it is; rounding it again with a carry could alter it.
  if (!(hooks && hooks->replayer)) dt = quantisedDt(dt);
  session_.updateStatus(dt);
  ++ticks_;
  recorder_.tickDone(dt);
  if (hooks && hooks->recorder) hooks->recorder->tickDone(dt);
  afterRoundStep();
  if (session_.left()) {
    playWaitingSounds();  // the screen goes without another frame
    keepRecording();
    if (hooks && hooks->recorder) hooks->recorder->finish(session_.rules());
    // Called after the recorder has finished, so the callback finds a complete recording.
    if (hooks && hooks->roundEnded) hooks->roundEnded(*this);
    return;
  }
  if (hooks && hooks->afterTick) hooks->afterTick(*this);
}

// Rounds a tick to whole milliseconds and carries the rest over, so that the round's clock does
// not drift from real time. At 60 frames a second, ticks of 16.667 ms are given out as 17, 16 and
// 17, together the true 50.
float LogicGamePlaying::quantisedDt(float dt) {
  dtCarry_ += dt;
  // The upper limit fits 16 bits. Time beyond it stays in the carry and is given out in the
  // following ticks; a very short tick may get 0.
  const long milliseconds = std::clamp(std::lround(dtCarry_ * 1000.0f), 0L, 65535L);
  const float given = dtOfMilliseconds(static_cast<int>(milliseconds));
  dtCarry_ -= given;
  return given;
}

void LogicGamePlaying::keepRecording() {
  // Only a round played to its end is kept; one that was quit leaves the ticket as it was.
  if (!dataManager_ || session_.rules().exit() != RoundExit::EndOfRound) return;
  recorder_.finish(session_.rules());
  std::string error;
  RoundTicket& ticket = dataManager_->roundTicket();
  if (!encodeCompactRecording(recorder_.recording(), ticket.recording, error)) {
    std::printf("round recording: %s; the score report goes without it\n", error.c_str());
    // The encoder writes straight into the ticket, so a failure must not leave part of a recording
    // there.
    ticket.recording.clear();
  }
}

// Brings sounds and displays up to the state of the rules. Sounds are played even if no display is
// behind. The displays are refreshed once, however many ticks have passed since the last call.
void LogicGamePlaying::catchUp() {
  playWaitingSounds();
  if (!displaysBehind_) return;
  displaysBehind_ = false;
  if (view_) view_->sync();
  updateLightingUI();
  updateGameScoreUI();
  updateGameTimeUI();
}

void LogicGamePlaying::visit(engine::Renderer& renderer) {
  // Before the base class draws, so that the frame shows the current state of the rules.
  catchUp();
  LogicBase::visit(renderer);
}

// Live and replayed taps both pass through here. The board is brought up to date first, so that
// the tap's effects start from what the rules hold at that moment, and the tap is recorded before
// the session acts on it.
void LogicGamePlaying::tapBoard(BoardPoint point) {
  catchUp();
  recorder_.tap(point.x, point.y);
  if (RoundHooks* hooks = roundHooks(); hooks && hooks->recorder)
    hooks->recorder->tap(point.x, point.y);
  session_.touchBoard(point);
  afterRoundStep();
}

void LogicGamePlaying::LogicTouchBegan(Vec2 location, int touchNumber) {
  // The buttons get the touch even during a replay; only the board ignores it.
  if (ui_) ui_->ZVUITouchBegan(location);
  RoundHooks* hooks = roundHooks();
  if (hooks && hooks->replayer) return;  // a replay takes its taps from the recording only
  // Whole points: the recording keeps a tap at that precision, and a point is far finer than a
  // cell.
  const Vec2 exact = board_ ? board_->convertToNodeSpace(location) : location;
  // Rounded before the checks below, so that the rules judge the very point the recording will
  // hold: 103.4 is tested and stored as 103.
  const Vec2 local{std::round(exact.x), std::round(exact.y)};
  // Taps the rules would not take now, or that miss the board, stop here and never enter the
  // recording.
  if (!session_.rules().checkCanRemoveDiamondWithState()) return;
  if (!session_.rules().board().checkLocationTouchDiamondRect({local.x, local.y})) return;
  tapBoard({local.x, local.y});
}

void LogicGamePlaying::LogicTouchMoved(Vec2 location, Vec2 previousLocation) {
  // Only the buttons follow moves and ends; the board acts at the moment a finger goes down.
  if (ui_) ui_->ZVUITouchMoved(location);
}

void LogicGamePlaying::LogicTouchEnded(Vec2 location, Vec2 previousLocation) {
  if (ui_) ui_->ZVUITouchEnded(location);
}

void LogicGamePlaying::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {
  switch (tag) {
    case kTagPauseButton:
      // One button does both jobs, so the rules' state decides, not the picture on the button.
      if (session_.rules().subStatus() == kSubStatusPaused) {
        resumeFromGameStatusPause();
      } else {
        changeGameStatusPause();
      }
      break;
    case kTagContinue:
      resumeFromGameStatusPause();
      break;
    case kTagRestart:
      restartGame();
      break;
    case kTagMainMenu:
      quitToMainMenu();
      break;
    default:
      break;
  }
}

void LogicGamePlaying::changeGameStatusPause() {
  // Recorded only if the round is not paused yet, so repeated calls leave one entry. The test has
  // to precede the session's call, which changes that state.
  if (session_.rules().subStatus() != kSubStatusPaused) recorder_.button(RoundInput::Pause);
  if (RoundHooks* hooks = roundHooks();
      hooks && hooks->recorder && session_.rules().subStatus() != kSubStatusPaused) {
    hooks->recorder->button(RoundInput::Pause);
  }
  session_.changeGameStatusPause();
}

void LogicGamePlaying::resumeFromGameStatusPause() {
  // The mirror of the pause: a resume without a pause is not recorded, and the state is read
  // before the session changes it.
  if (session_.rules().subStatus() == kSubStatusPaused) recorder_.button(RoundInput::Resume);
  if (RoundHooks* hooks = roundHooks();
      hooks && hooks->recorder && session_.rules().subStatus() == kSubStatusPaused) {
    hooks->recorder->button(RoundInput::Resume);
  }
  session_.resumeFromGameStatusPause();
}

// Restarts inside the same recording: ticks_, dtCarry_ and random_ run on and only the screen is
// rebuilt, so a replay meets the restart at its tick and goes on with the same random sequence.
void LogicGamePlaying::restartGame() {
  recorder_.button(RoundInput::Restart);
  if (RoundHooks* hooks = roundHooks(); hooks && hooks->recorder)
    hooks->recorder->button(RoundInput::Restart);
  // Without hearts the session refuses, and the current screen stays as it is.
  if (session_.restartGame() == RoundSession::Restart::NoHearts) return;
  // The session has reset the numbers and filled a new board; the screen is built around it.
  buildScreen();
  afterRoundStep();
  catchUp();
}

void LogicGamePlaying::quitToMainMenu() { session_.quitToMainMenu(); }

void LogicGamePlaying::jumpToGameEndUI() { session_.jumpToGameEndUI(); }

// Stops or resumes the whole board tree. The banner is a child of this screen, not of the board,
// so it has to be paused on its own. While paused the panel takes the board's place.
void LogicGamePlaying::setPaused(bool paused) {
  if (board_) paused ? board_->pauseTree() : board_->resumeTree();
  // The banners' timers stand still in a pause, so their pictures do too.
  if (banner_) paused ? banner_->pauseSchedulerAndActions() : banner_->resumeSchedulerAndActions();
  if (!ui_) return;
  ui_->SetZVUINodeVisiable(kTagPausePanel, paused);
  ui_->SetZVUINodeVisiable(kTagBoard, !paused);
  showPauseFace(node(kTagPauseButton), paused);
}

void LogicGamePlaying::showBanner(RoundBanner banner) {
  // One banner at a time: the earlier one goes even if the new picture cannot be made, in which
  // case banner_ stays null.
  hideBanner();
  const char* key = kBannerWords[static_cast<int>(banner)];
  banner_ = RoundBoardView::makeSprite(GC_GetLanguageWord(key));
  if (!banner_) return;
  const engine::Size win = engine::Director::instance().getWinSize();
  banner_->setPosition(win.width / 2, win.height / 2);
  const float scale = RoundBoardView::effectScale();
  if (banner == RoundBanner::TimeOver) {
    // ScaleBy multiplies the starting scale, so this banner grows from half to one and a half
    // times the effect scale: with a scale of 1, from 0.5 to 1.5.
    banner_->setScale(scale / 2);
    addChild(banner_, kZTimeOverBanner);
    banner_->runAction(engine::ScaleBy::create(kTimeOverBannerSeconds, 3.0f));
  } else {
    banner_->setScale(scale);
    addChild(banner_, kZBanner);
    // Three times its first size, as on a tablet (where the effect scale is 1): a plain 3.0
    // would make the banner grow 3.6 times on a 640 x 960 phone and 2.8 times on 720 x 1280.
    banner_->runAction(engine::ScaleTo::create(kBannerSeconds, 3.0f * scale));
  }
}

void LogicGamePlaying::hideBanner() {
  if (banner_) banner_->removeFromParent();
  // Cleared as well, since setPaused() and the next hideBanner() test banner_ to see whether one
  // is showing.
  banner_ = nullptr;
}

void LogicGamePlaying::updateLightingUI() {
  const int chain = session_.rules().numbers().chainCount;
  if (chain == shownChain_ || !ui_) return;
  shownChain_ = chain;
  for (int k = 0; k < 7; ++k) {
    // A chain of 3 lights lamps 0, 1 and 2; from 7 upwards all are lit.
    if (lamps_[k]) lamps_[k]->setVisible(k < chain);
  }
}

void LogicGamePlaying::updateGameScoreUI() {
  const long long score = session_.rules().numbers().score;
  // The score is compared first because a new text has to be rendered. shownScore_ changes only
  // when there is a screen to show it on.
  if (score == shownScore_ || !ui_) return;
  shownScore_ = score;
  if (scoreLabel_) scoreLabel_->setString(grouped(score));
}

void LogicGamePlaying::updateGameTimeUI() {
  const RoundNumbers& numbers = session_.rules().numbers();
  if (!ui_) return;
  // The fraction is cut off, so 12.9 shows as 12 and the label changes about once a second, while
  // the bar below can move in every tick.
  const int seconds = static_cast<int>(numbers.remainingTime);
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    if (timeLabel_) timeLabel_->setString(decimal(seconds));
  }
  // The share of time left; a total of 0 gives an empty bar instead of a division by zero.
  const float share = numbers.totalTime > 0 ? numbers.remainingTime / numbers.totalTime : 0.0f;
  if (share == shownBar_) return;
  shownBar_ = share;
  engine::Sprite* bar = timeBar_;
  if (!bar || !bar->getTexture()) return;
  // The bar shrinks from the right.
  const engine::Size size = bar->getTexture()->getContentSize();
  // Cuts the picture instead of scaling it: with 45 of 60 seconds left the share is 0.75, so a
  // texture 400 wide shows its left 300.
  bar->setTextureRect(engine::Rect(0, 0, share * size.width, size.height));
}

void LogicGamePlaying::soundFromRules(RoundSound sound, int chainCount) {
  switch (sound) {
    case RoundSound::RemoveDiamond:
    case RoundSound::SuperModeRemoveDiamond:
    case RoundSound::ArrangeDiamond:
    case RoundSound::UseItemBomb:
    case RoundSound::UseItemManyDiamond1:
    case RoundSound::UseItemManyDiamond2:
    case RoundSound::UseItemAddCDTime:
    case RoundSound::UseItemBlackHole1:
    case RoundSound::UseItemBlackHole2:
    case RoundSound::UseItemArrangeDiamond:
    case RoundSound::VoiceReady:
    case RoundSound::VoiceGo:
      // The chain count is stored with the sound, as the rules may have moved on by the time it is
      // played.
      waitingSounds_.emplace_back(sound, chainCount);
      return;
    default:
      // Loops, the countdown, a reset and the buttons' click: their order with the waiting
      // sounds is kept, and the click of a button that leaves the screen is not lost.
      playWaitingSounds();
      playSound(sound, chainCount);
  }
}

// Plays the queue in the order the rules raised the sounds and then empties it, so that no sound
// is heard twice.
void LogicGamePlaying::playWaitingSounds() {
  for (auto [sound, chainCount] : waitingSounds_) playSound(sound, chainCount);
  waitingSounds_.clear();
}

// Maps the rules' sounds to calls of the sound manager; `chain` matters only to the removal sound.
void LogicGamePlaying::playSound(RoundSound sound, int chain) {
  ZVSoundMgr* sounds = ZVSoundMgr::ShareMgr();
  switch (sound) {
    case RoundSound::Click:
      sounds->PlayEffectClickBtn();
      break;
    case RoundSound::RemoveDiamond:
      sounds->PlayEffectRemoveDiamond(chain);
      break;
    case RoundSound::SuperModeRemoveDiamond:
      sounds->PlayEffectSuperModeRemoveDiamond();
      break;
    case RoundSound::ArrangeDiamond:
      sounds->PlayEffectArrangeDiamond();
      break;
    case RoundSound::UseItemBomb:
      sounds->PlayEffectUseItemBomb();
      break;
    case RoundSound::UseItemManyDiamond1:
      sounds->PlayEffectUseItemManyDiamond1();
      break;
    case RoundSound::UseItemManyDiamond2:
      sounds->PlayEffectUseItemManyDiamond2();
      break;
    case RoundSound::UseItemAddCDTime:
      sounds->PlayEffectUseItemAddCDTime();
      break;
    case RoundSound::UseItemBlackHole1:
      sounds->PlayEffectUseItemBlackHole1();
      break;
    case RoundSound::UseItemBlackHole2:
      sounds->PlayEffectUseItemBlackHole2();
      break;
    case RoundSound::UseItemArrangeDiamond:
      sounds->PlayEffectUseItemArrangeDiamond();
      break;
    case RoundSound::VoiceReady:
      sounds->PlayVoiceReady();
      break;
    case RoundSound::VoiceGo:
      sounds->PlayVoiceGo();
      break;
    case RoundSound::FireLoopStart:
      sounds->PlayEffectFireLoop();
      break;
    case RoundSound::FireLoopStop:
      sounds->StopEffectFireLoop();
      break;
    case RoundSound::FireLoopPause:
      sounds->PauseEffectFireLoop();
      break;
    case RoundSound::FireLoopResume:
      sounds->ResumeEffectFireLoop();
      break;
    case RoundSound::TimeCountDownStart:
      sounds->PlayEffectTimeCountDown();
      break;
    case RoundSound::TimeCountDownPause:
      sounds->PauseEffectTimeCountDown();
      break;
    case RoundSound::TimeCountDownResume:
      sounds->ResumeEffectTimeCountDown(0);
      break;
    case RoundSound::ResetAll:
      sounds->resetAllVarible();
      break;
  }
}
