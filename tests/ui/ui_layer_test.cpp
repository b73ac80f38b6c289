/*
 * Builds small layouts as text, shows them through ZVUILayer on the headless engine and checks the
 * nodes, element links, menu managers and owner callbacks that result. The path is the same in
 * nearly every test: show() writes the picture and the layout, loads them with the recording owner
 * and puts the layer in the scene, and the test then asks for elements by tag. The frame chosen in
 * startEngine() sets the device class, and together with the layout's type this gives the
 * resolution factor, so a test for another device must restart the engine before calling show().
 */
#include "ui/ui_layer.h"

#include <gtest/gtest.h>

#include "engine/actions_interval.h"
#include "ui/label.h"
#include "ui/layout_text.h"
#include "ui/menu_item_sprite.h"
#include "ui/ui_fixture.h"

namespace {

using ui_test::buttonAt;
using ui_test::labelAt;
using ui_test::layerAt;
using ui_test::sizedDocument;
using ui_test::spriteAt;

// Records presses and removals in order. A removed node is kept as a bare pointer that owns
// nothing, so it serves for comparing identity and not for access.
struct Owner : ZVUILayerProtocol {
  std::vector<int> pressed;
  struct Removal {
    engine::Node* node;
    int tag;
    bool flag;
  };
  std::vector<Removal> removed;
  void ZVUIButtonCallBack(ZVUILayer*, engine::Node*, int tag) override { pressed.push_back(tag); }
  void ZVUINodeRemoveEnd(ZVUILayer*, engine::Node* node, int tag, bool flag) override {
    removed.push_back({node, tag, flag});
  }
};

class UiLayerTest : public UiTest {
 protected:
  // Shows `elements` as a layout of this device type and size, all of it, in the scene.
  ZVUILayer& show(const std::string& elements, int deviceType = 0, int width = 320,
                  int height = 480) {
    // The 100 x 40 size is what the rectangle checks build on: at scale 2 a sprite measures 200 x
    // 80.
    writePng("p.png", 100, 40);
    writeFile("t.zvui", sizedDocument(elements, deviceType, width, height));
    // The reference show() returns points at what layer_ holds, so a second show() in the same
    // test replaces the layer behind an earlier reference.
    layer_ = ZVUILayer::create();
    EXPECT_TRUE(layer_->InitWithFile("t.zvui", &owner_));
    layer_->ShowAllUiInfo();
    scene().addChild(layer_.get());
    // The streamed front() is evaluated only when the expectation fails, that is when there is at
    // least one line, so an empty list does no harm.
    EXPECT_TRUE(diagnostics_.empty()) << diagnostics_.front();
    return *layer_;
  }

