#include <gtest/gtest.h>

#include <vector>

#include "data/net_records.h"
#include "logic/offline_game.h"

namespace {

TEST_F(OfflineGameTest, ServerListsAreStoredInTheDataManager) {
  DiamondBuyGoodsData gold{7, 500, 10};
  std::vector<DiamondBuyGoodsData*> shop{&gold};
  logic_->ReceiveShopListByType(shop, 1);
  ASSERT_EQ(data_->GetShopListByType(1)->size(), 1u);
  EXPECT_EQ(data_->GetShopListByType(1)->front()->quantity, 500);

  RecommendAppInfo first, second, again;
  first.appId = 1;
  second.appId = 2;
  again.appId = 1;
  std::vector<RecommendAppInfo*> page{&first, &second};
  logic_->ReceiveRecommendList(page, 12);
  EXPECT_EQ(data_->getTotalRecomend(), 12);
  EXPECT_EQ(data_->GetRecommendApplist().size(), 2u);
  // A page repeating an app already held is a broken list: the held list is dropped whole.
  std::vector<RecommendAppInfo*> repeat{&again};
  logic_->ReceiveRecommendList(repeat, 12);
  EXPECT_TRUE(data_->GetRecommendApplist().empty());
}

}  // namespace
