/*
 * Builds a single scene that exercises the engine's sprites, actions, clipping, labels and
 * particles, and runs it from the application's launch callback. Each helper creates its nodes and
 * adds them to the scene it is given, at positions fixed in the 640x960 design space. Layering
 * comes from the z values passed to addChild, from the background at 0 to the sparks at 5. The
 * background and foreground callbacks stop and restart the director's animation.
 */
#include "demo_scene.h"

#include <array>

#include "demo_clip_node.h"
#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

// Used by index in the action row and the board, so the row needs one action for each name.
constexpr std::array<const char*, 5> kDiamonds = {"HongSe.png", "HuangSe.png", "LanSe.png",
                                                  "LuiSe.png", "ZiSe.png"};

RefPtr<engine::Action> forever(RefPtr<engine::ActionInterval> action) {
  return engine::RepeatForever::create(std::move(action));
}

// One diamond per colour, each showing a different action.
void addActionRow(engine::Node* parent) {
  using namespace engine;
  // Every action ends in the state it began in (no net jump, a full turn, scale 1, opacity 255,
  // white), so repeating it never drifts or jumps.
  const std::array<RefPtr<Action>, 5> actions = {
      forever(Sequence::create({JumpBy::create(0.9f, {0, 0}, 50, 1), DelayTime::create(0.3f)})),
      forever(RotateBy::create(2.0f, 360)),
      forever(Sequence::create({ScaleTo::create(0.6f, 1.3f), ScaleTo::create(0.6f, 1.0f)})),
      forever(Sequence::create({FadeTo::create(0.8f, 50), FadeTo::create(0.8f, 255)})),
      forever(Sequence::create(
          {TintTo::create(0.8f, 255, 90, 90), TintTo::create(0.8f, 255, 255, 255)})),
  };
  for (size_t i = 0; i < kDiamonds.size(); ++i) {
    RefPtr<Sprite> gem = Sprite::create(kDiamonds[i]);
    // The centres fall at x = 96, 208, 320, 432 and 544, symmetric about the middle of the
    // 640-wide design.
    gem->setPosition(96 + 112 * static_cast<float>(i), 700);
    gem->runAction(actions[i]);
    parent->addChild(gem, 2);
  }
}

// A framed window whose diamonds slide past its edges: only the inside shows.
void addClippedBoard(engine::Node* parent) {
  using namespace engine;
  const Rect area(110, 250, 420, 330);
  // 12 larger than the area and moved by -6 on both axes, which leaves a border 6 wide on every
  // side of the well.
  RefPtr<LayerColor> frame =
      LayerColor::create({255, 215, 90, 255}, area.size.width + 12, area.size.height + 12);
  frame->setPosition(area.origin.x - 6, area.origin.y - 6);
  parent->addChild(frame, 1);
  RefPtr<LayerColor> well =
      LayerColor::create({20, 24, 60, 255}, area.size.width, area.size.height);
  well->setPosition(area.origin);
  // The well has the same z as the frame, so it relies on being added after it to cover the
  // frame's middle.
  parent->addChild(well, 1);

  RefPtr<DemoClipNode> clip = DemoClipNode::create(area.size);
  // Same origin and size as the well, so the board's coordinates start at the well's corner.
  clip->setPosition(area.origin);
  parent->addChild(clip, 2);
  RefPtr<Node> board = Node::create();
  for (int col = 0; col < 7; ++col) {
    for (int row = 0; row < 8; ++row) {
      // A step of one column shifts the colour by 3 and a step of one row by 2, modulo 5, so gems
      // side by side or one above the other always differ; column 1, row 1 gives 5 % 5 = 0, the
      // colour of column 0, row 0.
      RefPtr<Sprite> gem = Sprite::create(kDiamonds[(col * 3 + row * 2) % kDiamonds.size()]);
      gem->setScale(0.78f);
      // Centres run from 36 to 456 across and from -60 to 430 up, more than the 420x330 clip, so
      // there are gems beyond its edges to slide in.
      gem->setPosition(36 + 70 * static_cast<float>(col), -60 + 70 * static_cast<float>(row));
      board->addChild(gem);
    }
  }
  // Start part-way so the first frames already show diamonds cut by the edges.
  board->setPosition(-40, -20);
  // The two moves cancel out, so the board swings between (-40, -20) and (40, 70) for as long as
  // it runs.
  board->runAction(forever(
      Sequence::create({MoveBy::create(1.6f, {80, 90}), MoveBy::create(1.6f, {-80, -90})})));
  clip->addChild(board);
}