  Owner owner_;
  engine::RefPtr<ZVUILayer> layer_;
};

TEST_F(UiLayerTest, LowResolutionLayoutOnHighResolutionDevice) {
  startEngine({640, 960}, {320, 480}, 2);  // device class 1
  ZVUILayer& layer = show(spriteAt(1, 100, 200, 1, spriteAt(2, 40, 20) + labelAt(4, 10, 8, 20)) +
                              labelAt(3, 50, 60, 20),
                          0);
  EXPECT_FLOAT_EQ(layer.GetResolutionFactor(), 2.0f);
  engine::Node* top = layer.GetNodeByTag(1);
  engine::Node* inner = layer.GetNodeByTag(2);
  // The factor is applied once, at the top. Element 1 is scaled by 2 and keeps its position, while
  // its child keeps scale 1 and has its position halved from (40, 20) to (20, 10), which the
  // parent's scale doubles again on screen.
  EXPECT_FLOAT_EQ(top->getScaleX(), 2);
  EXPECT_EQ(top->getPosition(), engine::Vec2(100, 200));
  EXPECT_FLOAT_EQ(inner->getScaleX(), 1);
  EXPECT_EQ(inner->getPosition(), engine::Vec2(20, 10));
  // Labels follow the same rule through their font size: 20 stays 20 at the top level, but becomes
  // 10 inside the sprite of scale 2, so both are drawn equally large.
  EXPECT_FLOAT_EQ(static_cast<ZVLabel*>(layer.GetNodeByTag(3))->getFontSize(), 20);
  EXPECT_EQ(layer.GetNodeByTag(3)->getPosition(), engine::Vec2(50, 60));
  EXPECT_FLOAT_EQ(static_cast<ZVLabel*>(layer.GetNodeByTag(4))->getFontSize(), 10);
  EXPECT_EQ(layer.GetNodeByTag(4)->getPosition(), engine::Vec2(5, 4));
}

TEST_F(UiLayerTest, TheLayoutPositionIsWhereTheElementWasPlacedWhereverItMovedSince) {
  startEngine({640, 960}, {320, 480}, 2);  // device class 1: factor 2 for a type 0 layout
  ZVUILayer& layer = show(spriteAt(1, 100, 200, 1, spriteAt(2, 40, 20) + labelAt(4, 10, 8, 20)) +
                              labelAt(3, 50, 60, 20) + layerAt(5, 30, 40),
                          0);
  const struct {
    int tag;
    engine::Vec2 placed;
  } cases[] = {{1, {100, 200}}, {2, {20, 10}}, {3, {50, 60}}, {4, {5, 4}}, {5, {30, 40}}};
  for (const auto& c : cases) {
    engine::Node* node = layer.GetNodeByTag(c.tag);
    ASSERT_NE(node, nullptr) << c.tag;
    EXPECT_EQ(node->getPosition(), c.placed) << c.tag;
    // The shift makes the node's current position differ from the placed one, so an answer read
    // back from the node would fail the next check.
    node->setPosition(node->getPosition() + engine::Vec2(7, 7));
    EXPECT_EQ(layer.GetLayoutPosition(c.tag), c.placed) << c.tag;
  }
  // A tag the layout lacks gives the origin, which a caller cannot tell from an element placed at
  // (0, 0).
  EXPECT_EQ(layer.GetLayoutPosition(99), engine::Vec2(0, 0));
}

TEST_F(UiLayerTest, LayoutForTheDeviceIsShownAsInTheFile) {
  startEngine({640, 960}, {320, 480}, 2);
  ZVUILayer& layer =
      show(spriteAt(1, 100, 200, 1.5f, spriteAt(2, 40, 20)) + labelAt(3, 50, 60, 20), 1);
  // A type 1 layout on a class 1 device has factor 1, so scale, nested position and font size all
  // come through as written, unlike the type 0 layout on the same frame.
  EXPECT_FLOAT_EQ(layer.GetResolutionFactor(), 1.0f);
  EXPECT_FLOAT_EQ(layer.GetNodeByTag(1)->getScaleX(), 1.5f);
  EXPECT_EQ(layer.GetNodeByTag(2)->getPosition(), engine::Vec2(40, 20));
  EXPECT_FLOAT_EQ(static_cast<ZVLabel*>(layer.GetNodeByTag(3))->getFontSize(), 20);
  EXPECT_FLOAT_EQ(layer.getContentSize().height, 480);
}

TEST_F(UiLayerTest, FactorByLayoutAndDevice) {
  const struct {
    engine::Size frame;
    int fileType;
    float factor;
  } cases[] = {{{320, 480}, 1, 0.5f},  {{320, 480}, 0, 1.0f},  {{720, 1280}, 2, 2.0f},
               {{720, 1280}, 1, 1.0f}, {{768, 1024}, 3, 0.5f}, {{768, 1024}, 0, 1.0f}};
  for (const auto& c : cases) {
    // Each case needs its own start because the device class comes from the frame. The same frame
    // then gives different factors by file type: 720 x 1280 gives 2 for type 2 and 1 for type 1.
    startEngine(c.frame, c.frame, 1);
    ZVUILayer& layer = show(spriteAt(1, 10, 10), c.fileType);
    EXPECT_FLOAT_EQ(layer.GetResolutionFactor(), c.factor)
        << c.frame.width << "x" << c.frame.height << " file type " << c.fileType;
  }
}

TEST_F(UiLayerTest, FitHeightScalesBothAxesAndKeepsLogicalScale) {
  startEngine({640, 1136}, {320, 568}, 2);
  ZVUILayer& layer = show(spriteAt(1, 10, 10));
  layer.SetUiScaleType(2);
  // The design is 568 points high and the layout 480, so the base scale is 568 / 480, about 1.183,
  // and it is used for the width as well.
  EXPECT_FLOAT_EQ(layer.GetBaseScaleX(), 568.0f / 480);
  EXPECT_FLOAT_EQ(layer.GetBaseScaleY(), 568.0f / 480);
  layer.setScale(1);
  // The qualified call reads the scale the node is drawn with, which is base times logical scale.
  // The layer's own getters return the logical part alone: after setScale(2) they give 2, while
  // the node has about 2.367.
  EXPECT_FLOAT_EQ(layer.engine::Node::getScaleY(), 568.0f / 480);
  EXPECT_FLOAT_EQ(layer.getScale(), 1);
  layer.setScale(2);
  layer.SetUiScaleType(2);  // same type: nothing changes
  EXPECT_FLOAT_EQ(layer.getScale(), 2);
  EXPECT_FLOAT_EQ(layer.engine::Node::getScaleX(), 2 * 568.0f / 480);
  layer.SetUiScaleType(3);
  // Type 3 gives a base of 1 here, and the logical scale of 2 set earlier survives the change of
  // type.
  EXPECT_FLOAT_EQ(layer.GetBaseScaleX(), 1);
  EXPECT_FLOAT_EQ(layer.getScaleX(), 2);
}

TEST_F(UiLayerTest, ButtonsShareTheirParentsManager) {
  ZVUILayer& layer =
      show(layerAt(1, 0, 0, buttonAt(2, 50, 50) + buttonAt(3, 150, 50)) + buttonAt(4, 250, 50));
  ZVMenuManager* panel = layer.GetMenuManagerByMenuItemTag(2);
  ZVMenuManager* top = layer.GetMenuManagerByMenuItemTag(4);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(top, nullptr);
  // A manager belongs to the parent and not to the button: 2 and 3 sit in panel 1 and share one,
  // while 4 sits directly in the layer and gets another. Three buttons therefore make two
  // managers.
  EXPECT_EQ(layer.GetMenuManagerByMenuItemTag(3), panel);
  EXPECT_NE(panel, top);
  EXPECT_EQ(top->getParent(), &layer);
  EXPECT_EQ(panel->getParent(), layer.GetNodeByTag(1));
  ASSERT_EQ(layer.GetMenuManagers().size(), 2u);
  EXPECT_EQ(layer.GetMenuManagers()[0].get(), top);  // the newest is asked first
}

TEST_F(UiLayerTest, TapReachesTheOwnerAfterTheRelease) {
  ZVUILayer& layer = show(buttonAt(4, 250, 50));
  tick(0.5f);
  EXPECT_FALSE(layer.ZVUITouchBegan({10, 400}));
  EXPECT_TRUE(layer.ZVUITouchBegan({250, 50}));
  EXPECT_TRUE(layer.ZVUITouchEnded({250, 50}));
  // The release only accepts the tap; the owner hears of it in a later pass of the main loop. Code
  // that expects the callback inside ZVUITouchEnded() would see nothing yet.
  EXPECT_TRUE(owner_.pressed.empty());
  tick(0.02f);
  EXPECT_EQ(owner_.pressed, std::vector<int>{4});
}

TEST_F(UiLayerTest, RecreatedCopyHasShiftedTagsAndLeavesTheShownTreeAlone) {
  ZVUILayer& layer = show(layerAt(
      1, 0, 0,
      spriteAt(2, 50, 50, 1, spriteAt(3, 5, 5)) + buttonAt(4, 150, 50) + spriteAt(5, 9, 9)));
  engine::Node* shown = layer.GetNodeByTag(2);
  // Tags in the copy move by the distance between the new and the old top tag: 1 becomes 101, so
  // 2, 3 and 4 become 102, 103 and 104. The list of tags to leave out ends with -1.
  engine::RefPtr<engine::Node> copy = layer.ReCreateUiNode(1, false, 101, 0, {5, -1});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getTag(), 101);
  EXPECT_EQ(copy->getParent(), nullptr);
  EXPECT_NE(ZVUILayer::GetChildNode(102, copy.get()), nullptr);
  EXPECT_NE(ZVUILayer::GetChildNode(103, copy.get()), nullptr);
  EXPECT_NE(ZVUILayer::GetChildNode(104, copy.get()), nullptr);
  EXPECT_EQ(ZVUILayer::GetChildNode(105, copy.get()), nullptr);  // excluded
  EXPECT_EQ(layer.GetNodeByTag(2), shown);
  // The element's link must still name the shown node; if the copy took it over, later lookups by
  // tag would reach the wrong tree.
  EXPECT_EQ(layer.GetRoot()->GetLinkDataByTag(2)->showNode, shown);
  EXPECT_EQ(layer.GetNodeByTag(102), nullptr);
  EXPECT_EQ(layer.GetMenuManagers().size(), 1u);  // the copy's manager is not asked
}

