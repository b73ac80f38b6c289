// Renders a fixed scene through the engine with the offscreen software device and compares
// it with tests/hosts/golden/engine_scene.png.
//
// When a change to drawing is intended, refresh the picture and look at it before committing:
//   LUMERATH_UPDATE_GOLDEN=1 build/tests/hosts/golden_image_test
// On a mismatch the frame actually drawn is written to the temporary folder as
// golden_engine_scene.actual.png (its path is printed).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "demo_clip_node.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace {

using engine::Image;
using engine::RefPtr;

constexpr int kWidth = 320;
constexpr int kHeight = 480;
const std::string kGolden =
    std::string(LUMERATH_SOURCE_DIR) + "/tests/hosts/golden/engine_scene.png";

// A picture made from a formula, so the scene does not change when the game's art does.
Image patternImage(int w, int h, int kind) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
      if (kind == 0) {  // quarters: red, green / blue, white, so flips and rotations show
        const bool right = x >= w / 2, bottom = y >= h / 2;
        p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
        p[1] = (right && !bottom) || (right && bottom) ? 255 : 0;
        p[2] = bottom ? 255 : 0;
        p[3] = 255;
      } else {  // a soft round glow for additive drawing
        const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy) * 2);
        p[0] = 255;
        p[1] = 180;
        p[2] = 60;
        p[3] = static_cast<uint8_t>((1 - d) * 255);
      }
    }
  }
  return image;
}

class GoldenImage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = engine::sdl::SdlBackend::createOffscreen(kWidth, kHeight, false, error);
    ASSERT_NE(backend_, nullptr) << error;
    engine::Director& director = engine::Director::instance();
    director.setBackend(backend_->services());
    director.setFrameSize({kWidth, kHeight});
    director.setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::kShowAll);
    director.setContentScaleFactor(1);
  }
  void TearDown() override {
    engine::Director::instance().end();
    engine::Director::instance().setBackend({});
    backend_.reset();
  }

  // Colour layers with opacity, sprites moved, scaled, rotated, flipped and tinted, a texture
  // rectangle, additive glows, labels of Chinese and English text (one wrapped and aligned in
  // a box) and two nested clips.
  Image drawScene() {
    using namespace engine;
    auto& textures = TextureCache::instance();
    Texture2D* quarters = textures.addImage(patternImage(32, 32, 0), "golden-quarters");
    Texture2D* glow = textures.addImage(patternImage(64, 64, 1), "golden-glow");

    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({30, 40, 90, 255}), 0);
    RefPtr<LayerColor> band = LayerColor::create({255, 255, 255, 255}, 320, 60);
    band->setPosition(0, 400);
    band->setOpacity(100);
    scene->addChild(band, 1);

    const struct {
      float x, y, scale, rotation;
      bool flipX, flipY;
      Color3B tint;
    } sprites[] = {
        {40, 440, 1, 0, false, false, {255, 255, 255}},
        {100, 440, 1.5f, 0, true, false, {255, 255, 255}},
        {170, 440, 1, 45, false, false, {255, 255, 255}},
        {230, 440, 1, 0, false, true, {255, 128, 128}},
        {285, 440, 0.5f, 0, false, false, {255, 255, 255}},
    };
    for (const auto& s : sprites) {
      RefPtr<Sprite> sprite = Sprite::createWithTexture(quarters);
      sprite->setPosition(s.x, s.y);
      sprite->setScale(s.scale);
      sprite->setRotation(s.rotation);
      sprite->setFlipX(s.flipX);
      sprite->setFlipY(s.flipY);
      sprite->setColor(s.tint);
      scene->addChild(sprite, 2);
    }
    for (int i = 0; i < 3; ++i) {
      RefPtr<Sprite> light = Sprite::createWithTexture(glow);
      light->setPosition(110 + 50 * i, 330);
      light->setBlendMode(BlendMode::kAdditive);
      scene->addChild(light, 3);
    }

    RefPtr<LabelTTF> label = LabelTTF::create("钻石 Diamonds 开始", "", 22);
    label->setPosition(160, 260);
    label->setColor({255, 230, 120});
    scene->addChild(label, 4);
    RefPtr<LabelTTF> note = LabelTTF::create("wrapped right-aligned text 右对齐", "", 14, {110, 60},
                                             TextHAlign::kRight, TextVAlign::kBottom);
    note->setPosition(250, 200);
    scene->addChild(note, 4);
    // The top-right (green) quarter of the texture: texture rectangles map to the right texels.
    RefPtr<Sprite> part = Sprite::createWithTexture(quarters, Rect(16, 0, 16, 16));
    part->setPosition(30, 200);
    part->setScale(2);
    scene->addChild(part, 4);

    // The inner clip reaches beyond the outer one: only their overlap shows the stripes.
    RefPtr<DemoClipNode> outer = DemoClipNode::create({200, 120});
    outer->setPosition(60, 60);
    RefPtr<DemoClipNode> inner = DemoClipNode::create({120, 200});
    inner->setPosition(120, -60);
    outer->addChild(LayerColor::create({60, 200, 90, 255}, 400, 400), -1);
    for (int i = 0; i < 12; ++i) {
      RefPtr<LayerColor> stripe = LayerColor::create(
          i % 2 ? Color4B{240, 60, 60, 255} : Color4B{250, 250, 250, 255}, 400, 12);
      stripe->setPosition(-100, -100 + 30 * i);
      inner->addChild(stripe);
    }
    outer->addChild(inner);
    scene->addChild(outer, 5);

    Director& director = Director::instance();
    director.runWithScene(scene);
    director.mainLoop(0);
    Image frame;
    EXPECT_TRUE(backend_->renderDevice().readPixels(frame));
    return frame;
  }

  std::unique_ptr<engine::sdl::SdlBackend> backend_;
};

