// The menu's texts measured with the real fonts at the three phone and tablet sizes in both
// languages: the longest texts the contest page, the shop and the settings write stay inside
// the boxes they are drawn on, and the nickname typed in the registration pop-up can be read
// on its input box. To look at the pictures:
//   LUMERATH_FRAME_SHOTS=/tmp/texts build/tests/screens/screens_render_test
//   --gtest_filter='*TextsFit*'

#include <algorithm>
#include <cmath>

#include "data/language_dictionary.h"
#include "engine/backends/sdl/png_file.h"
#include "screens/logic_main_menu.h"
#include "screens/net_menu.h"
#include "screens/pop_buy.h"
#include "screens/pop_setting.h"
#include "screens/render_fixture.h"
#include "screens/select_goods.h"
#include "screens/word_format.h"
#include "ui/label.h"
#include "ui/text_field.h"

namespace {

using TextsFitRenderTest = ScreenRenderTest;

constexpr int kItemNames[] = {63, 29, 38};  // the name labels of a row's three cards

// A node's rectangle on screen, from its content corners.
engine::Rect worldRect(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 low = node->convertToWorldSpace({0, 0});
  const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Each label's text keeps clear of both ends of the box's width (by a hundredth of it: a
// text that reaches the edge of a panel reads as running onto its rim).
void expectInsideWidth(ZVUILayer* layer, std::initializer_list<int> labelTags, int boxTag,
                       const std::string& where) {
  engine::Node* box = layer->GetNodeByTag(boxTag);
  ASSERT_NE(box, nullptr) << where << ": box " << boxTag;
  const engine::Rect edges = worldRect(box);
  const float clear = edges.size.width * 0.01f;
  const engine::Rect inside{edges.minX() + clear, edges.minY(), edges.size.width - 2 * clear,
                            edges.size.height};
  for (int tag : labelTags) {
    auto* label = dynamic_cast<ZVLabel*>(layer->GetNodeByTag(tag));
    ASSERT_NE(label, nullptr) << where << ": label " << tag;
    ASSERT_FALSE(label->getString().empty()) << where << ": label " << tag;
    const engine::Rect text = worldRect(label);
    EXPECT_GE(text.minX(), inside.minX()) << where << ": '" << label->getString() << "'";
    EXPECT_LE(text.maxX(), inside.maxX()) << where << ": '" << label->getString() << "'";
  }
}

// Relative luminance of a colour and the contrast of two (1 to 21; 4.5 reads as body text).
double luminance(int r, int g, int b) {
  auto channel = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST_P(TextsFitRenderTest, TheContestsTimeLeftAndOwnRowStayInsideTheirBoxes) {
  // The longest countdown of a week and the longest nickname the registration accepts.
  data_->SetOneWeekTimeCD(6 * 86400 + 23 * 3600 + 59);
  user()->setUserNick("WWWWWWWWWWWW");
  user()->setMatchScore(987654321);
  user()->setMatchRanking(10001);  // "1W+", wider than any place number
  auto page = engine::makeRef<ZVNetMenu>();
  ASSERT_TRUE(page->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(page.get(), 1);
  frames(2, [&] { page->updateOneWeekGameTimeCD(); });
  shot("contest-texts");
  ZVUILayer* ui = page->getContentLayer();
  EXPECT_EQ(dynamic_cast<ZVLabel*>(ui->GetNodeByTag(29))->getString(),
            GC_FormatLanguageWord("具体时间", 6, 23));
  expectInsideWidth(ui, {29}, 1, "time left over the list");
  expectInsideWidth(ui, {6, 21, 9}, 12, "own row");
  EXPECT_LE(worldRect(ui->GetNodeByTag(6)).maxX(), worldRect(ui->GetNodeByTag(7)).minX())
      << "the place ends before the photo";
}

TEST_P(TextsFitRenderTest, TheContactLineOfTheShopAndTheSettingsStaysInsideThePanel) {
  status_.detailStatus = 15;
  auto shop = engine::makeRef<ZVPopBuy>();
  ASSERT_TRUE(shop->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(shop.get(), 1);
  frames(2);
  shot("shop-contact");
  expectInsideWidth(shop->getContentLayer(), {60, 37, 61, 7, 62}, 63, "shop");
  shop->removeFromParent(true);

  auto settings = engine::makeRef<ZVPopSetting>();
  ASSERT_TRUE(settings->initWithDataMgr(data_.get()));
  scene_->addChild(settings.get(), 1);
  frames(2);
  shot("settings-contact");
  expectInsideWidth(settings->getContentLayer(), {60, 37, 61, 7, 62}, 63, "settings");
}

TEST_P(TextsFitRenderTest, EveryStorePriceEndsBeforeItsBuyButton) {
  status_.detailStatus = 15;  // the diamonds, priced up to 100.00
  auto shop = engine::makeRef<ZVPopBuy>();
  ASSERT_TRUE(shop->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(shop.get(), 1);
  frames(2);
  ZVTableView* list = shop->getList();
  std::vector<std::string> seen;
  for (int page = 0; page < 2; ++page) {
    if (page == 1) {
      list->SetDelOffset({0, list->getViewRect().size.height});  // on to the list's end
      frames(2);
    }
    for (const auto& cell : list->GetShownCells()) {
      auto* price = dynamic_cast<ZVLabel*>(cell->GetChildNodeByTag(ZVPopBuy::kPriceTag));
      engine::Node* buy = cell->GetChildNodeByTag(ZVPopBuy::kBuyButtonTag);
      ASSERT_TRUE(price && buy);
      EXPECT_LE(worldRect(price).maxX(), worldRect(buy).minX()) << "'" << price->getString() << "'";
      seen.push_back(price->getString());
    }
  }
  shot("shop-prices");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "100.00"), seen.end())
      << "the dearest offer was seen";
}

TEST_P(TextsFitRenderTest, EveryItemsNameStaysInsideItsCard) {
  user()->setLevel(30);  // every item open, so every name shows
  auto page = engine::makeRef<ZVSelectGoods>();
  ASSERT_TRUE(page->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(page.get(), 1);
  frames(2);
  ZVTableView* list = page->getTableView();
  int names = 0;
  for (int half = 0; half < 2; ++half) {
    if (half == 1) {
      list->SetDelOffset({0, list->getViewRect().size.height});  // on to the second row
      frames(2);
    }
    for (const auto& cell : list->GetShownCells()) {
      for (int column = 0; column < 3; ++column) {
        auto* name =
            dynamic_cast<ZVLabel*>(ZVUILayer::GetChildNode(kItemNames[column], cell.get()));
        engine::Node* card = ZVUILayer::GetChildNode(70 + column, cell.get());
        ASSERT_TRUE(name && card);
        if (!name->isVisible() || name->getString().empty()) continue;
        const engine::Rect text = worldRect(name);
        const engine::Rect box = worldRect(card);
        EXPECT_GE(text.minX(), box.minX()) << "'" << name->getString() << "'";
        EXPECT_LE(text.maxX(), box.maxX()) << "'" << name->getString() << "'";
        ++names;
      }
    }
  }
  shot("item-names");
  EXPECT_GE(names, 6) << "both rows of names were seen";
}

TEST_P(TextsFitRenderTest, TheTypedNicknameReadsOnItsInputBoxAndStaysInsideTheField) {
  user()->setUserNick("");
  status_.subStatus = kSubStatusMenuContestPage;
  auto menu = engine::makeRef<LogicMainMenu>();
  ASSERT_TRUE(menu->init(nullptr, &status_, data_.get()));
  scene_->addChild(menu.get(), 1);
  menu->ReceiveLoginResult(2, nullptr);
  ZVTextField* field = menu->getNicknameField();
  ASSERT_NE(field, nullptr);
  field->setText("WWWWWWWWWWWW");
  frames(2, [&] { menu->updateStatus(kRenderTick); });
  shot("nickname-typed");

  engine::Image box;
  std::string error;
  ASSERT_TRUE(engine::sdl::readPng(std::string(LUMERATH_SOURCE_DIR) + "/assets/UI_InputBox.png",
                                   box, error))
      << error;
  const size_t middle = (static_cast<size_t>(box.height / 2) * box.width + box.width / 2) * 4;
  const double boxLight = luminance(box.rgba[middle], box.rgba[middle + 1], box.rgba[middle + 2]);
  ZVLabel* shown = field->getShownLabel();
  ASSERT_NE(shown, nullptr);
  const engine::Color3B ink = shown->getColor();
  EXPECT_GE(contrast(luminance(ink.r, ink.g, ink.b), boxLight), 4.5)
      << "ink " << int(ink.r) << "," << int(ink.g) << "," << int(ink.b);

  const engine::Rect text = worldRect(shown);
  const engine::Rect inside = worldRect(field);
  EXPECT_GE(text.minX(), inside.minX());
  EXPECT_LE(text.maxX(), inside.maxX()) << "'" << shown->getString() << "'";
  menu->removeFromParent(true);
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, TextsFitRenderTest, allScreens(), screenTestName);

}  // namespace