TEST_F(UiLayerTest, AttachedCopyOfATopLevelElementStaysUnattached) {
  ZVUILayer& layer = show(spriteAt(1, 50, 50) + layerAt(6, 0, 0, spriteAt(7, 1, 1)));
  engine::RefPtr<engine::Node> top = layer.ReCreateUiNode(1, true, 201, 0);
  ASSERT_NE(top, nullptr);
  // Asking for attachment has no effect on an element without a parent element, so the caller gets
  // a free node to place. Element 7 does have one, and its copy goes under the shown node 6.
  EXPECT_EQ(top->getParent(), nullptr);
  engine::RefPtr<engine::Node> inner = layer.ReCreateUiNode(7, true, 207, 0);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getParent(), layer.GetNodeByTag(6));
  EXPECT_EQ(layer.ReCreateUiNode(999, true, 1, 0), nullptr);
}

TEST_F(UiLayerTest, RemovalWithActionTellsTheOwnerAtTheEnd) {
  ZVUILayer& layer = show(spriteAt(1, 50, 50) + spriteAt(2, 80, 80));
  layer.RemoveChildUiByTag(1, false);
  // Removal without an action tells the owner before the call returns, with the flag false;
  // removal at the end of an action reports it true.
  ASSERT_EQ(owner_.removed.size(), 1u);
  EXPECT_FALSE(owner_.removed[0].flag);
  owner_.removed.clear();
  layer.RemoveChildUiWithAction(1, engine::DelayTime::create(0.1f));  // no longer shown
  tick(0.2f);
  EXPECT_TRUE(owner_.removed.empty());

  engine::Node* node = layer.GetNodeByTag(2);
  layer.RemoveChildUiWithAction(2, engine::DelayTime::create(0.1f));
  tick(0.05f);
  EXPECT_TRUE(owner_.removed.empty());
  // The action lasts 0.1 and has run for 0.05. Three more steps carry it past its end, and the
  // size check also proves that the owner is told just once.
  tick(0.05f, 3);
  ASSERT_EQ(owner_.removed.size(), 1u);
  // Compared as an address only: the removal may already have freed the node, so it must not be
  // dereferenced here.
  EXPECT_EQ(owner_.removed[0].node, node);
  EXPECT_EQ(owner_.removed[0].tag, 2);
  EXPECT_TRUE(owner_.removed[0].flag);
  EXPECT_EQ(layer.GetNodeByTag(2), nullptr);
  EXPECT_EQ(layer.GetRoot()->GetLinkDataByTag(2)->showNode, nullptr);
}

