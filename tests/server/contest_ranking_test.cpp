// A player's place in a week's contest, as the storages keep it with counts per score bucket:
// the same as the player's position in the full ranking (highest score first, equal scores by
// who reached them first), on every storage, however the scores move between buckets.
#include <gtest/gtest.h>

#include <random>

#include "storage_backends.h"

namespace server {
namespace {

class ContestRanking : public ::testing::TestWithParam<testing::Backend> {
 protected:
  ContestRanking() : storage_(testing::openStorage(GetParam())) {}

  std::int64_t player(int n) {
    Account a;
    a.udid = "d" + std::to_string(n);
    a.nickname = "P" + std::to_string(n);
    EXPECT_TRUE(storage_->createAccount(a));
    return a.id;
  }
  // Every player's place against their position in the whole ranking.
  void expectPlacesMatchTheRanking(std::int64_t week, const std::vector<std::int64_t>& players) {
    const std::vector<RankedScore> all = storage_->topScores(week, int(players.size()) + 1);
    for (const RankedScore& r : all) {
      EXPECT_EQ(storage_->rankOf(week, r.account.id), r.ranking) << "score " << r.score;
    }
  }

  std::unique_ptr<Storage> storage_;
};

TEST_P(ContestRanking, PlacesMatchTheRankingAcrossBucketEdgesTiesAndRaises) {
  std::vector<std::int64_t> players;
  for (int i = 0; i < 12; ++i) players.push_back(player(i));
  // Scores at and beside the edges of a bucket, equal ones, and raises within and across buckets.
  const std::vector<std::pair<int, std::int64_t>> reports = {
      {0, 999},  {1, 1000}, {2, 1001}, {3, 1000}, {4, 0},         {5, 10'000'000}, {6, 1999},
      {7, 2000}, {0, 1000}, {4, 999},  {8, 1000}, {1, 1500},      {9, 500},        {10, 999},
      {11, 999}, {6, 1998}, {2, 1001}, {9, 2000}, {4, 10'000'000}};
  for (const auto& [who, score] : reports) {
    ASSERT_TRUE(storage_->recordContestScore(7, players[std::size_t(who)], score));
    expectPlacesMatchTheRanking(7, players);
  }
  EXPECT_EQ(storage_->rankOf(7, players[5]), 1) << "10,000,000 reached first";
  EXPECT_EQ(storage_->rankOf(7, players[4]), 2);
  EXPECT_FALSE(storage_->rankOf(8, players[5])) << "another week";
}

TEST_P(ContestRanking, PlacesMatchTheRankingForManyRandomReports) {
  std::vector<std::int64_t> players;
  for (int i = 0; i < 200; ++i) players.push_back(player(i));
  std::mt19937 random(22);
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t score =
        std::int64_t(random() % 8000) / 7 * 7;  // ties and every bucket up to 8
    ASSERT_TRUE(storage_->transaction([&] {
      return storage_->recordContestScore(3, players[random() % players.size()], score);
    }));
  }
  expectPlacesMatchTheRanking(3, players);
}

LUMERATH_ON_EVERY_BACKEND(ContestRanking);

}  // namespace
}  // namespace server
