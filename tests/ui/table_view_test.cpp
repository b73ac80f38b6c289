/*
 * Drives scroll views and tables with touch points and fixed time steps, and checks positions, row
 * reuse and reported taps. The y axis points up: at rest the top of the list is at the view's top,
 * y = 100, and scrolling further down the list raises it. Rows is the table's delegate; it
 * supplies the count, keys and cells and records what the table reports back. The table is built
 * on the first call of table(), so rows_ must be set up before that.
 */
#include "ui/table_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sprite.h"
#include "ui/menu_item_sprite.h"
#include "ui/ui_fixture.h"

namespace {

// A 100 x 100 view at the scene's origin.
const engine::Rect kView{0, 0, 100, 100};

class ScrollTest : public UiTest {
 protected:
  engine::RefPtr<ZVScrollView> longList(float height) {
    auto view = engine::makeRef<ZVScrollView>();
    EXPECT_TRUE(view->initView(0, 0, kZVScrollVertical, kView));
    view->setContentSize({100, height});
    scene().addChild(view.get());
    return view;
  }
  // The height of the list's top edge: 100 at rest, more once the list has been scrolled on.
  float top(const ZVScrollView& view) { return view.getContentLayer()->getPositionY(); }
};

TEST_F(ScrollTest, ReleaseCarriesFiveTimesTheLastMoveInShrinkingSteps) {
  auto view = longList(1000);
  EXPECT_FLOAT_EQ(top(*view), 100);  // placed with its top at the view's top
  ASSERT_TRUE(view->ZvScrollViewTouchBegan({50, 50}));
  // The first point is the new one and the second the previous one. This drag raises the list by
  // 10, to 110.
  view->ZvScrollViewTouchMoved({50, 60}, {50, 50});
  view->ZvScrollViewTouchEnded({50, 60}, {50, 60});
  EXPECT_EQ(view->getState(), ZVScrollView::kInertia);
  // The release adds 5 * 10 = 50, so the target is 160. Each step covers a tenth of what is left:
  // 5 of 50, then 4.5 of 45, then 4.05 of 40.5.
  const float expected[] = {115, 119.5f, 123.55f};
  for (float y : expected) {
    tick(1.0f / 60);
    EXPECT_NEAR(top(*view), y, 1e-3);
  }
  // After 63 such steps about 0.07 would still be left (50 * 0.9^63), so reaching 160 this closely
  // needs the view to close the last gap and come to rest.
  tick(1.0f / 60, 60);
  EXPECT_NEAR(top(*view), 160, 1e-3);
  EXPECT_EQ(view->getState(), ZVScrollView::kAtRest);
  EXPECT_NEAR(view->getTotalOffset().y, 60, 1e-3);
}

TEST_F(ScrollTest, ListShorterThanTheViewGoesBackToTheTop) {
  auto view = longList(50);
  // A list of 50 in a view of 100 has nowhere to scroll, so a drag in either direction ends back
  // at 100.
  for (float dy : {30.0f, -60.0f}) {
    ASSERT_TRUE(view->ZvScrollViewTouchBegan({50, 50}));
    view->ZvScrollViewTouchMoved({50, 50 + dy}, {50, 50});
    view->ZvScrollViewTouchEnded({50, 50 + dy}, {50, 50 + dy});
    tick(1.0f / 60, 200);
    EXPECT_NEAR(top(*view), 100, 1e-3) << dy;
    EXPECT_EQ(view->getState(), ZVScrollView::kAtRest);
  }
}

TEST_F(ScrollTest, TouchesOutsideTheViewOrSwitchedOffAreIgnored) {
  auto view = longList(1000);
  EXPECT_FALSE(view->ZvScrollViewTouchBegan({150, 50}));
  // A move that follows a refused began must not scroll the list either.
  view->ZvScrollViewTouchMoved({150, 80}, {150, 50});
  EXPECT_FLOAT_EQ(top(*view), 100);
  view->setScrollTouchAble(false);
  EXPECT_FALSE(view->ZvScrollViewTouchBegan({50, 50}));
}

// Rows of 100 x 30 with key "a" below row 10 and "b" from there on.
struct Rows : ZVTableViewDelegate {
  int count = 20;
  int created = 0;
  std::vector<int> createdRows;
  int refilled = 0;
  std::vector<int> clicked;
  std::vector<std::pair<int, int>> buttons;
  bool withButton = false;
  // Called when no pooled cell has the row's key. The row numbers are kept so that a test can tell
  // which rows needed a new cell.
  engine::RefPtr<ZVTableViewCell> ZVTableViewCreateNewCellByIdx(ZVTableView*, int index) override {
    ++created;
    createdRows.push_back(index);
    auto cell = ZVTableViewCell::create();
    if (withButton) {
      auto manager = ZVMenuManager::create(nullptr);
      auto item =
          ZVMenuItemSprite::create(engine::Sprite::create("row.png").get(), nullptr, nullptr);
      // Anchored at its corner, the 100 x 30 button covers the whole row, so a tap on the row
      // lands on the button.
      item->setAnchorPoint({0, 0});
      manager->AddMenuItem(item.get(), 7);
      cell->addChild(manager.get());
      // Hands the manager to the cell, so that taps on the button are reported with the row index
      // and the tag 7.
      cell->StartToUseCellBtn(manager.get());
    }
    return cell;
  }
  void ZVTableViewShowToExistCellByIdx(ZVTableView*, ZVTableViewCell*) override { ++refilled; }
  void ZVTableViewCellByIdx(ZVTableView*, int index, std::string& key) override {
    key = index < 10 ? "a" : "b";
  }
  int ZVTableViewShowCellCount(ZVTableView*) override { return count; }
  void ZVTableViewClickCell(ZVTableView*, ZVTableViewCell* cell) override {
    clicked.push_back(cell->getIndex());
  }
  void ZVTableViewClickCellButtonByIdx(ZVTableView*, int index, int tag) override {
    buttons.emplace_back(index, tag);
  }
};

class TableTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writePng("row.png", 100, 30);
  }
  // Builds the table on first use and returns the same one afterwards. The delegate and the row
  // size are set before the reload, which creates the first cells from them.
  ZVTableView& table() {
    if (!table_) {
      table_ = ZVTableView::create(kView, &rows_, ZVTableView::kVerticalList);
      table_->SetNormalCellSize({100, 30});
      scene().addChild(table_.get());
      table_->reloadTableData(true);
    }
    return *table_;
  }
  std::vector<int> shownIndices() {
    std::vector<int> indices;
    for (const auto& cell : table().GetShownCells()) indices.push_back(cell->getIndex());
    return indices;
  }

  Rows rows_;
  engine::RefPtr<ZVTableView> table_;
};