TEST_F(UiLayerTest, TouchSwitchStopsAtNodesTheLayoutDoesNotKnow) {
  ZVUILayer& layer =
      show(layerAt(1, 0, 0, buttonAt(2, 50, 50) + layerAt(5, 0, 0, buttonAt(6, 150, 50))));
  ZVMenuManager* outer = layer.GetMenuManagerByMenuItemTag(2);
  ZVMenuManager* inner = layer.GetMenuManagerByMenuItemTag(6);
  // Put the inner panel under a node made by code, with a tag the layout does not have.
  auto foreign = engine::Node::create();
  foreign->setTag(999);
  // This reference keeps the panel alive between leaving its old parent and joining the new one.
  engine::RefPtr<engine::Node> innerPanel = layer.GetNodeByTag(5);
  innerPanel->removeFromParent(false);
  foreign->addChild(innerPanel.get());
  layer.GetNodeByTag(1)->addChild(foreign.get());

  // The switch walks down from element 1 and turns off the manager of button 2. It stops at the
  // node with tag 999, so the manager of button 6 below it stays on.
  layer.SetOneTagNoTouches(1);
  EXPECT_FALSE(outer->GetEnableTouchManage());
  EXPECT_TRUE(inner->GetEnableTouchManage());
  layer.SetTouchEnabledByTags({5, -1});
  EXPECT_FALSE(outer->GetEnableTouchManage());
  EXPECT_TRUE(inner->GetEnableTouchManage());
}

