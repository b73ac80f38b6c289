/*
 * Feeds touch points straight into ZVMenuManager and checks which item takes a press, how far the
 * finger may stray, and when the release target runs. MenuTest places one manager with one sprite
 * button in the scene; began, moved and ended calls go in, and results are read from return
 * values, the delegate counters in Recorder, the tags in released_ and the visibility of the
 * pictures. Release targets run on a later tick, so a test must advance time before it looks at
 * released_. The last tests check how sprite and text items show their states.
 */
#include "ui/menu_manager.h"

#include <gtest/gtest.h>

#include "ui/menu_item_sprite.h"
#include "ui/ui_fixture.h"

namespace {

// Counts the manager's callbacks. The counts are not reset between presses, so a test with several
// presses sees their sum.
struct Recorder : ZVMenuMgrDelegate {
  int began = 0, moveOn = 0, moveOut = 0, endOn = 0, endOut = 0;
  void ZVMenuItemBeganClicked(ZVMenuManager*, ZVMenuItem*) override { ++began; }
  void ZVMenuItemMoveOn(ZVMenuManager*, ZVMenuItem*) override { ++moveOn; }
  void ZVMenuItemMoveOut(ZVMenuManager*, ZVMenuItem*) override { ++moveOut; }
  void ZVMenuItemMoveEndOn(ZVMenuManager*, ZVMenuItem*) override { ++endOn; }
  void ZVMenuItemMoveEndOut(ZVMenuManager*, ZVMenuItem*) override { ++endOut; }
};

// A 100 x 40 button centred at (100, 100): its rectangle is x 50..150, y 80..120.
class MenuTest : public UiTest {
 protected:
  void SetUp() override {
    // Must come first: the scene and the picture folder used below belong to the base fixture.
    UiTest::SetUp();
    writePng("b.png", 100, 40);
    writePng("b_down.png", 100, 40);
    writePng("b_off.png", 100, 40);
    manager_ = ZVMenuManager::create(&recorder_);
    scene().addChild(manager_.get());
    item_ = addItem(1, {100, 100});
  }
  // Builds an item from the shared pictures and adds it to the manager. Without pictures it has
  // only the normal sprite, and the other two are passed as null.
  engine::RefPtr<ZVMenuItemSprite> addItem(int tag, engine::Vec2 at, bool withPictures = true) {
    auto normal = engine::Sprite::create("b.png");
    auto down = withPictures ? engine::Sprite::create("b_down.png") : nullptr;
    auto off = withPictures ? engine::Sprite::create("b_off.png") : nullptr;
    auto item = ZVMenuItemSprite::create(normal.get(), down.get(), off.get());
    item->setPosition(at.x, at.y);
    // Stores the tag, so released_ tells which items acted and in what order.
    item->SetTouchEndedTarget([this, tag](ZVMenuItem*) { released_.push_back(tag); });
    EXPECT_EQ(manager_->AddMenuItem(item.get(), tag), 1);
    return item;
  }
  // Presses and releases with no time in between, so the release target is still pending on
  // return.
  void tap(engine::Vec2 at) {
    manager_->touchMenuItemBeganByPoint(at);
    manager_->touchMenuItemEndedByPoint(at);
  }