struct Difference {
  int pixels = 0;  // pixels where a channel differs by more than the tolerance
  int largest = 0;
};

Difference compare(const Image& a, const Image& b, int tolerance) {
  Difference d;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    d.largest = std::max(d.largest, worst);
    if (worst > tolerance) ++d.pixels;
  }
  return d;
}

TEST_F(GoldenImage, SceneMatchesTheCommittedPicture) {
  const Image frame = drawScene();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  std::string error;
  Image golden;
  const bool haveGolden = engine::sdl::readPng(kGolden, golden, error) &&
                          golden.width == frame.width && golden.height == frame.height;
  // Small differences come from font rendering and rounding in other library versions; a
  // real fault (a missing sprite, a wrong clip, a lost tint) changes far more than 0.5 %.
  const int allowed = kWidth * kHeight / 200;
  const Difference d = haveGolden ? compare(frame, golden, 12) : Difference{kWidth * kHeight, 255};
  if (std::getenv("LUMERATH_UPDATE_GOLDEN") != nullptr) {
    // Only a drawing that changed beyond the tolerance is written: another machine's font
    // rounding must not churn the committed picture.
    if (d.pixels <= allowed)
      GTEST_SKIP() << "golden picture kept: the drawing is within tolerance of " << kGolden;
    std::filesystem::create_directories(std::filesystem::path(kGolden).parent_path());
    ASSERT_TRUE(engine::sdl::writePng(frame, kGolden, error)) << error;
    GTEST_SKIP() << "golden picture rewritten (" << d.pixels << " pixels had changed): " << kGolden;
  }
  ASSERT_TRUE(haveGolden) << kGolden << ": " << error;
  if (d.pixels > allowed) {
    const std::string actual =
        (std::filesystem::temp_directory_path() / "golden_engine_scene.actual.png").string();
    engine::sdl::writePng(frame, actual, error);
    ADD_FAILURE() << d.pixels << " pixels differ (at most " << allowed << " may), largest "
                  << d.largest << "; drawn frame written to " << actual;
  }
}

TEST_F(GoldenImage, TheComparisonSeesAMissingPart) {
  // The tolerance must not hide a real fault: the same scene with one sprite fewer fails.
  const Image frame = drawScene();
  Image damaged = frame;
  for (int y = 20; y < 60; ++y) {
    for (int x = 20; x < 60; ++x) {
      uint8_t* p = &damaged.rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      p[0] = 30, p[1] = 40, p[2] = 90;
    }
  }
  EXPECT_GT(compare(frame, damaged, 12).pixels, kWidth * kHeight / 200);
}

TEST_F(GoldenImage, DrawingTwiceGivesTheSamePixels) {
  const Image first = drawScene();
  const Image second = drawScene();
  EXPECT_EQ(compare(first, second, 0).pixels, 0);
}

}  // namespace
