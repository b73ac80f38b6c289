/*
 * Checks that a clip layer limits its children's drawing to its rectangle, and that nested layers
 * limit it to the overlap of theirs. The tests put squares into layers, draw one frame, and read
 * back the quads the null renderer recorded along with the scissor each was drawn under. As a
 * point is one pixel here, regions and positions can be compared with window pixels directly.
 */
#include "ui/layer_clip.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "ui/ui_fixture.h"

namespace {

// Window and design 320 x 480 at one pixel per point; a 100 x 100 picture everywhere.
class ClipTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writePng("q.png", 100, 100);
  }
  engine::RefPtr<engine::Sprite> square(engine::Node* parent, float x, float y) {
    auto sprite = engine::Sprite::create("q.png");
    // Makes x and y the lower left corner, so a square covers x to x + 100.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, y);
    parent->addChild(sprite.get());
    return sprite;
  }
  engine::RefPtr<ZVLayerClip> clipLayer(engine::Node* parent, engine::Rect region) {
    auto layer = ZVLayerClip::create();
    // A region alone clips nothing; the switch has to be on as well.
    layer->SetIsClipRegion(true);
    layer->SetClipRegion(region);
    parent->addChild(layer.get());
    return layer;
  }
  // The window pixels the quads let through, in draw order.
  std::vector<engine::PixelRect> drawn() {
    director().drawScene();
    std::vector<engine::PixelRect> rects;
    // A quad that is cut away completely keeps its entry, with no width or no height, so quads can
    // still be counted.
    for (const auto& quad : backend().render.quads()) rects.push_back(quad.visibleBounds());
    return rects;
  }
};

TEST_F(ClipTest, NestedLayersDrawOnlyInTheOverlap) {
  auto outer = clipLayer(&scene(), {0, 0, 150, 150});
  auto inner = clipLayer(outer.get(), {100, 100, 100, 100});
  square(inner.get(), 0, 0);
  const auto rects = drawn();
  ASSERT_EQ(rects.size(), 1u);
  // The square (0..100) misses the overlap of both rectangles (100..150).
  EXPECT_TRUE(rects[0].w == 0 || rects[0].h == 0);
  // The new region spans 50 to 150, which lies inside the outer one, and it takes effect in the
  // next frame.
  inner->SetClipRegion({50, 50, 100, 100});
  const auto again = drawn();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].w, 50);  // 50..100 across
  EXPECT_EQ(again[0].h, 50);  // 50..100 up
}

TEST_F(ClipTest, DisjointRectanglesDrawNothing) {
  auto outer = clipLayer(&scene(), {0, 0, 50, 50});
  auto inner = clipLayer(outer.get(), {200, 200, 50, 50});
  square(inner.get(), 0, 0);
  // The first square covers the outer rectangle and this one the inner, so either would show if
  // only one of the two rectangles were applied.
  square(inner.get(), 200, 200);
  for (const auto& rect : drawn()) {
    EXPECT_TRUE(rect.w == 0 || rect.h == 0);
  }
}

TEST_F(ClipTest, ClipOffDrawsEverythingAndTheScissorIsRestoredAfter) {
  // Built by hand, because clipLayer would turn clipping on.
  auto open = ZVLayerClip::create();
  open->SetClipRegion({0, 0, 10, 10});
  scene().addChild(open.get());
  square(open.get(), 100, 100);
  auto clipped = clipLayer(&scene(), {0, 0, 20, 20});
  square(clipped.get(), 0, 0);
  square(&scene(), 200, 300);  // drawn after the clipping layer
  // The comma operator draws the scene first and only then yields the list of quads.
  const auto& quads = (director().drawScene(), backend().render.quads());
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FALSE(quads[0].scissor.has_value());
  ASSERT_TRUE(quads[1].scissor.has_value());
  EXPECT_EQ(quads[1].visibleBounds().w, 20);
  // The scissor of the clipping layer must not reach what is drawn after it.
  EXPECT_FALSE(quads[2].scissor.has_value());
  EXPECT_FALSE(director().getRenderer().getScissorRect().has_value());
}

TEST(ClipInsertRect, OverlapOrNothing) {
  const engine::Rect a{0, 0, 100, 50};
  const engine::Rect overlap = GetClipInsertRect(a, {60, 20, 100, 100});
  EXPECT_FLOAT_EQ(overlap.minX(), 60);
  EXPECT_FLOAT_EQ(overlap.minY(), 20);
  // The overlap runs from 60 to 100 across and from 20 to 50 up.
  EXPECT_FLOAT_EQ(overlap.size.width, 40);
  EXPECT_FLOAT_EQ(overlap.size.height, 30);
  const engine::Rect none = GetClipInsertRect(a, {200, 200, 10, 10});
  // Rectangles that do not meet give a size of zero, never a negative one.
  EXPECT_FLOAT_EQ(none.size.width, 0);
  EXPECT_FLOAT_EQ(none.size.height, 0);
}

}  // namespace
