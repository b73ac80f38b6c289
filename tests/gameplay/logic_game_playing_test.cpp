/*
 * Plays whole rounds through the real round screen on the null backend and checks what a player
 * would see and hear: labels, sprites, buttons, sounds and the status the game ends up in. Each
 * test gets a screen, by start() or by hand, then moves it on by updateStatus for the rules and
 * Director::mainLoop for the drawn frame. Those two are separate calls, and several tests rest on
 * the gap between them, because sprites and removal sounds catch up at the frame. Taps come from a
 * fixed position or from a RandomTapper with fixed arguments, and the results are read back from
 * status_, the play data, nodes found by tag and the audio device's list of calls.
 */
#include "gameplay/logic_game_playing.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/temp_dir.h"
#include "data/text_helpers.h"
#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "gameplay/round_hooks.h"
#include "gameplay/rules/random_tapper.h"
#include "gameplay/rules/round_recording.h"
#include "logic/sound_mgr.h"
#include "platform/random.h"
#include "platform/testing/test_host_services.h"
#include "round_screen_fixture.h"
#include "ui/label.h"
#include "ui/menu_item_sprite.h"
#include "ui/ui_layer.h"

namespace {

class LogicGamePlayingTest : public ::testing::Test, protected RoundScreenFixture {
 protected:
  void SetUp() override { setUpScreen(640, 960); }
  void TearDown() override { tearDownScreen(); }

  // One logic tick and one engine frame of the same length.
  void tick(int count = 1) {
    // The count is an upper bound: the loop stops once the round has left the playing status, so
    // tick(5000) means "to the end of the round" and a finished round is not ticked again.
    for (int i = 0; i < count && status_.mainStatus == MainStatusGamePlaying; ++i) {
      // Rules first, then the frame, so that what a test reads from the screen after tick()
      // includes the last tick.
      round_->updateStatus(kTick);
      engine::Director::instance().mainLoop(kTick);
    }
  }
  // The picture file (without its folder) on the pause button's normal face.
  std::string pauseFace() const {
    auto* button = dynamic_cast<ZVMenuItemSprite*>(round_->uiLayer()->GetNodeByTag(8));
    engine::Sprite* face = button ? button->GetNormalSprite() : nullptr;
    if (!face || !face->getTexture()) return "<none>";
    const std::string& name = face->getTexture()->getName();
    // A name without a slash comes back whole: find_last_of gives npos, and npos + 1 wraps to 0.
    return name.substr(name.find_last_of('/') + 1);
  }
  bool visible(int tag) const {
    engine::Node* node = round_->uiLayer()->GetNodeByTag(tag);
    return node && node->isVisible();
  }
  std::string text(int tag) const {
    auto* label = dynamic_cast<ZVLabel*>(round_->uiLayer()->GetNodeByTag(tag));
    return label ? label->getString() : "<no label>";
  }

