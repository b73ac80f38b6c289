// Draws the shop's four faces at the three phone and tablet sizes in both languages and checks
// that each face draws and that its rows sit inside the list. To look at the pictures:
//   LUMERATH_FRAME_SHOTS=/tmp/shop build/tests/screens/screens_render_test --gtest_filter='*Shop*'

#include <vector>

#include "screens/pop_buy.h"
#include "screens/render_fixture.h"
#include "ui/label.h"

namespace {

void setShopList(DataManager& data, int type, std::vector<DiamondBuyGoodsData> offers) {
  std::vector<DiamondBuyGoodsData*> list;
  for (DiamondBuyGoodsData& offer : offers) list.push_back(&offer);
  data.SetShopList(list, type);
}

using ShopRenderTest = ScreenRenderTest;

TEST_P(ShopRenderTest, EachFaceDrawsItsRowsInsideTheList) {
  setShopList(*data_, 0, {{102, 1000, 5}, {104, 2500, 11}, {101, 5000, 20}, {103, 12000, 45}});
  setShopList(*data_, 1, {{202, 1, 2}, {203, 3, 5}, {201, 5, 8}});
  setShopList(*data_, 2, {{301, 4, 30}, {302, 5, 55}, {303, 6, 75}});
  user()->setSelGoodsMax(3);
  frames(1);
  const engine::Image background = shot("background");
  for (int face : {15, 16, 17, 18}) {
    status_.detailStatus = face;
    auto shop = engine::makeRef<ZVPopBuy>();
    ASSERT_TRUE(shop->initWithDataMgr(data_.get(), &status_));
    scene_->addChild(shop.get(), 1);
    frames(2);
    const engine::Image picture = shot("shop-" + std::to_string(face));
    EXPECT_GT(difference(picture, background), 8.0) << "face " << face << " draws";

    // Every row that shows lies across the list's width; the first shows whole.
    ZVTableView* list = shop->getList();
    const engine::Rect view = list->getViewRect();
    ASSERT_FALSE(list->GetShownCells().empty()) << "face " << face;
    for (const auto& cell : list->GetShownCells()) {
      auto* quantity = dynamic_cast<ZVLabel*>(cell->GetChildNodeByTag(ZVPopBuy::kQuantityTag));
      ASSERT_NE(quantity, nullptr);
      const engine::Vec2 at = quantity->convertToWorldSpace({0, 0});
      EXPECT_GT(at.x, view.minX()) << "face " << face << " row " << cell->getIndex();
      EXPECT_LT(at.x, view.maxX()) << "face " << face << " row " << cell->getIndex();
      if (cell->getIndex() == 0) {
        EXPECT_LT(at.y, view.maxY()) << "face " << face;
        EXPECT_GT(at.y, view.minY()) << "face " << face;
      }
    }
    shop->removeFromParent(true);
  }
  for (const std::string& line : diagnostics_) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ShopRenderTest, allScreens(), screenTestName);

}  // namespace
