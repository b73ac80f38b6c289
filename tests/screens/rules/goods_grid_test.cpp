/*
 * Checks the arithmetic and decisions behind a goods list three columns wide, by plain calls
 * without a screen. Tables pair inputs with expected answers, and the failure messages identify
 * the case. The tests share no state and can run in any order.
 */
#include "screens/rules/goods_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using goods_grid::Choice;

TEST(GoodsGrid, RowsShowThreeGoodsAndTheLastRowTheRest) {
  const struct {
    int goods;
    int rows;
    std::vector<int> columns;  // shown per row, one row past the last included
  } cases[] = {
      {6, 2, {3, 3, 0}},    {7, 3, {3, 3, 1, 0}}, {8, 3, {3, 3, 2, 0}},
      {9, 3, {3, 3, 3, 0}}, {1, 1, {1, 0}},       {0, 0, {0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(goods_grid::rowCount(c.goods), c.rows) << c.goods << " goods";
    for (size_t row = 0; row < c.columns.size(); ++row) {
      // With 7 goods, rows 0 and 1 show three, row 2 shows 7 - 6 = 1, and row 3 shows 0, not a
      // negative count.
      EXPECT_EQ(goods_grid::shownColumns(static_cast<int>(row), c.goods), c.columns[row])
          << c.goods << " goods, row " << row;
    }
  }
  EXPECT_EQ(goods_grid::shownColumns(-1, 6), 0);
}

TEST(GoodsGrid, ButtonsNameTheirColumn) {
  EXPECT_EQ(goods_grid::columnOfButton(18), 0);
  EXPECT_EQ(goods_grid::columnOfButton(16), 1);
  EXPECT_EQ(goods_grid::columnOfButton(34), 2);
  // An unknown button falls back to the first column.
  EXPECT_EQ(goods_grid::columnOfButton(99), 0);
}

TEST(GoodsGrid, ChoosingChecksSlotsBeforeMoneyAndLetsAChosenItemGo) {
  const struct {
    const char* what;
    bool chosen;
    int count, slots, canUse;
    Choice choice;
  } cases[] = {
      {"free slot, enough money", false, 1, 3, 0, Choice::kChoose},
      {"all slots full", false, 3, 3, 0, Choice::kSlotsFull},
      {"full and poor: the slots come first", false, 3, 3, -1, Choice::kSlotsFull},
      {"chosen while full: unchosen", true, 3, 3, 0, Choice::kUnchoose},
      {"chosen and now poor: still unchosen", true, 1, 3, -2, Choice::kUnchoose},
      {"gold short", false, 0, 3, -1, Choice::kGoldShort},
      {"diamonds short", false, 0, 3, -2, Choice::kDiamondsShort},
      {"hearts short", false, 0, 3, -3, Choice::kRefused},
      {"no slots at all", false, 0, 0, 0, Choice::kSlotsFull},
  };
  for (const auto& c : cases) {
    // Unchoosing comes first, then full slots, then the price: with 3 of 3 slots taken and -1 for
    // gold, the answer is kSlotsFull.
    EXPECT_EQ(goods_grid::choose(c.chosen, c.count, c.slots, c.canUse), c.choice) << c.what;
  }
}

}  // namespace