  // How many of the audio device's calls so far name `what`.
  int audioCalls(const std::string& what) const { return audioCalls("", what); }
  // The same among the calls that begin with `kind` (as "playEffect ").
  int audioCalls(const std::string& kind, const std::string& what) const {
    int count = 0;
    for (const std::string& call : backend_->audio.calls()) {
      // rfind with position 0 tests only the start of the call, so it is a prefix check, and an
      // empty kind matches every call. The bool adds 0 or 1, so a call counts once however often
      // it contains the text.
      count += call.rfind(kind, 0) == 0 && call.find(what) != std::string::npos;
    }
    return count;
  }
};

TEST_F(LogicGamePlayingTest, BuildsTheRoundScreenAndStartsTheClockAfterGo) {
  LogicGamePlaying& round = start();
  ASSERT_NE(round.uiLayer(), nullptr);
  EXPECT_EQ(round.boardView()->diamondSpriteCount(), 56u);
  EXPECT_FALSE(visible(9)) << "pause panel";
  EXPECT_TRUE(visible(14)) << "board";
  EXPECT_FALSE(visible(8)) << "the pause button waits for go";
  EXPECT_EQ(text(11), "0");
  EXPECT_EQ(text(29), "60");
  for (int lamp : {3, 4, 5, 6, 7, 34, 35}) EXPECT_FALSE(visible(lamp)) << lamp;
  // The cells' spacing comes from the template cells; row 0 lies above row 1.
  const Board& board = round.session().rules().board();
  EXPECT_GT(board.cellWidth(), 10.0f);
  // Cell 49 is column 0 of the last row (0 + 7 * 7), so the top row has the larger y here.
  EXPECT_GT(board.cellCentre(0).y, board.cellCentre(49).y);

  tick();
  EXPECT_EQ(status_.subStatus, kSubStatusRoundReadyGo);
  // With the tick above this makes 67, enough for ready and go to pass and for play to begin.
  tick(66);
  EXPECT_EQ(status_.subStatus, kSubStatusRoundPlaying);
  EXPECT_TRUE(visible(8));
  tick(41);
  EXPECT_EQ(text(29), "58");

  // A touch on a diamond's sprite reaches its cell: removed, or flashed grey for a miss.
  tick(20);
  // Two opposite corners and the middle: cell 24 is column 3, row 3 (3 + 7 * 3), and cell 55 is
  // column 6, row 7.
  for (int cell : {0, 24, 55}) {
    engine::Sprite* sprite = round.boardView()->diamondSprite(cell);
    ASSERT_NE(sprite, nullptr);
    // The sprite's position is relative to its parent, while a touch arrives in world coordinates.
    const engine::Vec2 world = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
    // An earlier touch in this loop may have removed diamonds and set others falling, so this cell
    // may not be settled; the reaction below is expected of settled cells.
    if (board.cell(cell)->status != DiamondStatusNormal) continue;
    round.LogicTouchBegan(world, 0);
    const GPDiamondInfo& info = *board.cell(cell);
    // Read before the next tick, while the removal or the grey flash is still fresh.
    EXPECT_TRUE(info.status == DiamondStatusRemoving || info.greyLeft > 0.0f) << cell;
    round.LogicTouchEnded(world, world);
    tick(20);
  }
  round.LogicTouchBegan({-50, -50}, 0);  // outside the board: nothing
}

TEST_F(LogicGamePlayingTest, ButtonsPauseResumeAndQuit) {
  LogicGamePlaying& round = start();
  tick(70);
  EXPECT_EQ(pauseFace(), "UI_Pause.png");
  round.ZVUIButtonCallBack(round.uiLayer(), nullptr, 8);
  EXPECT_EQ(status_.subStatus, kSubStatusRoundPaused);
  EXPECT_TRUE(visible(9));
  EXPECT_FALSE(visible(14));
  EXPECT_EQ(pauseFace(), "UI_Resume.png") << "while paused the button shows that it plays on";
  round.ZVUIButtonCallBack(round.uiLayer(), nullptr, 8);
  EXPECT_EQ(status_.subStatus, kSubStatusRoundPlaying) << "and a press on it does";
  EXPECT_EQ(pauseFace(), "UI_Pause.png");
  round.ZVUIButtonCallBack(round.uiLayer(), nullptr, 8);
  ASSERT_EQ(status_.subStatus, kSubStatusRoundPaused);
  // Compared for exact equality after 40 ticks: a paused round must take nothing at all off the
  // clock.
  const float left = data_->getGamePlayData()->remainingTime;
  tick(40);
  EXPECT_EQ(data_->getGamePlayData()->remainingTime, left);
  round.ZVUIButtonCallBack(round.uiLayer(), nullptr, 12);  // no such button
  EXPECT_EQ(status_.subStatus, kSubStatusRoundPaused);
  round.ZVUIButtonCallBack(round.uiLayer(), nullptr, 10);
  EXPECT_EQ(status_.subStatus, kSubStatusRoundPlaying);
  EXPECT_FALSE(visible(9));
  EXPECT_TRUE(visible(14));
  // Pressed during play, with no pause first, this button leaves straight for the menu.
  round.ZVUIButtonCallBack(round.uiLayer(), nullptr, 37);
  EXPECT_EQ(status_,
            (GameStatus{MainStatusMainMenu, kSubStatusMenuItemPage, kDetailStatusDefault}));
}

TEST_F(LogicGamePlayingTest, WithoutItsLayoutTheRoundStillRuns) {
  // start() is not used here: the test sets the status and builds the screen itself, so that init
  // can be given null where the layout would be.
  status_ = GameStatus{MainStatusGamePlaying, kSubStatusRoundRequested, kDetailStatusDefault};
  round_ = engine::makeRef<LogicGamePlaying>();
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous one is put back as soon as init has
  // returned.
  const engine::DiagnosticSink previous =
      engine::setDiagnosticSink([&](const std::string& line) { lines.push_back(line); });
  ASSERT_TRUE(round_->init(nullptr, &status_, nullptr));
  engine::setDiagnosticSink(previous);
  // The whole list is compared, so a second diagnostic would fail this as surely as a missing one.
  EXPECT_EQ(lines,
            std::vector<std::string>{
                "YouXiZhong.zvui: the round layout is missing; the round shows only its board"});
  scene_->addChild(round_);
  round_->LogicTouchBegan({100, 100}, 0);
  tick(100);
  EXPECT_EQ(status_.subStatus, kSubStatusRoundPlaying);
  EXPECT_EQ(round_->boardView()->diamondSpriteCount(), 56u);
}

TEST_F(LogicGamePlayingTest, PlaysTheRoundsSounds) {
  ZVSoundMgr::ShareMgr()->SetEffectVoice(1.0f);
  LogicGamePlaying& round = start();
  tick(70);
  EXPECT_EQ(audioCalls("playEffect ", "Voice_Ready.mp3"), 1);
  EXPECT_EQ(audioCalls("playEffect ", "Voice_Go.mp3"), 1);
  // Just above ten seconds, so that the single tick below carries the clock past the mark where
  // the countdown starts.
  data_->getGamePlayData()->remainingTime = 10.01f;
  tick();
  EXPECT_EQ(audioCalls("playBackgroundMusic"), 1) << "the countdown plays as music";
  EXPECT_EQ(audioCalls("Sound_GameTimer.mp3 loop=0"), 1);
  round.changeGameStatusPause();
  EXPECT_EQ(audioCalls("pauseBackgroundMusic"), 1);
  EXPECT_GE(audioCalls("playEffect ", "Sound_Click.mp3"), 1);
  round.resumeFromGameStatusPause();
  EXPECT_EQ(audioCalls("resumeBackgroundMusic"), 1);
  // A removal right after go is the first of a chain.
  for (const CellGroup& group : round.session().rules().board().removableGroups()) {
    // One tap on the first group is enough. The loop ends here because the tap changes the board
    // the list was made from.
    round.tapBoard(round.session().rules().board().cellCentre(group.front()));
    break;
  }
  EXPECT_EQ(audioCalls("playEffect ", "Sound_1Eliminate.mp3"), 0)
      << "a removal's sound waits for the frame";
  // A frame of zero length: no game time passes, so the sound that appears is due to the frame and
  // not to a tick.
  engine::Director::instance().mainLoop(0);
  EXPECT_EQ(audioCalls("playEffect ", "Sound_1Eliminate.mp3"), 1);
  EXPECT_EQ(data_->getGamePlayData()->chainCount, 1);
}

TEST_F(LogicGamePlayingTest, EveryDrawnFrameShowsTheBoardAsItIsEvenWhenTicksOutrunFrames) {
  // The displays follow the rules when drawn; taps, and up to three ticks, may come between
  // two drawn frames (a slow frame runs the ticks it missed), with every item in play.
  RoundHooks hooks;
  hooks.items = std::vector<int>{0, 1, 2, 3, 4, 5};
  installRoundHooks(&hooks);
  LogicGamePlaying& round = start();
  // Declared after hooks and so destroyed before it: the installed pointer is withdrawn while
  // hooks still exists, also when an ASSERT returns early.
  struct Uninstall {
    ~Uninstall() { installRoundHooks(nullptr); }
  } uninstall;
  RandomTapper tapper(4, 1);
  SeededRandom frameRandom(21);
  const RoundRules& rules = round.session().rules();
  int checkedFrames = 0;
  for (int frame = 0; frame < 1500 && status_.mainStatus == MainStatusGamePlaying; ++frame) {
    // The remainder is 0, 1 or 2, which gives one to three ticks before the frame.
    const int ticks = 1 + static_cast<int>(frameRandom.next() % 3);
    for (int i = 0; i < ticks && status_.mainStatus == MainStatusGamePlaying; ++i) {
      if (auto point = tapper.nextTap(rules)) round.tapBoard(*point);
      round.updateStatus(kTick);
    }
    // The round may have ended within the ticks above, and then there is no board in play to
    // compare.
    if (status_.mainStatus != MainStatusGamePlaying) break;
    engine::Director::instance().mainLoop(0);
    ++checkedFrames;
    // Made anew for each frame; insert reports false when an earlier cell already holds the same
    // sprite.
    std::set<engine::Sprite*> seen;
    for (int cell = 0; cell < kBoardCells; ++cell) {
      const GPDiamondInfo& info = *rules.board().cell(cell);
      engine::Sprite* sprite = round.boardView()->diamondSprite(cell);
      if (info.status == DiamondStatusNormal || info.status == DiamondStatusFalling) {
        ASSERT_NE(sprite, nullptr) << "frame " << frame << " cell " << cell;
        EXPECT_TRUE(sprite->isVisible()) << "frame " << frame << " cell " << cell;
        const BoardPoint at = rules.board().spritePosition(cell);
        EXPECT_EQ(sprite->getPosition(), (engine::Vec2{at.x, at.y}))
            << "frame " << frame << " cell " << cell;
        EXPECT_TRUE(seen.insert(sprite).second)
            << "frame " << frame << ": two cells share a sprite";
      } else if (info.status == DiamondStatusEmpty || info.status == DiamondStatusRemoving) {
        // A bursting diamond's sprite belongs to its burst, and an empty cell has none.
        EXPECT_EQ(sprite, nullptr)
            << "frame " << frame << " cell " << cell << " status " << info.status;
      }
    }
    std::string written;  // the results' way: thousands separators
    ZVGetNumberFormatShow(static_cast<unsigned long long>(rules.numbers().score), written);
    EXPECT_EQ(text(11), written) << "frame " << frame;
    // One wrong frame tends to spoil those after it, so the test stops at the first and keeps the
    // output readable.
    if (HasFailure()) return;
  }
  // Guards against passing with little checked. Even at three ticks to every frame, a round of
  // about 2,500 ticks gives some 830 frames.
  EXPECT_GT(checkedFrames, 600);
}

TEST_F(LogicGamePlayingTest, AWaitingSoundKeepsItsPlaceBeforeTheSoundsThatFollowIt) {
  ZVSoundMgr::ShareMgr()->SetEffectVoice(1.0f);
  LogicGamePlaying& round = start();
  tick(70);
  for (const CellGroup& group : round.session().rules().board().removableGroups()) {
    round.tapBoard(round.session().rules().board().cellCentre(group.front()));
    break;
  }
  // Leaving stops every sound; the removal asked for before it still plays, and first.
  round.quitToMainMenu();
  const std::vector<std::string>& calls = backend_->audio.calls();
  // Gives the index of the first call that contains the text, or -1 when there is none.
  auto at = [&calls](const std::string& what) {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].find(what) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  };
  ASSERT_GE(at("Sound_1Eliminate.mp3"), 0) << "the removal's sound was lost";
  // If effects were not stopped at all, the right side would be -1 and this would fail too.
  EXPECT_LT(at("Sound_1Eliminate.mp3"), at("stopAllEffects"));
}