// Titles in both languages, and a wrapped, centred note below the board.
void addLabels(engine::Node* parent) {
  using namespace engine;
  RefPtr<LabelTTF> title = LabelTTF::create("钻石消除 · 引擎演示", "", 48);
  title->setPosition(kDemoDesignWidth / 2, 880);
  title->setColor({120, 30, 90});
  parent->addChild(title, 4);
  RefPtr<LabelTTF> subtitle = LabelTTF::create("Lumerath engine demo", "", 32);
  subtitle->setPosition(kDemoDesignWidth / 2, 820);
  subtitle->setColor({40, 40, 110});
  subtitle->runAction(
      forever(Sequence::create({FadeTo::create(1.2f, 110), FadeTo::create(1.2f, 255)})));
  parent->addChild(subtitle, 4);
  // The 520 width leaves 60 free on either side of the design.
  RefPtr<LabelTTF> note = LabelTTF::create(
      "精灵、动作、裁剪区域和粒子。Sprites, actions, a clipped area and particles.", "", 26,
      {520, 0}, TextHAlign::kCenter);
  note->setPosition(kDemoDesignWidth / 2, 190);
  note->setColor({255, 255, 255});
  parent->addChild(note, 4);
}

// A fountain of additive sparks rising from the bottom edge.
void addParticles(engine::Node* parent) {
  using namespace engine;
  RefPtr<ParticleSystem> sparks = ParticleSystem::createWithTotalParticles(160);
  sparks->setTexture(TextureCache::instance().addImage("Dian.png"));
  sparks->setDuration(kParticleDurationInfinity);
  // At 70 a second and a life of at most 1.6 + 0.4 = 2 seconds, about 140 sparks are alive at
  // once, which stays under the 160 allotted.
  sparks->setEmissionRate(70);
  sparks->setPosition(kDemoDesignWidth / 2, 40);
  sparks->setPosVar({120, 0});
  sparks->setAngle(90);
  sparks->setAngleVar(18);
  sparks->setSpeed(220);
  sparks->setSpeedVar(60);
  // Equal to the mean speed, so a typical spark stops rising after 1 second, about 110 above its
  // start at y = 40 and below the note at 190.
  sparks->setGravity({0, -220});
  sparks->setLife(1.6f);
  sparks->setLifeVar(0.4f);
  sparks->setStartSize(26);
  sparks->setStartSizeVar(8);
  sparks->setEndSize(6);
  // Particle colours are fractions from 0 to 1, not the bytes used for labels and layers. The end
  // colour's alpha of 0 makes the sparks fade out.
  sparks->setStartColor({1.0f, 0.85f, 0.3f, 1.0f});
  sparks->setStartColorVar({0, 0.15f, 0.2f, 0});
  sparks->setEndColor({1.0f, 0.3f, 0.6f, 0.0f});
  sparks->setBlendAdditive(true);
  parent->addChild(sparks, 5);
}

}  // namespace

RefPtr<engine::Scene> createDemoScene() {
  using namespace engine;
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Sprite> background = Sprite::create("DiTu.png");
  background->setPosition(kDemoDesignWidth / 2, kDemoDesignHeight / 2);
  scene->addChild(background, 0);
  addActionRow(scene);
  addClippedBoard(scene);
  addLabels(scene);
  addParticles(scene);
  return scene;
}

bool DemoApplication::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::instance();
  // The scene's positions are in these design units, so the size is set before the scene runs.
  director.setDesignResolutionSize(kDemoDesignWidth, kDemoDesignHeight,
                                   engine::ResolutionPolicy::kShowAll);
  director.setAnimationInterval(1.0 / 60);
  director.runWithScene(createDemoScene());
  return true;
}

void DemoApplication::applicationDidEnterBackground() {
  engine::Director::instance().stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
  engine::Director::instance().startAnimation();
}
