// A reported score counts only when the server's replay of the round's recording, with the
// game's own rules, reaches it: forged reports of every kind are refused and book nothing, and
// a corpus of rounds played by the rules with random taps and items is accepted whole.
#include <gtest/gtest.h>

#include <cmath>

#include "diagnostic_capture.h"
#include "game_rules.h"
#include "rules_client.h"
#include "storage_backends.h"
#include "support/played_round.h"

namespace server {
namespace {

using testing::RulesClient;

constexpr std::int64_t kMonday = 1798416000;
constexpr int kRoundRefused = 12;
constexpr int kOutdatedClient = 13;

class RoundVerificationTest : public ::testing::TestWithParam<testing::Backend> {
 protected:
  RoundVerificationTest()
      : storage_(testing::openStorage(GetParam())), rules_(*storage_, settings()) {
    me_ = client_.registerPlayer("device", "Player", session_);
    // Every item unlocked, six slots and the money for many rounds.
    Account a = *storage_->accountById(me_);
    a.level = 10;
    a.itemSlots = 6;
    a.gold = 100'000'000;
    a.diamonds = 100'000'000;
    a.extraHearts = 100'000;  // every round here needs a heart, whenever it starts
    storage_->saveAccount(a);
  }
  RulesSettings settings() {
    RulesSettings s;
    s.now = [this] { return now_; };
    return s;
  }

  struct Round {
    std::string id;
    std::uint32_t seed = 0;
  };
  Round start(const std::vector<int>& items) {
    const Json::Value reply = client_.call(2004, RulesClient::itemPurchase(me_, items), session_);
    EXPECT_EQ(reply["res_code"].asInt(), 0);
    return {reply["round_id"].asString(), std::uint32_t(reply["seed"].asInt64())};
  }
  // The round played at once, the clock moved on by its own time.
  played_round::PlayedRound play(const Round& round, const std::vector<int>& items,
                                 std::uint32_t tapper, std::uint32_t jitter = 0) {
    played_round::PlayedRound played = played_round::play(round.seed, items, tapper, jitter);
    EXPECT_FALSE(played.compact.empty());
    now_ += std::int64_t(std::ceil(played.seconds)) + 1;
    return played;
  }
  int report(const Round& round, std::int64_t score, const std::string& recording) {
    return client_
        .call(2009, RulesClient::scoreReport(me_, score, round.id, recording), session_)["res_code"]
        .asInt();
  }
  std::int64_t gold() { return storage_->accountById(me_)->gold; }
  static std::string encoded(const RoundRecording& recording) {
    std::string text, error;
    EXPECT_TRUE(encodeCompactRecording(recording, text, error)) << error;
    return text;
  }
  // The same round with one tap moved by a cell (left, or right at the board's left edge).
  static RoundRecording withOneTapMoved(RoundRecording recording, std::size_t which) {
    std::vector<RecordedTap*> taps;
    for (RecordedTap& input : recording.taps) {
      if (input.input == RoundInput::Tap) taps.push_back(&input);
    }
    RecordedTap& tap = *taps[which % taps.size()];
    tap.x +=
        tap.x - recording.board[2] < recording.board[0] ? recording.board[2] : -recording.board[2];
    return recording;
  }