TEST_F(LogicGamePlayingTest, EverySoundOfARoundIsLoadedBeforeItsFirstTick) {
  // Loading a sound the first time it plays would stall that tick of play.
  ZVSoundMgr::ShareMgr()->SetEffectVoice(1.0f);
  LogicGamePlaying& round = start();
  // Marks the border in the call list: entries below this index were made while the screen was
  // built, before any tick.
  const size_t loadedBeforePlay = backend_->audio.calls().size();
  RandomTapper tapper(9, 2);
  for (int i = 0; i < 2600 && status_.mainStatus == MainStatusGamePlaying; ++i) {
    if (auto point = tapper.nextTap(round.session().rules())) round.tapBoard(*point);
    tick();
  }
  const std::vector<std::string>& calls = backend_->audio.calls();
  auto loadedEarly = [&](const std::string& path) {
    for (size_t i = 0; i < loadedBeforePlay; ++i) {
      if (calls[i] == "preloadEffect " + path) return true;
    }
    return false;
  };
  int played = 0;
  for (size_t i = loadedBeforePlay; i < calls.size(); ++i) {
    if (calls[i].rfind("playEffect ", 0) != 0) continue;
    ++played;
    // "playEffect " is 11 characters long and the path runs from there to the last " loop=". In
    // "playEffect a.mp3 loop=0" that text begins at 16, so 16 - 11 = 5 characters are taken:
    // "a.mp3".
    const std::string path = calls[i].substr(11, calls[i].rfind(" loop=") - 11);
    EXPECT_TRUE(loadedEarly(path)) << path << " was first loaded in play";
  }
  EXPECT_GT(played, 20) << "the round played too little to show anything";
}