TEST_F(UiLayerTest, RemoveAllClearsNodesLinksAndManagers) {
  ZVUILayer& layer = show(layerAt(1, 0, 0, buttonAt(2, 50, 50)) + buttonAt(4, 250, 50));
  layer.RemoveAllChildUi();
  EXPECT_TRUE(layer.getChildren().empty());
  EXPECT_TRUE(layer.GetMenuManagers().empty());
  // Links and managers are cleared together with the nodes, as a link left behind would point to a
  // node that is gone.
  EXPECT_EQ(layer.GetRoot()->GetLinkDataByTag(1)->showNode, nullptr);
  EXPECT_EQ(layer.GetRoot()->GetLinkDataByTag(1)->menuManager, nullptr);
  EXPECT_EQ(layer.GetRoot()->menuManager, nullptr);
  // Clearing everything is silent, unlike RemoveChildUiByTag(), which reports to the owner.
  EXPECT_TRUE(owner_.removed.empty());
  // The layout data outlives its nodes, so an element can be shown again. Only panel 1 returns,
  // hence one manager and not two.
  EXPECT_NE(layer.ShowChildUiByTag(1), nullptr);
  EXPECT_EQ(layer.GetMenuManagers().size(), 1u);
}

TEST_F(UiLayerTest, AbsoluteRectFollowsScalesUpToTheLayer) {
  ZVUILayer& layer = show(spriteAt(1, 100, 200, 2, spriteAt(2, 50, 20)));
  layer.setPosition(10, 0);
  const engine::Rect outer = layer.GetNodeAbsShowRect(1);
  // The centre is at 100 + 10 for the moved layer, and half of the doubled width is 100, so the
  // left edge lies at 10.
  EXPECT_FLOAT_EQ(outer.minX(), 110 - 100);
  EXPECT_FLOAT_EQ(outer.size.width, 200);
  EXPECT_FLOAT_EQ(outer.size.height, 80);
  const engine::Rect inner = layer.GetNodeAbsShowRect(2);
  // The inner sprite has no scale of its own; its 100 points become 200 through the parent.
  EXPECT_FLOAT_EQ(inner.size.width, 200);
  EXPECT_EQ(layer.GetNodeAbsShowRect(77).size.width, 0);
  EXPECT_EQ(layer.GetNodeAbsPosition(77), engine::Vec2(0, 0));
}

TEST_F(UiLayerTest, SharedRootIsRetainedAndReleased) {
  writePng("p.png", 100, 40);
  writeFile("t.zvui", sizedDocument(spriteAt(1, 10, 10), 1, 320, 480));
  ZVUIFileDataRoot* root = ZVUILayer::LoadUiFileData("t.zvui", nullptr);
  root->GetChild(0)->showNode = root->GetChild(0)->showNode;  // stale links are cleared below
  {
    auto first = ZVUILayer::create();
    first->InitWithFile(root, nullptr);
    first->ShowAllUiInfo();
    // The loader's caller holds one reference and each initialised layer adds one, giving 2 and
    // then 3. When the block ends both layers let go, and the last one is the caller's to release.
    EXPECT_EQ(root->GetRetainCount(), 2);
    auto second = ZVUILayer::create();
    second->InitWithFile(root, nullptr);
    // Links live in the shared data, so initialising a second layer from the same root also clears
    // those the first layer set.
    EXPECT_EQ(root->GetChild(0)->showNode, nullptr);
    EXPECT_EQ(root->GetRetainCount(), 3);
  }
  EXPECT_EQ(root->GetRetainCount(), 1);
  root->ReleaseOnce();
}

}  // namespace
