/*
 * Checks how a dialog frame sorts touches into taps and drags, when it asks its owner to close it,
 * and how it fits its layout to the window. A test writes a small layout to disk, puts a page
 * built from it into the scene, sends it touches and reads the owner's count of close requests.
 * Button presses and the close that follows them need time to pass, so those tests tick the engine
 * between touch and check; a tap outside the touchable rectangle closes without a tick. The last
 * test has the owner drop the frame from inside the request.
 */
#include "screens/pop_up_frame.h"

#include <gtest/gtest.h>

#include "ui/layout_text.h"
#include "ui/ui_fixture.h"

namespace {

// Counts requests and leaves the frame in place, so a request sent twice would show as 2.
struct Owner : ZVDialogFrameDelegate {
  int closes = 0;
  void ZVDialogClose(ZVDialogFrameBase*) override { ++closes; }
};

// A page: it classifies drags. Its buttons report what the base frame does with them.
class Page : public ZVDialogFrameBase {
 public:
  bool init(const char* file, bool classifies) {
    if (!initWithFile(file, false)) return false;
    // Setting kUndecided is what switches the sorting of drags on; a page without it stays at
    // kNoDrags however far the finger moves.
    if (classifies) setMoveStatus(kUndecided);
    return true;
  }
  std::vector<int> pressed;
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override {
    // The base call comes first and must stay, since it is what starts the close for the close
    // button's tag. The record only notes that the press arrived.
    ZVDialogFrameBase::ZVUIButtonCallBack(layer, node, tag);
    pressed.push_back(tag);
  }
};

// A 320 x 480 window; the frame's panel (tag 1) is 100 x 40 at (160, 240), its close button
// (tag 3) at (160, 300).
class FrameTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A placeholder for the click sound, whose name is looked for in the audio calls later. The
    // picture's 100 x 40 size fixes the panel's edges at x 110 to 210 and y 220 to 260.
    writeFile("Sound_Click.mp3", "ID3");
    writePng("p.png", 100, 40);
    writeFile("frame.zvui",
              ui_test::sizedDocument(
                  ui_test::spriteAt(1, 160, 240) + ui_test::buttonAt(3, 160, 300), 0, 320, 480));
  }
  // A second call points page_ at a new page, but the earlier one stays a child of the scene, so
  // references to it remain good.
  Page& frame(bool classifies = true) {
    page_ = engine::makeRef<Page>();
    EXPECT_TRUE(page_->init("frame.zvui", classifies));
    page_->setDelegate(&owner_);
    page_->SetCloseBtnTag(3);
    scene().addChild(page_.get());
    tick(0.5f);
    return *page_;
  }
  // Sends no end of touch, so the caller can read the status while the finger is still down. The
  // list needs at least one point.
  void drag(Page& page, std::vector<engine::Vec2> points) {
    page.DlbTouchBegan(points.front());
    for (size_t i = 1; i < points.size(); ++i) page.DlbTouchMoved(points[i], points[i - 1]);
  }

  Owner owner_;
  engine::RefPtr<Page> page_;
};

TEST_F(FrameTest, ShortMovesStayATapAndDragsAreClassifiedOnce) {
  const struct {
    const char* what;
    std::vector<engine::Vec2> points;
    int status;
  } cases[] = {
      {"3 points", {{10, 10}, {13, 10}}, ZVDialogFrameBase::kUndecided},
      {"diagonal", {{10, 10}, {14, 14}}, ZVDialogFrameBase::kVertical},
      {"sideways", {{10, 10}, {20, 12}}, ZVDialogFrameBase::kHorizontal},
      {"sideways then up", {{10, 10}, {20, 12}, {20, 60}}, ZVDialogFrameBase::kHorizontal},
  };
  Page& page = frame();
  for (const auto& c : cases) {
    drag(page, c.points);
    EXPECT_EQ(page.getMoveStatus(), c.status) << c.what;
    // Ending the touch puts the status back to undecided, which lets the next case start fresh on
    // the same page. Within a touch the first decision holds: 10 sideways, then 48 up, stays
    // horizontal. Equal parts, as in 4 and 4, count as vertical.
    page.DlbTouchEnded(c.points.back(), c.points.back());
    EXPECT_EQ(page.getMoveStatus(), ZVDialogFrameBase::kUndecided) << c.what;
  }
  Page& plain = frame(false);
  drag(plain, {{10, 10}, {40, 10}});
  EXPECT_EQ(plain.getMoveStatus(), ZVDialogFrameBase::kNoDrags);
}