TEST_F(TableTest, OnlyRowsNearTheViewExistAndTheyAreReusedByKey) {
  // Rows 0 to 3 cover the 100 units of the view, and one more is kept ready below them.
  EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(table().getContentSize().height, 600);
  EXPECT_EQ(rows_.created, 5);
  // Small steps let rows leave and enter one after another, as in a real drag. At 180 the view
  // spans 180..280 of the list, which is rows 6 to 9.
  for (int i = 0; i < 18; ++i) table().SetDelOffset({0, 10});  // 180 up: rows 6..9 enter
  const std::vector<int> shown = shownIndices();
  ASSERT_FALSE(shown.empty());
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1);
  EXPECT_GE(shown.front(), 4);
  EXPECT_GT(rows_.refilled, 0);
  while (shownIndices().back() < 11) table().SetDelOffset({0, 10});
  // Ten rows of key "a" have been shown with fewer cells; rows 10 and 11 (key "b") find no
  // pooled row of their key, so the delegate makes new ones.
  auto made = [&](int row) {
    return std::count(rows_.createdRows.begin(), rows_.createdRows.end(), row) == 1;
  };
  EXPECT_LT(std::count_if(rows_.createdRows.begin(), rows_.createdRows.end(),
                          [](int row) { return row < 10; }),
            8);
  EXPECT_TRUE(made(10));
  EXPECT_TRUE(made(11));
  EXPECT_GT(table().GetPooledCellCount(), 0u);
  // Eleven rows of 30 lie above row 11, so its top is 330 below the top of the content at 600.
  EXPECT_FLOAT_EQ(table().GetShowCellByIndex(11)->getPositionY(), 600 - 11 * 30);
}

TEST_F(TableTest, SpecialRowSizesShiftTheRowsBelowThem) {
  // Row 1 grows from 30 to 50, so the content grows by 20 at once. Row 2 then starts 30 + 50 = 80
  // below the top, which is checked after a reload.
  table().AddSpecialSizeCell({100, 50}, 1);
  EXPECT_FLOAT_EQ(table().getContentSize().height, 620);
  table().reloadTableData(false);
  EXPECT_FLOAT_EQ(table().GetShowCellByIndex(2)->getPositionY(), 620 - 80);
  table().RemoveSpecialSizeCell(1);
  EXPECT_FLOAT_EQ(table().getContentSize().height, 600);
  table().reloadTableData(true);
  EXPECT_FLOAT_EQ(table().GetShowCellByIndex(2)->getPositionY(), 600 - 60);
}

TEST_F(TableTest, TapOnARowIsReportedButADragIsNot) {
  table();
  ASSERT_TRUE(table().ZvScrollViewTouchBegan({50, 45}));  // 55 below the top: row 1
  table().ZvScrollViewTouchEnded({50, 45}, {50, 45});
  // A row tap is reported during the ended call itself, so no tick is needed.
  EXPECT_EQ(rows_.clicked, std::vector<int>{1});
  ASSERT_TRUE(table().ZvScrollViewTouchBegan({50, 45}));
  // Five units of movement make this a drag, so the list of clicks stays as it was.
  table().ZvScrollViewTouchMoved({50, 50}, {50, 45});
  table().ZvScrollViewTouchEnded({50, 50}, {50, 50});
  EXPECT_EQ(rows_.clicked, std::vector<int>{1});
}

TEST_F(TableTest, ButtonInARowActsOnATapAndNotAfterADrag) {
  // Must be set before table() is called, since the first cells are made there.
  rows_.withButton = true;
  table();
  tick(0.5f);
  ASSERT_TRUE(table().ZvScrollViewTouchBegan({50, 45}));
  table().ZvScrollViewTouchEnded({50, 45}, {50, 45});
  // Unlike a row tap, the button acts through its menu item's release delay, so time has to pass
  // first.
  tick(0.02f);
  ASSERT_EQ(rows_.buttons.size(), 1u);
  EXPECT_EQ(rows_.buttons[0], std::make_pair(1, 7));
  EXPECT_TRUE(rows_.clicked.empty());  // the button took the touch, not the row

  tick(0.5f);
  ASSERT_TRUE(table().ZvScrollViewTouchBegan({50, 45}));
  table().ZvScrollViewTouchMoved({50, 46}, {50, 45});
  // The two moves, 1 and 1.5, together cancel the button press, yet are too small to scroll the
  // list.
  table().ZvScrollViewTouchMoved({50, 47.5f}, {50, 46});  // 2.5 units in all
  table().ZvScrollViewTouchEnded({50, 47.5f}, {50, 47.5f});
  tick(0.05f);
  EXPECT_EQ(rows_.buttons.size(), 1u);
  EXPECT_FLOAT_EQ(table().getContentLayer()->getPositionY(), 100);  // move type 0: no scroll
}

}  // namespace
