/*
 * Checks how much room a label gets when it is fitted into another node or to a width in world
 * points. The room depends on where the label's anchor falls in the box and which way the text
 * grows from it, and it is stored as a fit box in the label's own units. The label then picks its
 * font size from that box. The parent's scale of 2 makes a mix-up of world and local units show up
 * as a factor of two.
 */
#include "ui/label_fit.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace {

// A parent drawn at twice its size holds a 100 x 40 box at (50, 100): on screen the box spans
// x 100 to 300 and y 200 to 280. Labels under the same parent are placed at (75, 120), on
// screen (150, 240); the label's own units are half a world point.
class LabelFitTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    parent_ = engine::Node::create();
    parent_->setScale(2);
    scene().addChild(parent_.get());
    box_ = engine::Node::create();
    box_->setContentSize({100, 40});
    // With the anchor in the corner the box covers x 50 to 150 and y 100 to 140 in the parent's
    // units.
    box_->setAnchorPoint({0, 0});
    box_->setPosition(50, 100);
    parent_->addChild(box_.get());
  }
  engine::RefPtr<ZVLabel> labelAt(engine::Vec2 at, engine::Vec2 anchor) {
    engine::RefPtr<ZVLabel> label = ZVLabel::create("abc", "", 10);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent_->addChild(label.get());
    return label;
  }
  engine::RefPtr<engine::Node> parent_, box_;
};

TEST_F(LabelFitTest, TheRoomRunsFromTheAnchorToTheEdgesTheTextGrowsTowards) {
  // From x 75 there are 75 units to the right edge and 25 to the left, so a centred label gets 2 x
  // 25 = 50. From y 120 there are 20 units either way, which gives 40; from y 110 the nearer edge
  // is 10 away, which gives 20.
  const struct {
    const char* what;
    engine::Vec2 at, anchor;
    // A share of the box's own size, taken at each edge: 0.1 keeps 10 units free at the sides and
    // 4 above and below, so centred text gets 2 x (25 - 10) = 30 by 40 - 8 = 32.
    float rimShare;
    engine::Size box;
  } cases[] = {
      {"left-anchored: to the right edge", {75, 120}, {0, 0.5f}, 0, {75, 40}},
      {"centred: twice the nearer edge", {75, 120}, {0.5f, 0.5f}, 0, {50, 40}},
      {"right-anchored: to the left edge", {75, 120}, {1, 0.5f}, 0, {25, 40}},
      {"the rim is kept free on both sides", {75, 120}, {0, 0.5f}, 0.1f, {65, 32}},
      {"centred with a rim", {75, 120}, {0.5f, 0.5f}, 0.1f, {30, 32}},
      {"off-centre vertically", {75, 110}, {0, 0.5f}, 0, {75, 20}},
      {"above the box: only the width", {75, 160}, {0, 0.5f}, 0, {75, 0}},
  };
  for (const auto& c : cases) {
    engine::RefPtr<ZVLabel> label = labelAt(c.at, c.anchor);
    ASSERT_TRUE(label_fit::fitInNode(label.get(), box_.get(), c.rimShare, ZVLabelFit::kOneLine))
        << c.what;
    EXPECT_NEAR(label->getFitBox().width, c.box.width, 0.01f) << c.what;
    EXPECT_NEAR(label->getFitBox().height, c.box.height, 0.01f) << c.what;
    label->removeFromParent();
  }
}

TEST_F(LabelFitTest, ALongTextEndsInsideTheBoxOnScreen) {
  engine::RefPtr<ZVLabel> label = labelAt({75, 120}, {0, 0.5f});
  ASSERT_TRUE(label_fit::fitInNode(label.get(), box_.get(), 0, ZVLabelFit::kOneLine));
  label->setString("twenty letters long!");  // 100 units at size 10, 70 at size 7
  const float end = label->convertToWorldSpace({label->getContentSize().width, 0}).x;
  // The box ends at 300 on screen, with half a point allowed for rounding. At size 7 the text ends
  // at 150 + 2 x 70 = 290.
  EXPECT_LE(end, 300.5f);
  EXPECT_LT(label->getFontSize(), 10);
}

TEST_F(LabelFitTest, AWidthInWorldPointsBecomesTheLabelsOwnUnits) {
  engine::RefPtr<ZVLabel> label = labelAt({75, 120}, {0, 0.5f});
  ASSERT_TRUE(label_fit::fitWithinWidth(label.get(), 60));
  // 60 world points at scale 2 are 30 units; a height of 0 sets no bound.
  EXPECT_EQ(label->getFitBox(), engine::Size(30, 0));
}

TEST_F(LabelFitTest, AMissingLabelOrBoxChangesNothing) {
  engine::RefPtr<ZVLabel> label = labelAt({75, 120}, {0, 0.5f});
  EXPECT_FALSE(label_fit::fitInNode(label.get(), nullptr, 0, ZVLabelFit::kOneLine));
  EXPECT_FALSE(label_fit::fitInNode(nullptr, box_.get(), 0, ZVLabelFit::kOneLine));
  EXPECT_FALSE(label_fit::fitWithinWidth(nullptr, 60));
  // The form that takes a layer and two numbers must also accept a null layer.
  EXPECT_FALSE(
      label_fit::fitInNode(static_cast<ZVUILayer*>(nullptr), 1, 2, 0, ZVLabelFit::kOneLine));
  EXPECT_EQ(label->getFitBox(), engine::Size(0, 0));
}

}  // namespace