TEST_F(LogicGamePlayingTest, RestartWithoutHeartsGoesToTheBuyHeartsPopUp) {
  LogicGamePlaying& round = start();
  // Emptied after the round has started, so that it is the restart that meets the empty count. The
  // last check shows that the refused restart does not push the count below zero.
  DataLocalUser::sharedUserData()->setRedHeartCnt(0);
  tick(10);
  round.ZVUIButtonCallBack(round.uiLayer(), nullptr, 33);
  EXPECT_EQ(status_,
            (GameStatus{MainStatusMainMenu, kSubStatusMenuItemPage, kDetailStatusBuyHearts}));
  EXPECT_EQ(DataLocalUser::sharedUserData()->getRedHeartCnt(), 0);
}

TEST_F(LogicGamePlayingTest, ARecordedRoundReplaysOnTheScreenToTheSameScore) {
  // Seeding reports boards it cannot help; expected here.
  testing::internal::CaptureStdout();
  RoundRecorder recorder;
  RandomTapper tapper(3, 5);
  RoundHooks hooks;
  hooks.recorder = &recorder;
  hooks.seed = 2024;
  hooks.items = std::vector<int>{0, 2, 3, 4, 5};
  // Taps are made after each tick from the board as it then stands. The tapper is captured by
  // reference and keeps its own state from tick to tick.
  hooks.afterTick = [&](LogicGamePlaying& round) {
    if (auto point = tapper.nextTap(round.session().rules())) round.tapBoard(*point);
  };
  installRoundHooks(&hooks);
  start();
  tick(5000);
  ASSERT_EQ(status_,
            (GameStatus{MainStatusMainMenu, kSubStatusMenuItemPage, kDetailStatusRoundResults}));
  // A copy, so the second round is compared with values that no longer depend on the recorder.
  const RoundRecording recorded = recorder.recording();
  ASSERT_TRUE(recorded.finished);
  EXPECT_GT(recorded.finalScore, 10000);
  EXPECT_EQ(data_->getGamePlayData()->score, recorded.finalScore);
  // Takes the finished screen out of the scene before start() builds the second one.
  round_->removeFromParent();

  // Something else draws from the random source in between: the replay seeds it again.
  GC_RandomSeed(99);
  RoundReplayer replayer(recorded);
  // No seed and no afterTick are set here: the draws and the taps must come from the recording, or
  // the comparison would prove nothing.
  RoundHooks replay;
  replay.replayer = &replayer;
  replay.items = recorded.items;
  installRoundHooks(&replay);
  start();
  tick(5000);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status_.detailStatus, kDetailStatusRoundResults);
  EXPECT_EQ(data_->getGamePlayData()->score, recorded.finalScore);
  // Different boards can reach the same score, so the state of the rules is compared as well.
  // round_ still holds the screen after the round has ended, which keeps its rules readable.
  EXPECT_EQ(roundStateHash(round_->session().rules()), recorded.boardHash);
}

}  // namespace