  Recorder recorder_;
  engine::RefPtr<ZVMenuManager> manager_;
  engine::RefPtr<ZVMenuItemSprite> item_;
  std::vector<int> released_;
};

TEST_F(MenuTest, ReleaseTargetRunsShortlyAfterAnAcceptedTap) {
  // Half a second in, the 0.1 s spacing between accepted presses cannot affect this tap.
  tick(0.5f);
  tap({100, 100});
  EXPECT_TRUE(released_.empty());  // not before the 0.01 s delay
  tick(0.02f);
  EXPECT_EQ(released_, std::vector<int>{1});
}

TEST_F(MenuTest, SecondPressWithinATenthOfASecondIsShownButNotActed) {
  tick(0.5f);
  tap({100, 100});
  tick(0.04f, 2);  // 0.08 s after the first press
  // The early press is still taken, drawn and reported to the delegate; only its release target is
  // withheld.
  EXPECT_TRUE(manager_->touchMenuItemBeganByPoint({100, 100}));
  EXPECT_TRUE(item_->GetSelectedSprite()->isVisible());
  EXPECT_EQ(recorder_.began, 2);
  EXPECT_TRUE(manager_->touchMenuItemEndedByPoint({100, 100}));
  tick(0.05f);
  // The one entry comes from the first tap, whose target ran during the ticks before the second
  // press.
  EXPECT_EQ(released_.size(), 1u);
  tick(0.05f);  // now well past 0.1 s since the last accepted press
  tap({100, 100});
  tick(0.02f);
  EXPECT_EQ(released_.size(), 2u);
}

TEST_F(MenuTest, PressedItemReachesTwentyUnitsFurther) {
  tick(0.5f);
  // The right edge is at x = 150, and a pressed item holds on up to 170, so 165 still counts. Once
  // the finger has left at 175 the extra reach is gone: 160 is outside, and only a point within
  // the plain rectangle, such as 140, takes the item back.
  struct Case {
    const char* what;
    std::vector<engine::Vec2> moves;
    bool endsInside;
  } cases[] = {
      {"15 beyond the edge", {{165, 100}}, true},
      {"out 25, back to 10 beyond", {{175, 100}, {160, 100}}, false},
      {"out 25, back inside", {{175, 100}, {140, 100}}, true},
  };
  for (const Case& c : cases) {
    released_.clear();
    ASSERT_TRUE(manager_->touchMenuItemBeganByPoint({100, 100})) << c.what;
    for (engine::Vec2 p : c.moves) manager_->touchMenuItemMovedByPoint(p);
    EXPECT_EQ(manager_->touchMenuItemEndedByPoint(c.moves.back()), c.endsInside) << c.what;
    EXPECT_TRUE(item_->GetNormalSprite()->isVisible()) << c.what;
    EXPECT_FALSE(item_->GetSelectedSprite()->isVisible()) << c.what;
    // Runs any pending target and also leaves enough time for the next case's press to be
    // accepted.
    tick(0.2f);
    EXPECT_EQ(released_.size(), c.endsInside ? 1u : 0u) << c.what;
  }
  // Totals over all cases: the second and third leave the item, and only the third comes back.
  EXPECT_EQ(recorder_.moveOut, 2);
  EXPECT_EQ(recorder_.moveOn, 1);
}

TEST_F(MenuTest, ItemsThatCannotBeHit) {
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. The last argument
    // receives the case's holder node, not the scene.
    void (*change)(ZVMenuItem&, ZVMenuManager&, engine::Node&);
  } cases[] = {
      {"negative tag", [](ZVMenuItem& i, ZVMenuManager&, engine::Node&) { i.setTag(-3); }},
      {"invisible", [](ZVMenuItem& i, ZVMenuManager&, engine::Node&) { i.setVisible(false); }},
      {"disabled", [](ZVMenuItem& i, ZVMenuManager&, engine::Node&) { i.SetEnable(false); }},
      {"hidden manager", [](ZVMenuItem&, ZVMenuManager& m, engine::Node&) { m.setVisible(false); }},
      {"hidden ancestor",
       [](ZVMenuItem&, ZVMenuManager&, engine::Node& s) { s.setVisible(false); }},
  };
  for (const auto& c : cases) {
    // Each case gets its own holder, manager and item, because the changes are not undone.
    auto holder = engine::Node::create();
    scene().addChild(holder.get());
    auto manager = ZVMenuManager::create(nullptr);
    holder->addChild(manager.get());
    auto item = ZVMenuItemSprite::create(engine::Sprite::create("b.png").get(), nullptr, nullptr);
    item->setPosition(100, 100);
    manager->AddMenuItem(item.get(), 4);
    // Proves the item can be hit before the change, so the null afterwards is caused by the change
    // alone.
    ASSERT_EQ(manager->ItemInLocation({100, 100}), item.get()) << c.what;
    c.change(*item, *manager, *holder);
    EXPECT_EQ(manager->ItemInLocation({100, 100}), nullptr) << c.what;
    EXPECT_FALSE(manager->touchMenuItemBeganByPoint({100, 100})) << c.what;
    holder->removeFromParent();
  }
}

TEST_F(MenuTest, LaterOfTwoOverlappingItemsWins) {
  // Centred at 120, this item spans x 70..170. The point at 130 lies in both items, the one at 60
  // only in the first.
  auto later = addItem(2, {120, 100});
  EXPECT_EQ(manager_->ItemInLocation({130, 100}), later.get());
  EXPECT_EQ(manager_->ItemInLocation({60, 100}), item_.get());
}

TEST_F(MenuTest, SwitchingTouchesOffDuringAPressEndsIt) {
  tick(0.5f);
  ASSERT_TRUE(manager_->touchMenuItemBeganByPoint({100, 100}));
  manager_->SetEnableTouchManage(false);
  EXPECT_FALSE(item_->GetIsSelected());
  EXPECT_FALSE(item_->GetSelectedSprite()->isVisible());
  // The press was dropped when touches went off, so the rest of the gesture finds no item and is
  // refused.
  EXPECT_FALSE(manager_->touchMenuItemMovedByPoint({100, 100}));
  EXPECT_FALSE(manager_->touchMenuItemEndedByPoint({100, 100}));
  // Far longer than the 0.01 s delay, so an empty list means the target was cancelled rather than
  // still waiting.
  tick(0.2f);
  EXPECT_TRUE(released_.empty());
  EXPECT_FALSE(manager_->touchMenuItemBeganByPoint({100, 100}));
}