TEST_F(FrameTest, OutsideTapClosesOnlyWithATouchableRectangle) {
  Page& page = frame();
  page.DlbTouchBegan({10, 10});
  page.DlbTouchEnded({10, 10}, {10, 10});
  EXPECT_EQ(owner_.closes, 0);  // the whole window is inside

  // The rectangle spans from node 1 to node 3. Its left and lower edges are the panel's: 160 - 50
  // = 110 and 240 - 20 = 220.
  page.SetTouchAbleRectByTag(1, 3);
  const engine::Rect rect = page.getTouchAbleRect();
  EXPECT_FLOAT_EQ(rect.minX(), 110);
  EXPECT_FLOAT_EQ(rect.minY(), 220);
  EXPECT_GT(rect.maxY(), 320);  // up to the close button's top and a margin above

  page.DlbTouchBegan({10, 10});  // outside, then inside: an ordinary touch
  page.DlbTouchEnded({160, 240}, {10, 10});
  EXPECT_EQ(owner_.closes, 0);
  // Both ends of the touch lie outside, 2 points apart, which makes it an outside tap. The touch
  // before it ended inside and closed nothing.
  page.DlbTouchBegan({10, 10});
  page.DlbTouchEnded({12, 10}, {10, 10});
  EXPECT_EQ(owner_.closes, 1);  // at once, no delay
}

TEST_F(FrameTest, OutsideEndOfAPressOnAButtonDoesNotFireIt) {
  Page& page = frame();
  page.SetTouchAbleRectByTag(1, 1);  // the close button lies outside this rectangle
  page.DlbTouchBegan({160, 300});
  // The press began on the button, but the tap counts as an outside one: it closes the frame and
  // the button's press is dropped. If it still fired, the tag would turn up in pressed.
  page.DlbTouchEnded({160, 300}, {160, 300});
  tick(0.1f);
  EXPECT_TRUE(page.pressed.empty());
  EXPECT_EQ(owner_.closes, 1);
}

TEST_F(FrameTest, CloseButtonClosesOnceAfterItsReleaseAnimation) {
  Page& page = frame();
  page.DlbTouchBegan({160, 300});
  page.DlbTouchEnded({160, 300}, {160, 300});
  tick(0.02f);
  ASSERT_EQ(page.pressed, std::vector<int>{3});
  EXPECT_EQ(owner_.closes, 0);
  page.ZVUIButtonCallBack(page.getContentLayer(), nullptr, 3);  // a second press 0.02 s later
  // About 0.04 s after the button reported its press the close is still pending. It comes during
  // the next ticks, and the second press adds no second request.
  tick(0.04f);
  EXPECT_EQ(owner_.closes, 0);
  tick(0.02f, 3);
  EXPECT_EQ(owner_.closes, 1);
  tick(0.2f);
  EXPECT_EQ(owner_.closes, 1);
  int clicks = 0;
  for (const std::string& call : backend().audio.calls()) {
    if (call.find("Sound_Click.mp3") != std::string::npos) ++clicks;
  }
  // Both presses click, though only one of them leads to a close.
  EXPECT_EQ(clicks, 2);
}

TEST_F(FrameTest, ContentIsCentredAndFittedToTheWindowHeight) {
  startEngine({640, 1136}, {320, 568}, 2);
  writePng("p.png", 100, 40);
  writeFile("frame.zvui", ui_test::sizedDocument(ui_test::spriteAt(1, 160, 240), 1, 320, 480));
  Page& page = frame();
  ZVUILayer* content = page.getContentLayer();
  // The height decides the scale: 568 / 480 is about 1.18. The content sits at half the window,
  // 284, and the panel, placed at the middle of the layout, lands there too.
  EXPECT_FLOAT_EQ(content->GetBaseScaleY(), 568.0f / 480);
  EXPECT_EQ(content->getPosition(), engine::Vec2(160, 284));
  const engine::Vec2 centre = content->GetNodeAbsPosition(1);
  EXPECT_NEAR(centre.x, 160, 1e-3);
  EXPECT_NEAR(centre.y, 284, 1e-3);  // the layout's centre lands on the window's centre
}

}  // namespace

namespace {

// The menu removes and releases a frame from inside its close request.
struct RemovingOwner : ZVDialogFrameDelegate {
  int closes = 0;
  void ZVDialogClose(ZVDialogFrameBase* frame) override {
    ++closes;
    // Gives up the scene's reference while the frame is still inside its own call, so the closing
    // code must not rely on the frame being held by anyone else.
    frame->removeFromParent();
  }
};

TEST_F(FrameTest, OwnerMayReleaseTheFrameFromItsCloseRequest) {
  RemovingOwner owner;
  for (bool byButton : {true, false}) {
    engine::RefPtr<Page> page = engine::makeRef<Page>();
    ASSERT_TRUE(page->init("frame.zvui", true));
    page->setDelegate(&owner);
    page->SetCloseBtnTag(3);
    // Limits the rectangle to the panel, so the touch at (5, 5) in the second round counts as
    // outside. The two rounds cover the delayed close of the button and the immediate one of a
    // tap.
    page->SetTouchAbleRectByTag(1, 1);
    scene().addChild(page.get());
    tick(0.5f);
    Page* raw = page.get();
    page = nullptr;  // the scene holds the only reference now
    if (byButton) {
      raw->ZVUIButtonCallBack(raw->getContentLayer(), nullptr, 3);
      tick(0.1f);
    } else {
      raw->DlbTouchBegan({5, 5});
      raw->DlbTouchEnded({5, 5}, {5, 5});
    }
    // More time passes after the frame has gone, so anything it left scheduled would run now.
    tick(0.1f);
  }
  EXPECT_EQ(owner.closes, 2);
  EXPECT_TRUE(scene().getChildren().empty());
}

}  // namespace
