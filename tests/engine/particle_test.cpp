/*
 * Runs particle systems, built in code or read from plist files, and checks emission, motion,
 * loading and the limit on drawn area. Most tests add a system to the fixture's scene, step time
 * with tick and inspect particlesForDrawing, which gives positions and sizes as they would be
 * drawn; a few also look at the quads on the headless device. Loading tests write a plist through
 * the fixture, create the system by file name and compare the values or the diagnostics. Each
 * ticked step both emits and moves particles, so expected values include the step in which a
 * particle is born.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/file_utils.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
// Drawing a particle costs in proportion to the area it covers: its size squared.
float coveredArea(const ParticleSystem& p) {
  // Sums over the particles one by one, so overlapping ones count in full and nothing is taken off
  // for parts beyond the screen.
  float area = 0;
  for (const ParticleSystem::ParticleView& view : p.particlesForDrawing())
    area += view.size * view.size;
  return area;
}

class ParticleTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base setup runs first, so the picture is written by a fixture that is ready; the tests
    // can then name star.png without making it.
    EngineTest::SetUp();
    writePng("star.png", 16, 16);
  }
  // A burst shaped like the results screen's: 16 particles over 0.1 s.
  RefPtr<ParticleSystem> burst() {
    RefPtr<ParticleSystem> p = ParticleSystem::createWithTotalParticles(16);
    p->setDuration(0.1f);
    // 160 a second for 0.1 s is 16, just what the pool holds.
    p->setEmissionRate(160);
    p->setGravity({0, -800});
    p->setSpeed(280);
    p->setSpeedVar(80);
    p->setAngle(90);
    // A variance of 360 around 90 lets particles leave in any direction.
    p->setAngleVar(360);
    p->setLife(0.9f);
    // Lives fall within 0.9 +- 0.1, so 0.8 to 1.0 s; the test of the burst's end counts on both
    // limits.
    p->setLifeVar(0.1f);
    p->setStartSize(50);
    p->setStartSizeVar(10);
    p->setEndSize(5);
    p->setTexture(TextureCache::instance().addImage("star.png"));
    return p;
  }
};

TEST_F(ParticleTest, ABurstEmitsItsParticlesThenDiesAndRemovesItself) {
  RefPtr<ParticleSystem> p = burst();
  p->setAutoRemoveOnFinish(true);
  scene().addChild(p);
  size_t most = 0;
  // Twelve steps make 0.2 s: longer than the emission of 0.1 s but shorter than the shortest life,
  // so the highest count is the number emitted.
  for (int i = 0; i < 12; ++i) {
    tick(1.0f / 60);
    most = std::max(most, p->getParticleCount());
  }
  EXPECT_FALSE(p->isActive()) << "duration 0.1 s has passed";
  // The lower limit leaves room for the fraction of a particle lost where the duration ends within
  // a step; the upper one is the pool size.
  EXPECT_GE(most, 14u);
  EXPECT_LE(most, 16u);
  // Emission is over but particles still live, so the system must not have removed itself yet.
  EXPECT_EQ(p->getParent(), &scene());
  // Seventy more steps are about 1.17 s, longer than the longest life.
  tick(1.0f / 60, 70);  // lives are at most 1.0 s
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ParticleTest, GravityPullsParticlesAndSizesMoveTowardsTheEnd) {
  RefPtr<ParticleSystem> p = ParticleSystem::createWithTotalParticles(1);
  // At this rate the first 0.01 s would be due 10 particles, but the pool of one caps it, so the
  // test follows a single particle of known age.
  p->setEmissionRate(1000);
  p->setLife(10);
  p->setSpeed(0);
  p->setGravity({0, -100});
  p->setStartSize(40);
  p->setEndSize(0);
  scene().addChild(p);
  tick(0.01f);  // emits its one particle
  ASSERT_EQ(p->getParticleCount(), 1u);
  tick(0.1f, 10);
  const auto views = p->particlesForDrawing();
  ASSERT_EQ(views.size(), 1u);
  // Semi-implicit Euler: the birth tick moves it by -100 * 0.01^2, then 1 s of 0.1 s steps
  // with the speed it had: sum over k of (-1 - 10k) * 0.1 = -56.
  EXPECT_NEAR(views[0].position.y, -56.01, 1e-2);
  EXPECT_NEAR(views[0].position.x, 0, 1e-3);
  // The size falls by 40 / 10 = 4 a second; after the birth step and ten steps of 0.1 s the
  // particle is 1.01 s old, which leaves 35.96.
  EXPECT_NEAR(views[0].size, 40 - 4 * 1.01f, 1e-2);
}

TEST_F(ParticleTest, TheSameRandomSourceGivesTheSameParticles) {
  auto run = [&] {
    // Each run starts from the same state, and unsigned arithmetic wraps without error, so both
    // runs draw the same numbers.
    uint32_t state = 12345;
    director().setRandomSource([&state] { return state = state * 1664525u + 1013904223u; });
    RefPtr<ParticleSystem> p = burst();
    scene().addChild(p);
    tick(1.0f / 60, 5);
    auto views = p->particlesForDrawing();
    // Taken out of the scene so that the first system is not ticked along with the second and does
    // not draw from its numbers.
    p->removeFromParent();
    // The source refers to the local state, so it has to be taken away before the function
    // returns.
    director().setRandomSource({});
    return views;
  };
  const auto first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared without a tolerance: the same numbers and the same steps have to give identical
    // floats.
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].size, second[i].size);
  }
}

TEST_F(ParticleTest, FreeParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves) {
  RefPtr<ParticleSystem> p = ParticleSystem::createWithTotalParticles(1);
  p->setEmissionRate(1000);
  p->setLife(10);
  scene().addChild(p);
  tick(0.01f);
  p->setPosition(50, 0);
  tick(0.01f);
  ASSERT_EQ(p->getParticleCount(), 1u);
  // Positions are given relative to the emitter. The emitter went 50 to the right and the particle
  // stayed behind, so it reads -50.
  EXPECT_NEAR(p->particlesForDrawing()[0].position.x, -50, 1e-3);
  // A grouped particle moves along with its emitter. The change shows without another tick, since
  // the position type is applied when the views are made.
  p->setPositionType(ParticlePositionType::kGrouped);
  EXPECT_NEAR(p->particlesForDrawing()[0].position.x, 0, 1e-3);
}

TEST_F(ParticleTest, LoadsEveryKeyFromAParticlePlist) {
  writeFile(
      "fx.plist",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
      "<key>maxParticles</key><integer>30</integer><key>duration</key><real>0.5</real>"
      "<key>angle</key><real>90</real><key>angleVariance</key><real>20</real>"
      "<key>speed</key><real>100</real><key>speedVariance</key><real>10</real>"
      "<key>gravityx</key><real>1</real><key>gravityy</key><real>-50</real>"
      "<key>radialAcceleration</key><real>-3</real><key>tangentialAcceleration</key><real>4</real>"
      "<key>particleLifespan</key><real>1.5</real><key>particleLifespanVariance</key><real>0.2</"
      "real>"
      "<key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>-1</real>"
      "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
      "<key>startColorBlue</key><real>0.25</real><key>startColorAlpha</key><real>1</real>"
      "<key>finishColorAlpha</key><real>0</real>"
      "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</"
      "integer>"
      "<key>textureFileName</key><string>star.png</string><key>emitterType</key><integer>0</"
      "integer>"
      "</dict></plist>");
  RefPtr<ParticleSystem> p = ParticleSystem::create("fx.plist");
  ASSERT_NE(p.get(), nullptr);
  EXPECT_EQ(p->getTotalParticles(), 30u);
  EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
  EXPECT_FLOAT_EQ(p->getAngleVar(), 20);
  EXPECT_EQ(p->getGravity(), Vec2(1, -50));
  EXPECT_FLOAT_EQ(p->getRadialAccel(), -3);
  EXPECT_FLOAT_EQ(p->getTangentialAccel(), 4);
  // The -1 in the file is a marker, not a size: the particle ends at the size it started with.
  EXPECT_FLOAT_EQ(p->getEndSize(), kParticleStartSizeEqualToEndSize);
  EXPECT_FLOAT_EQ(p->getStartColor().g, 0.5f);
  EXPECT_FLOAT_EQ(p->getEndColor().a, 0);
  EXPECT_TRUE(p->isBlendAdditive());
  // The file gives no rate, so it follows from the pool and the life: 30 / 1.5 = 20 a second.
  EXPECT_FLOAT_EQ(p->getEmissionRate(), 20) << "a pool's worth per life without an explicit rate";
  ASSERT_NE(p->getTexture(), nullptr);
  scene().addChild(p);
  // 0.2 s at 20 a second brings about 4 particles, and the frame of no length after it draws them
  // without moving them.
  tick(0.2f);
  tick(0);
  ASSERT_FALSE(backend().render.quads().empty());
  EXPECT_EQ(backend().render.quads()[0].blend, BlendMode::kAdditive);
}

TEST_F(ParticleTest, NumbersBeyondEveryRangeLoadAndDrawWithinRange) {
  // Colours of huge start and variance values come out NaN (inf - inf) and the position type
  // and blend factor lie beyond int.
  writeFile(
      "wild.plist",
      "<plist><dict><key>maxParticles</key><integer>4</integer>"
      "<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>4</real>"
      "<key>startColorRed</key><real>1e300</real><key>startColorVarianceRed</key><real>1e300</real>"
      "<key>startColorAlpha</key><real>1</real>"
      "<key>positionType</key><real>1e300</real>"
      "<key>blendFuncDestination</key><real>-1e300</real>"
      "<key>textureFileName</key><string>star.png</string></dict></plist>");
  RefPtr<ParticleSystem> p = ParticleSystem::create("wild.plist");
  ASSERT_NE(p.get(), nullptr);
  // A position type that matches no known one falls back to free, and the wild blend factor does
  // not count as additive.
  EXPECT_EQ(p->getPositionType(), ParticlePositionType::kFree);
  EXPECT_FALSE(p->isBlendAdditive());
  scene().addChild(p);
  tick(0.5f);
  tick(0);
  ASSERT_FALSE(backend().render.quads().empty());
  for (const ParticleSystem::ParticleView& view : p->particlesForDrawing()) {
    // Any comparison with NaN is false, so these two checks also fail for a colour that is not a
    // number.
    EXPECT_GE(view.color.r, 0.0f);
    EXPECT_LE(view.color.r, 1.0f);
  }
}

TEST_F(ParticleTest, UnusableParticleFilesGiveNullAndOneLine) {
  writeFile("huge.plist",
            "<plist><dict><key>maxParticles</key><integer>100000000</integer></dict></plist>");
  writeFile("radius.plist",
            "<plist><dict><key>maxParticles</key><integer>5</integer><key>emitterType</"
            "key><integer>1</integer>"
            "</dict></plist>");
  writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
  // Four different reasons: a pool far too large, an emitter type that is not supported, XML that
  // ends too early and a file that does not exist.
  for (const char* name : {"huge.plist", "radius.plist", "broken.plist", "absent.plist"}) {
    diagnostics_.clear();
    EXPECT_EQ(ParticleSystem::create(name).get(), nullptr) << name;
    EXPECT_EQ(diagnostics_.size(), 1u) << name;
  }
}

TEST_F(ParticleTest, ASecondOfParticlesOfAFileCoversABoundedAreaInEveryFrame) {
  struct Case {
    const char* name;
    const char* keys;
  };
  // Each case reaches a huge area by another route: a large start size, growth during life, a
  // large pool filled in one step, and values beyond float. The first alone would cover 20 x 2410
  // x 2410, about 116 million square points.
  const Case cases[] = {
      // A fuzzer's find: 20 particles 2410 points wide took 25 s for a second of frames in the
      // fuzz build.
      {"start 2410",
       "<key>maxParticles</key><integer>20</integer><key>particleLifespan</key><real>0.6</real>"
       "<key>startParticleSize</key><real>2410</real>"
       "<key>startParticleSizeVariance</key><real>6</real>"
       "<key>finishParticleSize</key><real>4</real>"},
      {"growing to 5000",
       "<key>maxParticles</key><integer>100</integer><key>particleLifespan</key><real>0.5</real>"
       "<key>startParticleSize</key><real>1</real>"
       "<key>finishParticleSize</key><real>5000</real>"
       "<key>finishParticleSizeVariance</key><real>-100</real>"},
      {"full pool at once",
       "<key>maxParticles</key><integer>10000</integer><key>emissionRate</key><real>1e9</real>"
       "<key>particleLifespan</key><real>2</real><key>startParticleSize</key><real>256</real>"
       "<key>finishParticleSize</key><real>-1</real>"},
      {"beyond float",
       "<key>maxParticles</key><integer>50</integer><key>particleLifespan</key><real>1</real>"
       "<key>startParticleSize</key><real>1e300</real>"
       "<key>startParticleSizeVariance</key><real>-1e300</real>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same name is written anew for each case, so create has to read the file again rather
    // than reuse an earlier result.
    writeFile("big.plist",
              std::string("<plist><dict>") + c.keys +
                  "<key>textureFileName</key><string>star.png</string></dict></plist>");
    diagnostics_.clear();
    RefPtr<ParticleSystem> p = ParticleSystem::create("big.plist");
    ASSERT_NE(p.get(), nullptr);
    EXPECT_EQ(diagnostics_.size(), 1u);
    for (const std::string& line : diagnostics_)
      EXPECT_NE(line.find("sizes scaled down"), std::string::npos) << line;
    scene().addChild(p);
    float most = 0;
    for (int frame = 0; frame < 60; ++frame) {
      tick(1.0f / 60);
      EXPECT_LE(p->getParticleCount(), p->getTotalParticles());
      // Keeps the peak over the frames, since a growing particle is largest late in its life and a
      // shrinking one early.
      most = std::max(most, coveredArea(*p));
    }
    // The sizes change in float steps; they may land a hair past the exact bound.
    EXPECT_LE(most, kMaxParticleCoverage * 1.001f);
    // Without a lower limit, a system that shrank its particles to nothing would pass too.
    EXPECT_GT(most, kMaxParticleCoverage / 100) << "still drawn, only smaller";
    // Leaves the scene so that the next case is ticked and measured alone.
    p->removeFromParent();
  }
}

TEST_F(ParticleTest, ShippedParticleFilesLoadWithTheSizesTheyGive) {
  // The files are then found by bare name. The macro has to be a string literal, since the loop
  // below joins it to another literal.
  FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets"});
  int particleFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LUMERATH_SOURCE_DIR "/assets")) {
    if (entry.path().extension() != ".plist") continue;
    const std::string name = entry.path().filename().string();
    PlistValue file;
    ASSERT_TRUE(loadPlistFile(name, file)) << name;
    if (!file.find("maxParticles")) continue;  // a sprite sheet
    SCOPED_TRACE(name);
    ++particleFiles;
    diagnostics_.clear();
    RefPtr<ParticleSystem> p = ParticleSystem::create(name);
    ASSERT_NE(p.get(), nullptr);
    // The streamed part is evaluated only when the check fails, so the first element is not
    // touched while the list is empty.
    EXPECT_TRUE(diagnostics_.empty()) << diagnostics_[0];
    // Equal sizes also show that the limit on covered area scaled nothing down for this file.
    EXPECT_FLOAT_EQ(p->getStartSize(), file.numberOr("startParticleSize", 0));
    EXPECT_FLOAT_EQ(p->getStartSizeVar(), file.numberOr("startParticleSizeVariance", 0));
    EXPECT_FLOAT_EQ(p->getEndSize(), file.numberOr("finishParticleSize", 0));
    EXPECT_FLOAT_EQ(p->getEndSizeVar(), file.numberOr("finishParticleSizeVariance", 0));
  }
  // An asset folder without particle files would otherwise pass with nothing checked.
  EXPECT_GE(particleFiles, 1);
}
}  // namespace