  testing::DiagnosticCapture diagnostics_;
  std::int64_t now_ = kMonday + 3600;
  std::unique_ptr<Storage> storage_;
  GameRules rules_;
  RulesClient client_{rules_};
  Session session_;
  std::int64_t me_ = 0;
};

TEST_P(RoundVerificationTest, ARoundReallyPlayedCountsItsScore) {
  ::testing::internal::CaptureStdout();  // the rules' own lines about boards they reseed
  const std::vector<int> items{4, 0, 1};
  const Round round = start(items);
  const played_round::PlayedRound played = play(round, items, 3, 9);
  ::testing::internal::GetCapturedStdout();
  ASSERT_GT(played.score, 0);
  const std::int64_t before = gold();
  ASSERT_EQ(report(round, played.score, played.compact), 0);
  EXPECT_EQ(gold(), before + played.score / 100);
}

TEST_P(RoundVerificationTest, ForgedReportsAreRefusedAndBookNothing) {
  ::testing::internal::CaptureStdout();
  const std::vector<int> items{0, 3};
  const Round round = start(items);
  const Round other = start(items);
  const Round third = start({});
  const played_round::PlayedRound played = play(round, items, 5);
  const played_round::PlayedRound otherPlayed = played_round::play(other.seed, items, 5);
  const played_round::PlayedRound withoutItems = played_round::play(third.seed, {}, 7);
  ::testing::internal::GetCapturedStdout();
  const std::int64_t before = gold();

  // A tap moved onto another cell of the group it hit changes nothing: the one moved here
  // makes another round.
  std::size_t tap = 0;
  while (replayRound(withOneTapMoved(played.recording, tap)).boardHash ==
         played.recording.boardHash)
    ++tap;
  RoundRecording claimed = played.recording;
  claimed.finalScore += 1000;
  const struct {
    const char* what;
    std::int64_t score;
    std::string recording;
  } forged[] = {
      {"any score", 10'000'000, played.compact},
      {"a recording claiming more", played.score + 1000, encoded(claimed)},
      {"no recording", played.score, ""},
      {"a recording that is not one", played.score, "bm90IGEgcm91bmQ="},
      {"another round's recording", otherPlayed.score, otherPlayed.compact},
      {"a round played without the items bought", withoutItems.score, withoutItems.compact},
      {"a changed tap", played.score, encoded(withOneTapMoved(played.recording, tap))},
  };
  for (const auto& f : forged) {
    EXPECT_EQ(report(round, f.score, f.recording), kRoundRefused) << f.what;
  }
  EXPECT_EQ(gold(), before);
  Json::Value old = RulesClient::scoreReport(me_, 10'000'000, round.id, "");
  old.removeMember("round_id");
  old.removeMember("recording");
  EXPECT_EQ(client_.call(2009, old, session_)["res_code"].asInt(), kOutdatedClient)
      << "an old client's report";

  // The honest report still counts, once; its round cannot be reported again with another one.
  ASSERT_EQ(report(round, played.score, played.compact), 0);
  const std::int64_t paid = gold();
  EXPECT_EQ(report(round, played.score, played.compact), 0)
      << "sent again, it gets the same answer";
  EXPECT_EQ(report(round, otherPlayed.score, otherPlayed.compact), kRoundRefused)
      << "a reused round identity";
  EXPECT_EQ(gold(), paid);
  EXPECT_TRUE(diagnostics_.saw("refused"));

  // Another account cannot report this player's round.
  Session theirs;
  const std::int64_t them = client_.registerPlayer("other-device", "Other", theirs);
  EXPECT_EQ(
      client_
          .call(2009,
                RulesClient::scoreReport(them, otherPlayed.score, other.id, otherPlayed.compact),
                theirs)["res_code"]
          .asInt(),
      kRoundRefused);
}

TEST_P(RoundVerificationTest, ARoundMustTakeAboutTheTimeItClaims) {
  ::testing::internal::CaptureStdout();
  const Round slow = start({});
  const played_round::PlayedRound slowPlayed = played_round::play(slow.seed, {}, 11);
  const Round fast = start({});
  const played_round::PlayedRound fastPlayed = played_round::play(fast.seed, {}, 12);
  const Round honest = start({});
  const played_round::PlayedRound honestPlayed = played_round::play(honest.seed, {}, 13);
  ::testing::internal::GetCapturedStdout();
  // Reported after a few seconds: the round claims a minute that did not pass.
  now_ += 5;
  EXPECT_EQ(report(fast, fastPlayed.score, fastPlayed.compact), kRoundRefused);
  // A round played at a tenth of real speed: ten times its time passed.
  now_ += std::int64_t(10 * slowPlayed.seconds);
  EXPECT_EQ(report(slow, slowPlayed.score, slowPlayed.compact), kRoundRefused);
  EXPECT_TRUE(diagnostics_.saw("s of its own time in"));
  // Within the tolerance: the round's time and a little more for the results screen.
  const Round late = start({});
  ::testing::internal::CaptureStdout();
  const played_round::PlayedRound latePlayed = played_round::play(late.seed, {}, 13);
  ::testing::internal::GetCapturedStdout();
  now_ += std::int64_t(latePlayed.seconds + kRoundTimeBehind) - 1;
  EXPECT_EQ(report(late, latePlayed.score, latePlayed.compact), 0);
  (void)honestPlayed;
}

// Rounds played by the game's rules with random taps, random items in a random order and an
// uneven frame time: every one is accepted. The same rounds with one tap moved by a cell are
// refused, or, where the moved tap changed nothing, replay to the score reported.
TEST_P(RoundVerificationTest, ACorpusOfPlayedRoundsIsAcceptedAndTheirAlteredCopiesAreNot) {
  SeededRandom pick(2027);
  int accepted = 0, refused = 0, unchanged = 0;
  ::testing::internal::CaptureStdout();
  for (int n = 0; n < 1000; ++n) {
    std::vector<int> items;
    for (int item : {0, 1, 2, 3, 4, 5}) {
      if (pick.next() % 2) items.insert(items.begin() + pick.next() % (items.size() + 1), item);
    }
    const Round round = start(items);
    const played_round::PlayedRound played =
        play(round, items, pick.next(), 1 + pick.next() % 1000);
    const RoundRecording moved = withOneTapMoved(played.recording, pick.next());
    if (report(round, played.score, encoded(moved)) == 0) {
      // The moved tap fell where nothing could be removed either way.
      EXPECT_EQ(replayRound(moved).score, played.score);
      ++unchanged;
      continue;
    }
    ++refused;
    if (report(round, played.score, played.compact) == 0) ++accepted;
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(accepted, refused) << "every honest round was accepted";
  // A tap moved onto another cell of the group it hit removes the same group.
  EXPECT_GE(accepted, 300) << unchanged << " moved taps changed nothing";
}

LUMERATH_ON_EVERY_BACKEND(RoundVerificationTest);

}  // namespace
}  // namespace server
