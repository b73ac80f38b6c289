#include "gameplay/rules/round_recording.h"

#include <gtest/gtest.h>

#include "gameplay/rules/compact_recording.h"
#include "gameplay/rules/random_tapper.h"

namespace {

const std::vector<int> kAllItems{0, 1, 4, 5, 3, 2};

void prepare(RoundRules& rules, const RoundRecording* recorded) {
  if (recorded) {
    rules.board().setGeometry({recorded->board[0], recorded->board[1]}, recorded->board[2],
                              recorded->board[3]);
    rules.setSelectedItems(recorded->items);
  } else {
    rules.board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
    rules.setSelectedItems(kAllItems);
  }
  rules.numbers().itemsEnabled = true;
  rules.startRound();
}

// Plays a round with an uneven dt, as a windowed run has, and records it.
RoundRecording playRecordedRound(uint32_t seed, uint32_t tapperSeed) {
  SeededRandom source(seed);
  RoundRules rules(source);
  prepare(rules, nullptr);
  RoundRecorder recorder;
  recorder.begin(seed, kAllItems, rules);
  RandomTapper tapper(tapperSeed, 6);
  SeededRandom jitter(tapperSeed + 1);
  while (rules.exit() == RoundExit::None && recorder.tick() < 10000) {
    // A pause in the middle of the round: the ticks go on, the round stands still.
    if (recorder.tick() == 1200) {
      recorder.button(RoundInput::Pause);
      rules.changeGameStatusPause();
    } else if (recorder.tick() == 1300) {
      recorder.button(RoundInput::Resume);
      rules.resumeFromGameStatusPause();
    }
    if (auto point = tapper.nextTap(rules)) {
      recorder.tap(point->x, point->y);
      rules.touchBoard(*point);
    }
    const float dt = 0.025f + static_cast<float>(jitter.next() % 9) * 0.001f;
    rules.updateStatus(dt);
    recorder.tickDone(dt);
  }
  recorder.finish(rules);
  return recorder.recording();
}

RoundRecording replay(const RoundRecording& recorded) {
  SeededRandom source(recorded.seed);
  RoundRules rules(source);
  prepare(rules, &recorded);
  RoundReplayer replayer(recorded);
  RoundRecorder again;
  again.begin(recorded.seed, recorded.items, rules);
  while (rules.exit() == RoundExit::None && replayer.ticksLeft(again.tick())) {
    for (const RecordedTap& tap : replayer.tapsDue(again.tick())) {
      if (tap.input == RoundInput::Tap) {
        again.tap(tap.x, tap.y);
        rules.touchBoard({tap.x, tap.y});
      } else if (tap.input == RoundInput::Pause) {
        again.button(tap.input);
        rules.changeGameStatusPause();
      } else if (tap.input == RoundInput::Resume) {
        again.button(tap.input);
        rules.resumeFromGameStatusPause();
      }
    }
    const float dt = replayer.dtOf(again.tick(), 0.025f);
    rules.updateStatus(dt);
    again.tickDone(dt);
  }
  again.finish(rules);
  return again.recording();
}

TEST(RoundRecording, ARecordedRoundReplaysToTheSameScoreAndBoard) {
  // Seeding reports the boards it cannot help; those lines are expected here.
  testing::internal::CaptureStdout();
  const RoundRecording recorded = playRecordedRound(77, 5);
  ASSERT_TRUE(recorded.finished);
  EXPECT_GT(recorded.finalScore, 10000) << "the tapper really played";
  EXPECT_GT(recorded.taps.size(), 300u);

  RoundRecording loaded;
  std::string error;
  ASSERT_TRUE(RoundRecording::parse(recorded.serialise(), loaded, error)) << error;
  EXPECT_EQ(loaded.tickDts, recorded.tickDts);
  const RoundRecording replayed = replay(loaded);
  EXPECT_EQ(replayed.finalScore, recorded.finalScore);
  EXPECT_EQ(replayed.boardHash, recorded.boardHash);
  EXPECT_EQ(replayed.serialise(), recorded.serialise());

  // The same taps with another seed, or with one tap moved by a tick, make another round.
  RoundRecording forged = loaded;
  forged.seed = 78;
  EXPECT_NE(replay(forged).boardHash, recorded.boardHash);
  RoundRecording early = loaded;
  for (RecordedTap& tap : early.taps) {
    if (tap.input == RoundInput::Resume) tap.tick -= 50;
  }
  EXPECT_NE(replay(early).boardHash, recorded.boardHash) << "a shorter pause is another round";
  RoundRecording late = loaded;
  late.taps[3].tick += 1;
  late.taps[2].tick = std::min(late.taps[2].tick, late.taps[3].tick);
  EXPECT_NE(replay(late).boardHash, recorded.boardHash);
  testing::internal::GetCapturedStdout();
}

// The unattended player taps where a finger lands, on whole points, so its rounds travel with the
// score report on every screen's board, also where the cell centres fall between points (the
// tablet board).
TEST(RoundRecording, TheRandomPlayersRoundsFitTheCompactFormOnEveryScreensBoard) {
  struct Board {
    BoardPoint origin;
    float cell;
  };
  const Board kBoards[] = {{{28.0f, 354.0f}, 44.0f}, {{59.7330017f, 755.200012f}, 93.8670044f}};
  for (const Board& board : kBoards) {
    SCOPED_TRACE("cell " + std::to_string(board.cell));
    // Seeding reports the boards it cannot help; those lines are expected here.
    testing::internal::CaptureStdout();
    SeededRandom source(21);
    RoundRules rules(source);
    rules.board().setGeometry(board.origin, board.cell, board.cell);
    rules.setSelectedItems(kAllItems);
    rules.numbers().itemsEnabled = true;
    rules.startRound();
    RoundRecorder recorder;
    recorder.begin(21, kAllItems, rules);
    RandomTapper tapper(3, 6);
    while (rules.exit() == RoundExit::None && recorder.tick() < 10000) {
      if (auto point = tapper.nextTap(rules)) {
        recorder.tap(point->x, point->y);
        rules.touchBoard(*point);
      }
      const float dt = dtOfMilliseconds(16 + static_cast<int>(recorder.tick() % 7));
      rules.updateStatus(dt);
      recorder.tickDone(dt);
    }
    recorder.finish(rules);
    const RoundRecording played = recorder.recording();
    std::string text;
    std::string error;
    const bool encoded = encodeCompactRecording(played, text, error);
    RoundRecording decoded;
    const bool readBack = encoded && decodeCompactRecording(text, decoded, error);
    const RoundRecording replayed = readBack ? replay(decoded) : RoundRecording{};
    testing::internal::GetCapturedStdout();

    ASSERT_TRUE(played.finished);
    EXPECT_GT(played.finalScore, 10000) << "the tapper really played";
    ASSERT_TRUE(encoded) << error;
    ASSERT_TRUE(readBack) << error;
    EXPECT_EQ(replayed.finalScore, played.finalScore);
    EXPECT_EQ(replayed.boardHash, played.boardHash);
  }
}

// Rounds recorded by the desktop program (--dev-round --random-taps --record) at three screen
// sizes before the board's searches and the screen were reworked: the rules must still play
// them to the recorded score and board.
TEST(RoundRecording, RecordingsOfEarlierBuildsStillReplayToTheirScoreAndBoard) {
  const char* kFixtures[] = {"round-640x960-seed7.rec", "round-720x1280-seed11.rec",
                             "round-768x1024-seed7.rec"};
  testing::internal::CaptureStdout();
  for (const char* name : kFixtures) {
    RoundRecording recorded;
    std::string error;
    ASSERT_TRUE(RoundRecording::loadFromFile(
        std::string(LUMERATH_SOURCE_DIR) + "/tests/gameplay/fixtures/" + name, recorded, error))
        << error;
    ASSERT_TRUE(recorded.finished) << name;
    const RoundRecording replayed = replay(recorded);
    EXPECT_EQ(replayed.finalScore, recorded.finalScore) << name;
    EXPECT_EQ(replayed.boardHash, recorded.boardHash) << name;
  }
  testing::internal::GetCapturedStdout();
}

// A round recorded on x86-64, with an uneven dt and a pause. The same binary built for any
// other processor (the game ships on 64-bit ARM) must replay it to the score and board it
// recorded: every float step of the rules is the same there.
TEST(RoundRecording, ARoundRecordedOnX86ReplaysToItsScoreAndBoardHere) {
  RoundRecording recorded;
  std::string error;
  ASSERT_TRUE(RoundRecording::loadFromFile(
      std::string(LUMERATH_SOURCE_DIR) + "/tests/gameplay/fixtures/round_recorded_on_x86_64.rec",
      recorded, error))
      << error;
  ASSERT_TRUE(recorded.finished);
  testing::internal::CaptureStdout();
  const RoundRecording replayed = replay(recorded);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(replayed.finalScore, recorded.finalScore);
  EXPECT_EQ(replayed.boardHash, recorded.boardHash);
}

TEST(RoundRecording, RejectsTextThatIsNotARecording) {
  const char* bad[] = {
      "",
      "lumerath-round-recording 2\nseed 1\n",
      "lumerath-round-recording 1\n",
      "lumerath-round-recording 1\nseed x\n",
      "lumerath-round-recording 1\nseed 1\ntap 5 1.0\n",
      "lumerath-round-recording 1\nseed 1\ntap 9 1 1\ntap 3 1 1\n",
      "lumerath-round-recording 1\nseed 1\ntap -1 1 1\n",
      "lumerath-round-recording 1\nseed 1\nend 5 12\n",
      "lumerath-round-recording 1\nseed 1\njump 1 2 3\n",
      "lumerath-round-recording 1\nseed 99999999999\n",
      "lumerath-round-recording 1\nseed 1\nticks 0 0.025\n",
      "lumerath-round-recording 1\nseed 1\nticks 5 -0.025\n",
      "lumerath-round-recording 1\nseed 1\nticks 2000000 0.025\n",
      "lumerath-round-recording 1\nseed 1\nboard 1 2 0 60\n",
      "lumerath-round-recording 1\nseed 1\nitems 1 two\n",
      "lumerath-round-recording 1\nseed 1\npause\n",
      "lumerath-round-recording 1\nseed 1\ntap 9 1 1\nresume 3\n",
      "lumerath-round-recording 1\nseed 7\nitems 0 2\nticks 5 0.025\ntap 2 72 90\n",
  };
  for (const char* text : bad) {
    RoundRecording out;
    out.seed = 4242;
    std::string error;
    EXPECT_FALSE(RoundRecording::parse(text, out, error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.seed, 4242u) << "a bad text leaves the recording alone";
  }
  RoundRecording out;
  std::string error;
  EXPECT_FALSE(RoundRecording::loadFromFile("/nonexistent/round.rec", out, error));
  EXPECT_NE(error.find("/nonexistent/round.rec"), std::string::npos);
}

}  // namespace
