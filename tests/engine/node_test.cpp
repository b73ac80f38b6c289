/*
 * Exercises the node tree: coordinate conversion, drawing order, clipping, pausing, cascading
 * colour, life cycle, touch dispatch and scene switches. Small node types defined between the
 * tests turn calls into data: Square puts its id into the red channel, so drawOrder can read the
 * order back from the drawn quads, while Recorder and TouchLayer append lines to a log owned by
 * the test. Nodes added to the fixture's running scene enter at once, and tick advances time and
 * draws a frame. The logs are held by reference, so a test has to keep its log alive longer than
 * the nodes that write to it.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions_interval.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
using NodeTest = EngineTest;

// Conversions go through float arithmetic, so a difference of up to 1e-3 passes on each axis.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// --- transforms and conversions ------------------------------------------------------------

TEST_F(NodeTest, ChildPointsMapThroughEveryAncestorAndBack) {
  RefPtr<Node> parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  RefPtr<Node> child = Node::create();
  child->setContentSize({20, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  parent->addChild(child);
  scene().addChild(parent);

  // The child's anchor sits on its position; its corner is half its size away.
  expectNear(child->convertToWorldSpace({10, 5}), {120, 70});
  // In the parent the corner is (10, 10) - (10, 5) = (0, 5); doubled and moved by (100, 50) it
  // becomes (100, 60).
  expectNear(child->convertToWorldSpace({0, 0}), {100, 60});
  // The AR variants measure from the anchor point instead of the bottom-left corner.
  expectNear(child->convertToWorldSpaceAR({0, 0}), {120, 70});
  expectNear(child->convertToNodeSpace({120, 70}), {10, 5});
  expectNear(child->convertToNodeSpaceAR({120, 70}), {0, 0});
  // The box is in the parent's space, so the parent's own scale and position do not enter it.
  const Rect box = child->boundingBox();
  EXPECT_EQ(box, Rect(0, 5, 20, 10));
}

TEST_F(NodeTest, RotationIsClockwiseAroundTheAnchor) {
  RefPtr<Node> node = Node::create();
  node->setContentSize({10, 10});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(50, 50);
  node->setRotation(90);
  scene().addChild(node);
  // The right-hand middle of the box turns down to the bottom middle.
  expectNear(node->convertToWorldSpace({10, 5}), {50, 45});
  // The top middle lies 5 above the pivot (50, 50); a clockwise quarter turn puts it 5 to the
  // right.
  expectNear(node->convertToWorldSpace({5, 10}), {55, 50});
  // Round trip through a rotated, unevenly scaled node.
  node->setScaleX(3);
  node->setScaleY(0.5f);
  // The point lies below the 10 x 10 box: conversions are not limited to a node's own area.
  const Vec2 p{7, -2};
  expectNear(node->convertToNodeSpace(node->convertToWorldSpace(p)), p);
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheBottomLeftCornerButStillPivotsOnIt) {
  RefPtr<Node> node = Node::create();
  node->setContentSize({40, 20});
  node->setAnchorPoint({0.5f, 0.5f});
  // With the corner at (100, 100) the pivot is half the size further on, at (120, 110). The anchor
  // still decides the pivot, though no longer the placement.
  node->setIgnoreAnchorPointForPosition(true);
  node->setPosition(100, 100);
  scene().addChild(node);
  expectNear(node->convertToWorldSpace({0, 0}), {100, 100});
  node->setScale(2);
  // Scaling about the centre (120, 110) doubles the distance of the corner from it.
  expectNear(node->convertToWorldSpace({0, 0}), {80, 90});
}

TEST_F(NodeTest, TouchLocationsComeInDesignPointsWithTheOriginAtTheBottomLeft) {
  // A 640 x 1136 window showing a 320 x 480 design: scale 2, borders of 88 px above and below.
  director().setFrameSize({640, 1136});
  director().setDesignResolutionSize(320, 480, ResolutionPolicy::kShowAll);
  // Window y runs down and design y runs up, so y = 480 - (windowY - 88) / 2: 88 gives 480, 568
  // gives 240 and 1048 gives 0.
  expectNear(director().convertToGL({0, 88}), {0, 480});
  expectNear(director().convertToGL({640, 1048}), {320, 0});
  expectNear(director().convertToGL({320, 568}), {160, 240});
}

TEST_F(NodeTest, ShowAllScalesTheDesignAreaUniformlyWithBordersOnTheLongSide) {
  director().setFrameSize({640, 1136});
  director().setDesignResolutionSize(320, 480, ResolutionPolicy::kShowAll);
  RefPtr<LayerColor> full = LayerColor::create({10, 20, 30, 255});
  scene().addChild(full);
  RefPtr<LayerColor> corner = LayerColor::create({1, 2, 3, 255}, 10, 10);
  // The 10 x 10 layer fills the top right corner of the design area: x is 310 x 2 = 620, and its
  // top edge at design y 480 meets the end of the upper border at 88.
  corner->setPosition(310, 470);
  scene().addChild(corner);
  tick(0);
  const auto& quads = backend().render.quads();
  ASSERT_EQ(quads.size(), 2u);
  // A layer made without a size covers the design area, 320 x 480 at scale 2; the borders stay
  // outside it.
  EXPECT_EQ(quads[0].bounds(), (PixelRect{0, 88, 640, 960}));
  EXPECT_EQ(quads[1].bounds(), (PixelRect{620, 88, 20, 20}));
  EXPECT_EQ(quads[0].quad.corners[0].color, (Color4B{10, 20, 30, 255}));
}

// --- tree order and drawing ----------------------------------------------------------------

// A node that draws one flat square of its content size with a recognisable colour.
struct Square : Node {
  // The id ends up in an 8-bit colour channel, so ids have to stay within 0..255 and differ within
  // a test.
  explicit Square(uint8_t id) : id_(id) { setContentSize({10, 10}); }
  // The rectangle is a fixed 10 x 10 whatever the content size is; only a transform makes the
  // square larger on screen.
  void draw(Renderer& r) override { r.drawSolidRect(Rect(0, 0, 10, 10), {id_, 0, 0, 255}); }
  uint8_t id_;
};

// Reads the ids back from the red of each quad's first corner, so the list is meaningful just for
// frames made of Squares.
std::vector<int> drawOrder(NullRenderDevice& device) {
  std::vector<int> ids;
  for (const DrawnQuad& q : device.quads()) ids.push_back(q.quad.corners[0].color.r);
  return ids;
}

TEST_F(NodeTest, ChildrenDrawByZOrderAndInInsertionOrderForEqualZ) {
  RefPtr<Square> parent = makeRef<Square>(100);
  scene().addChild(parent);
  parent->addChild(makeRef<Square>(1), 2);
  parent->addChild(makeRef<Square>(2), -1);
  parent->addChild(makeRef<Square>(3), 0);
  parent->addChild(makeRef<Square>(4), 0);
  parent->addChild(makeRef<Square>(5), -1);
  tick(0);
  // Children below z 0 come before the parent's own drawing (2, 5), the others after it (3, 4, 1).
  // Equal z keeps the order of adding.
  EXPECT_EQ(drawOrder(backend().render), (std::vector<int>{2, 5, 100, 3, 4, 1}));

  // Reordering puts a node after the others already at its new z.
  parent->getChildren()[2]->setZOrder(0);  // square 3 (children: 2, 5, 3, 4, 1)
  // Square 3 had z 0 already, yet setting it again moves it behind square 4. Picking it by index 2
  // relies on the first tick having left the children sorted by z.
  tick(0);
  EXPECT_EQ(drawOrder(backend().render), (std::vector<int>{2, 5, 100, 4, 3, 1}));
}

TEST_F(NodeTest, InvisibleNodesHideTheirWholeSubtree) {
  RefPtr<Square> parent = makeRef<Square>(1);
  parent->addChild(makeRef<Square>(2));
  scene().addChild(parent);
  parent->setVisible(false);
  tick(0);
  EXPECT_TRUE(backend().render.quads().empty());
}

TEST_F(NodeTest, GetChildByTagFindsTheFirstMatchAndRemoveByTagTakesIt) {
  RefPtr<Node> parent = Node::create();
  RefPtr<Node> a = Node::create(), b = Node::create();
  parent->addChild(a, 0, 9);
  parent->addChild(b, 0, 9);
  // Both children carry tag 9, so the one added first is found; removing by tag takes that one and
  // leaves the second to be found.
  EXPECT_EQ(parent->getChildByTag(9), a.get());
  parent->removeChildByTag(9);
  EXPECT_EQ(parent->getChildByTag(9), b.get());
  // The local reference keeps the removed node alive, so its parent can still be asked for.
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(parent->getChildByTag(42), nullptr);
}

// --- clipping ------------------------------------------------------------------------------

// Clips its subtree to a rectangle in world space, as a clipping layer does.
struct ClipNode : Node {
  explicit ClipNode(Rect worldRect) : rect_(worldRect) {}
  // The push and the pop enclose Node::visit, which draws this node and its children. They have to
  // stay paired, or the clip would carry over to siblings visited later.
  void visit(Renderer& r) override {
    r.pushClip(rect_);
    Node::visit(r);
    r.popClip();
  }
  Rect rect_;
};

TEST_F(NodeTest, NestedClipsDrawOnlyInTheIntersectionAndRestoreTheScissor) {
  RefPtr<ClipNode> outer = makeRef<ClipNode>(Rect(0, 0, 100, 100));
  RefPtr<ClipNode> inner = makeRef<ClipNode>(Rect(50, 50, 100, 100));
  RefPtr<Square> clipped = makeRef<Square>(1);
  clipped->setContentSize({300, 300});
  // The square draws 10 x 10, so it is this scale and not the content size above that makes it
  // reach past the area both clips share.
  clipped->setScale(30);  // covers the whole screen
  inner->addChild(clipped);
  outer->addChild(inner);
  scene().addChild(outer);
  RefPtr<Square> after = makeRef<Square>(2);
  // This spot lies outside both clips, so the square would be cut away if the scissor were still
  // set.
  after->setPosition(200, 200);
  scene().addChild(after);
  tick(0);

  const auto& quads = backend().render.quads();
  ASSERT_EQ(quads.size(), 2u);
  // Design (50..100, 50..100) is window pixels x 50..100, y 380..430 (y down, 480 high).
  EXPECT_EQ(quads[0].visibleBounds(), (PixelRect{50, 380, 50, 50}));
  EXPECT_FALSE(quads[1].scissor.has_value()) << "a sibling after the clip is not clipped";
  EXPECT_FALSE(backend().render.currentScissor().has_value());
}

TEST_F(NodeTest, DisjointNestedClipsDrawNothing) {
  RefPtr<ClipNode> outer = makeRef<ClipNode>(Rect(0, 0, 40, 40));
  RefPtr<ClipNode> inner = makeRef<ClipNode>(Rect(100, 100, 40, 40));
  RefPtr<Square> square = makeRef<Square>(1);
  square->setScale(50);
  inner->addChild(square);
  outer->addChild(inner);
  scene().addChild(outer);
  tick(0);
  // Passes both when no quad reaches the device and when one arrives with an empty visible area.
  for (const DrawnQuad& q : backend().render.quads())
    EXPECT_EQ(q.visibleBounds().w * q.visibleBounds().h, 0);
}

// --- pausing a subtree ---------------------------------------------------------------------

TEST_F(NodeTest, PausingATreeStopsTimersAndActionsOfEveryDescendantUntilResumed) {
  RefPtr<Node> root = Node::create();
  RefPtr<Node> child = Node::create();
  RefPtr<Node> grandchild = Node::create();
  child->addChild(grandchild);
  root->addChild(child);
  scene().addChild(root);
  RefPtr<Node> outside = Node::create();
  scene().addChild(outside);

  float childTime = 0, outsideTime = 0;
  child->schedule("t", [&](float e) { childTime += e; });
  outside->schedule("t", [&](float e) { outsideTime += e; });
  grandchild->runAction(MoveBy::create(1, {100, 0}));

  root->pauseTree();
  // Four steps of 0.25 s make one second. The node outside the paused tree shows that time did
  // pass.
  tick(0.25f, 4);
  EXPECT_EQ(childTime, 0);
  EXPECT_EQ(grandchild->getPositionX(), 0);
  EXPECT_NEAR(outsideTime, 1.0f, 1e-5);

  // Leaving and re-entering the scene does not undo the pause.
  root->removeFromParent(false);
  // Leaving with false kept the timer and the action; otherwise the resume below would have
  // nothing to wake.
  scene().addChild(root);
  tick(0.25f);
  EXPECT_EQ(childTime, 0);

  root->resumeTree();
  tick(0.25f, 2);
  // Two steps give 0.5 s. The move covers 100 points in 1 s, so it stands at 50: the paused time
  // does not count towards it.
  EXPECT_NEAR(childTime, 0.5f, 1e-5);
  EXPECT_NEAR(grandchild->getPositionX(), 50, 1e-3);
}

// --- colour --------------------------------------------------------------------------------

TEST_F(NodeTest, OpacityCascadesOnlyFromNodesThatAskForIt) {
  RefPtr<Node> parent = Node::create();
  RefPtr<Node> child = Node::create();
  parent->addChild(child);
  child->setOpacity(200);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 200);
  parent->setCascadeOpacityEnabled(true);
  // The displayed value is the product over 255: 200 x 128 / 255 = 100.4, cut to 100. The child's
  // own opacity stays 200, which is why it shows again once the parent is back at 255.
  EXPECT_EQ(child->getDisplayedOpacity(), 100);
  parent->setOpacity(255);
  EXPECT_EQ(child->getDisplayedOpacity(), 200);
  parent->setCascadeColorEnabled(true);
  parent->setColor({255, 0, 128});
  child->setColor({128, 255, 255});
  // The same product per channel: red 128 x 255 / 255 = 128, green 255 x 0 = 0, blue 255 x 128 /
  // 255 = 128.
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
  // A child added later picks up what cascades to it.
  RefPtr<Node> late = Node::create();
  parent->setOpacity(51);
  parent->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 51);
}

// --- life cycle ----------------------------------------------------------------------------

struct Recorder : Node {
  // The name is taken over, but the log is a reference and has to outlive the node.
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void onEnter() override {
    // Logged before the base call that passes the event on to the children, which gives the
    // parent-first order the test expects; onExit does the same.
    log_.push_back("enter " + name_);
    Node::onEnter();
  }
  void onExit() override {
    log_.push_back("exit " + name_);
    Node::onExit();
  }
  std::string name_;
  std::vector<std::string>& log_;
};

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeParentFirst) {
  std::vector<std::string> log;
  RefPtr<Recorder> parent = makeRef<Recorder>("parent", log);
  parent->addChild(makeRef<Recorder>("child", log));
  EXPECT_TRUE(log.empty()) << "nothing enters outside a running scene";
  scene().addChild(parent);
  EXPECT_TRUE(parent->isRunning());
  parent->removeFromParent();
  EXPECT_EQ(log,
            (std::vector<std::string>{"enter parent", "enter child", "exit parent", "exit child"}));
  // The child is still attached to the parent that left the scene; leaving ends its running state,
  // not its place in the tree.
  EXPECT_FALSE(parent->getChildren().front()->isRunning());
}

TEST_F(NodeTest, ANodeHeldOnlyByItsParentIsFreedWithIt) {
  bool freed = false;
  struct Probe : Node {
    // A local struct cannot use the test's local variables directly, so the flag comes in by
    // reference and the destructor sets it.
    explicit Probe(bool& f) : f_(f) {}
    ~Probe() override { f_ = true; }
    bool& f_;
  };
  {
    RefPtr<Node> parent = Node::create();
    parent->addChild(makeRef<Probe>(freed));
    EXPECT_FALSE(freed);
    // The temporary from makeRef is gone by now, so the parent's reference is the one left. The
    // end of the block releases the parent and, through it, the probe.
    EXPECT_EQ(parent->getChildren().front()->referenceCount(), 1);
  }
  EXPECT_TRUE(freed);
}

// --- touches -------------------------------------------------------------------------------

struct TouchLayer : Layer {
  TouchLayer(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void touchesBegan(const TouchSet& touches) override {
    char b[64];
    // Logs the first touch of the set, rounded to whole points; snprintf cuts a text that would
    // not fit the buffer.
    std::snprintf(b, sizeof b, "%s began %.0f,%.0f", name_.c_str(), touches[0]->getLocation().x,
                  touches[0]->getLocation().y);
    log_.push_back(b);
  }
  void touchesEnded(const TouchSet& touches) override { log_.push_back(name_ + " ended"); }
  std::string name_;
  std::vector<std::string>& log_;
};

TEST_F(NodeTest, TouchesReachRunningLayersLowestPriorityNumberFirst) {
  std::vector<std::string> log;
  RefPtr<TouchLayer> normal = makeRef<TouchLayer>("normal", log);
  RefPtr<TouchLayer> control = makeRef<TouchLayer>("control", log);
  RefPtr<TouchLayer> offStage = makeRef<TouchLayer>("offstage", log);
  for (auto* layer : {normal.get(), control.get(), offStage.get()}) {
    layer->init();
    layer->setTouchEnabled(true);
  }
  // This layer is enabled and added after the normal one, so if it hears the touch first, the
  // priority decided and not the order.
  control->setTouchPriority(-128);
  scene().addChild(normal);
  scene().addChild(control);
  // Touches come in window coordinates with y down: 470 in the 480 high window is 10 up from the
  // bottom, which is what the log shows. The off-stage layer is enabled but in no scene, so it
  // must not appear.
  director().getTouchDispatcher().handleTouchesBegan({{1, {10, 470}}});
  director().getTouchDispatcher().handleTouchesEnded({{1, {10, 470}}});
  EXPECT_EQ(log, (std::vector<std::string>{"control began 10,10", "normal began 10,10",
                                           "control ended", "normal ended"}));
  // A layer that left the scene hears nothing more.
  log.clear();
  normal->removeFromParent();
  director().getTouchDispatcher().handleTouchesBegan({{2, {0, 0}}});
  EXPECT_EQ(log, (std::vector<std::string>{"control began 0,480"}));
}
}  // namespace

namespace {
TEST_F(NodeTest, ReplacingTheSceneCleansUpTheOldOneAndStartsTheNewOneNextTick) {
  std::vector<std::string> log;
  RefPtr<Recorder> oldChild = makeRef<Recorder>("old", log);
  scene().addChild(oldChild);
  // Adding to the running scene has just logged an enter; clearing it leaves the events of the
  // switch alone in the log.
  log.clear();
  int oldCalls = 0, newCalls = 0;
  oldChild->schedule("t", [&](float) { ++oldCalls; });
  RefPtr<Scene> next = Scene::create();
  RefPtr<Recorder> newChild = makeRef<Recorder>("new", log);
  next->addChild(newChild);
  // Scheduled while the node is in no running scene, so the timer has to wait until the new scene
  // starts.
  newChild->schedule("t", [&](float) { ++newCalls; });
  director().replaceScene(next.get());
  EXPECT_EQ(director().getRunningScene(), &scene()) << "the switch waits for the next step";
  tick(0.1f);
  EXPECT_EQ(director().getRunningScene(), next.get());
  EXPECT_EQ(log, (std::vector<std::string>{"exit old", "enter new"}));
  // The switch comes before the timers of the same tick: the old timer misses this step and the
  // new one already gets it.
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 1);
  EXPECT_FALSE(oldChild->isScheduled("t")) << "the old scene was cleaned up";
  director().end();  // the new scene's nodes log into `log`: let them go while it exists
}
}  // namespace