// Items sharing a tag are numbered from 0 in the order they were added, and a tag with an index
// picks one of them.
TEST_F(MenuTest, ItemsWithOneTagAreCountedByIndex) {
  auto a = addItem(5, {10, 10});
  auto b = addItem(5, {20, 10});
  auto c = addItem(5, {30, 10});
  EXPECT_EQ(a->getIndexValue(), 0);
  EXPECT_EQ(c->getIndexValue(), 2);
  EXPECT_EQ(manager_->GetMenuItemByTag(5, 2), c.get());
  EXPECT_EQ(manager_->GetMenuItemByTag(5, 3), nullptr);
  EXPECT_EQ(manager_->AddMenuItem(b.get(), 6), 0);  // already has a parent
  EXPECT_EQ(manager_->AddMenuItem(nullptr, 6), 0);
  // Removes b, which moves c from index 2 down to 1.
  manager_->RemoveMenuItemByTag(5, 1);
  EXPECT_EQ(manager_->GetMenuItemByTag(5, 1), c.get());
}

TEST_F(MenuTest, TouchSizeSetsOffsetsAndIgnoresNegativeSizes) {
  item_->SetOffset(1, 2, 3, 4);
  // One negative side is enough to ignore the whole call, even though the height is valid.
  item_->SetTouchSize(-1, 80, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(item_->offsetLeft(), 1);
  EXPECT_FLOAT_EQ(item_->offsetBottom(), 4);
  item_->SetTouchSize(140, 80, 0.25f, 0.5f);  // 40 wider, 40 taller than the content
  // The extra size is split by the two fractions: 40 * 0.25 = 10 goes left and the other 30 right,
  // while 40 * 0.5 = 20 goes to the top and to the bottom.
  EXPECT_FLOAT_EQ(item_->offsetLeft(), 10);
  EXPECT_FLOAT_EQ(item_->offsetRight(), 30);
  EXPECT_FLOAT_EQ(item_->offsetTop(), 20);
  EXPECT_FLOAT_EQ(item_->offsetBottom(), 20);
  // The bound includes the offsets: it starts at 50 - 10 = 40 and is 100 + 10 + 30 = 140 wide.
  const engine::Rect bound = item_->GetBound();
  EXPECT_FLOAT_EQ(bound.minX(), 40);
  EXPECT_FLOAT_EQ(bound.size.width, 140);
}

TEST_F(MenuTest, PictureStates) {
  auto plain = addItem(3, {200, 200}, false);
  struct Shown {
    bool normal, selected, disabled;
  };
  // Reads the visibility of all three pictures; one that does not exist counts as not shown.
  auto shown = [](ZVMenuItemSprite& item) {
    return Shown{item.GetNormalSprite()->isVisible(),
                 item.GetSelectedSprite() && item.GetSelectedSprite()->isVisible(),
                 item.GetDisabledSprite() && item.GetDisabledSprite()->isVisible()};
  };
  item_->SelectedItem();
  Shown s = shown(*item_);
  EXPECT_TRUE(!s.normal && s.selected && !s.disabled);
  item_->SetEnable(false);
  s = shown(*item_);
  EXPECT_TRUE(!s.normal && !s.selected && s.disabled);
  item_->SelectedItem();  // a disabled item keeps its pictures
  s = shown(*item_);
  EXPECT_TRUE(s.disabled && !s.selected);
  // With no disabled or selected picture to switch to, the normal one stays visible in every
  // state.
  plain->SetEnable(false);
  EXPECT_TRUE(shown(*plain).normal);
  plain->SetEnable(true);
  plain->SelectedItem();
  EXPECT_TRUE(shown(*plain).normal);
}

}  // namespace

#include "ui/menu_item_label.h"

namespace {

// The shown state is 0 for normal, 1 for selected and 2 for disabled.
TEST_F(MenuTest, TextItemFollowsItsStates) {
  auto item = ZVMenuItemLabel::create("开始", "", 20);
  ASSERT_NE(item, nullptr);
  scene().addChild(item.get());
  item->SetSelectedInfo(1.2f, {255, 0, 0});  // no selected text yet: takes the current one
  item->SetSelectedText("按下");
  item->SelectedItem();
  EXPECT_EQ(item->getShownState(), 1);
  EXPECT_EQ(item->getLabel()->getString(), "按下");
  // The change of scale runs as a tagged action, so the new scale is read only after the tick
  // below.
  EXPECT_NE(item->getLabel()->getActionByTag(ZVMenuItemLabel::kStateActionTag), nullptr);
  tick(0.2f);
  EXPECT_FLOAT_EQ(item->getLabel()->getScaleX(), 1.2f);
  item->UnselectedItem();
  EXPECT_EQ(item->getLabel()->getString(), "开始");
  item->SetEnable(false);  // no disabled state: the normal one shows
  EXPECT_EQ(item->getShownState(), 0);
  item->SetDisabledText("不可用");
  // The item was disabled before it had a disabled text, so the state is applied again to show it.
  item->DisabledItem();
  EXPECT_EQ(item->getLabel()->getString(), "不可用");
  item->SelectedItem();  // disabled items keep their look
  EXPECT_EQ(item->getShownState(), 2);
}

}  // namespace
