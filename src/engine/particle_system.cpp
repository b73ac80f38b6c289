/*
 * Simulates and draws a pool of gravity-driven particles for a scene node. Settings come from a
 * parsed plist or from setters, and each new particle draws its own values around them, stored as
 * a start value plus a change per second. The scheduled update() then emits, moves and retires
 * particles, while draw() turns the survivors into quads through particlesForDrawing(). The
 * emitter's origin is recorded at birth and compared with the current one at drawing, so a change
 * of position type affects live particles too.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/plist.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {
// A file asking for more than this is taken as broken rather than allocated.
constexpr unsigned kMaxParticles = 10000;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// GL blend factor values as particle files store them.
constexpr int kGlOne = 1;

// A colour channel made of huge file values can come out NaN (inf - inf); it draws as 0.
float clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

const char* const kUpdateKey = "engine.particles";
}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  RefPtr<ParticleSystem> system = makeRef<ParticleSystem>();
  if (!system->initWithFile(plistFile)) return nullptr;
  return system;
}

// The new system has an emission rate of 0, so it emits nothing until setEmissionRate() is given a
// positive value.
RefPtr<ParticleSystem> ParticleSystem::createWithTotalParticles(unsigned totalParticles) {
  RefPtr<ParticleSystem> system = makeRef<ParticleSystem>();
  system->initWithTotalParticles(totalParticles);
  return system;
}

// Resets only the pool and the emission state; motion, colour and size settings keep their values.
bool ParticleSystem::initWithTotalParticles(unsigned totalParticles) {
  setTotalParticles(totalParticles);
  active_ = true;
  elapsed_ = emitCounter_ = 0;
  particles_.clear();
  return true;
}

// A larger request is cut to kMaxParticles here, whereas initWithDictionary() refuses the file.
// Lowering the total drops live particles from the back of the pool, which are not necessarily the
// newest because update() reorders it.
void ParticleSystem::setTotalParticles(unsigned total) {
  totalParticles_ = std::min(total, kMaxParticles);
  particles_.reserve(totalParticles_);
  if (particles_.size() > totalParticles_) particles_.resize(totalParticles_);
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  PlistValue root;
  if (!loadPlistFile(plistFile, root)) return false;
  // The resolved path matters beyond messages: initWithDictionary() looks for the picture beside
  // it.
  const std::string path = FileUtils::instance().fullPathForFilename(plistFile);
  return initWithDictionary(root, path.empty() ? plistFile : path);
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& name) {
  if (!d.isDict()) {
    diagnostic("particle file '" + name + "': top level is not a dict");
    return false;
  }
  // Checked as a double before the cast, since converting NaN or an out-of-range value to unsigned
  // is undefined. The negated test also rejects NaN, and a missing key reads as 0 and fails. A
  // fraction is truncated: 1.9 gives one particle.
  const double max = d.numberOr("maxParticles", 0);
  if (!(max >= 1 && max <= kMaxParticles)) {
    diagnostic("particle file '" + name + "': maxParticles must be 1.." +
               std::to_string(kMaxParticles));
    return false;
  }
  if (d.numberOr("emitterType", 0) != 0) {
    diagnostic("particle file '" + name + "': only gravity emitters (emitterType 0) are supported");
    return false;
  }
  // Has to come before the rest: readSizes() divides by totalParticles_, and the fallback emission
  // rate uses it. With 100 particles and a life of 2 seconds that rate is 50 per second.
  initWithTotalParticles(static_cast<unsigned>(max));
  auto num = [&](const char* key, double fallback = 0) {
    return static_cast<float>(d.numberOr(key, fallback));
  };
  auto color = [&](const char* prefix) {
    const std::string p = prefix;
    return Color4F{num((p + "Red").c_str()), num((p + "Green").c_str()), num((p + "Blue").c_str()),
                   num((p + "Alpha").c_str())};
  };
  duration_ = num("duration", kParticleDurationInfinity);
  angle_ = num("angle");
  angleVar_ = num("angleVariance");
  speed_ = num("speed");
  speedVar_ = num("speedVariance");
  gravity_ = {num("gravityx"), num("gravityy")};
  radialAccel_ = num("radialAcceleration");
  radialAccelVar_ = num("radialAccelVariance");
  tangentialAccel_ = num("tangentialAcceleration");
  tangentialAccelVar_ = num("tangentialAccelVariance");
  life_ = num("particleLifespan");
  lifeVar_ = num("particleLifespanVariance");
  readSizes(d, name);
  startSpin_ = num("rotationStart");
  startSpinVar_ = num("rotationStartVariance");
  endSpin_ = num("rotationEnd");
  endSpinVar_ = num("rotationEndVariance");
  startColor_ = color("startColor");
  startColorVar_ = color("startColorVariance");
  endColor_ = color("finishColor");
  endColorVar_ = color("finishColorVariance");
  sourcePosition_ = {num("sourcePositionx"), num("sourcePositiony")};
  posVar_ = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
  const int positionType = d.intOr("positionType", 0);
  positionType_ = positionType == 1   ? ParticlePositionType::kRelative
                  : positionType == 2 ? ParticlePositionType::kGrouped
                                      : ParticlePositionType::kFree;
  // A file without this key blends by alpha, because the fallback differs from kGlOne.
  additive_ = d.intOr("blendFuncDestination", 771) == kGlOne;
  // Without a rate, the emitter keeps the pool full: one life's worth of particles.
  emissionRate_ = d.find("emissionRate") ? num("emissionRate")
                  : life_ > 0            ? totalParticles_ / life_
                                         : static_cast<float>(totalParticles_);

  // A missing picture name does not fail the load; the particles are still simulated.
  const std::string textureName = d.stringOr("textureFileName", "");
  if (textureName.empty()) {
    diagnostic("particle file '" + name + "': no textureFileName; particles will not be drawn");
  } else {
    const std::string besideFile = FileUtils::fullPathFromRelativeFile(textureName, name);
    Texture2D* texture = FileUtils::instance().isFileExist(besideFile)
                             ? TextureCache::instance().addImage(besideFile)
                             : TextureCache::instance().addImage(textureName);
    texture_ = texture;
  }
  return true;
}

void ParticleSystem::readSizes(const PlistValue& d, const std::string& name) {
  // A size that is no finite number draws nothing.
  auto size = [&](const char* key) {
    const double value = d.numberOr(key, 0);
    return std::isfinite(value) ? value : 0.0;
  };
  double start = size("startParticleSize"), startVar = size("startParticleSizeVariance");
  double end = size("finishParticleSize"), endVar = size("finishParticleSizeVariance");
  const bool endIsStart = end == kParticleStartSizeEqualToEndSize;
  // A particle's size runs from its start to its end size, each at most value + |variance|.
  const double largest =
      std::max(start + std::fabs(startVar), endIsStart ? 0.0 : end + std::fabs(endVar));
  // The side of a square such that a full pool of them covers exactly the limit. For 100 particles
  // it is sqrt(1048576 / 100) = 102.4 points; a file with start size 200 and variance 56 reaches
  // 256, so everything is scaled by 0.4 to 80 and 22.4, which again add up to 102.4.
  const double fits = std::sqrt(kMaxParticleCoverage / totalParticles_);
  if (largest > fits) {
    // Scaled rather than cut, so the particles keep their proportions.
    const double scale = fits / largest;
    start *= scale, startVar *= scale, endVar *= scale;
    // The marker value must stay exactly -1, because emitParticle() compares against it; scaled,
    // it would be taken for a real end size.
    if (!endIsStart) end *= scale;
    char text[160];
    std::snprintf(text, sizeof text,
                  "%u particles of up to %g points would cover too much; sizes scaled down to at "
                  "most %.0f",
                  totalParticles_, largest, fits);
    diagnostic("particle file '" + name + "': " + text);
  }
  startSize_ = static_cast<float>(start);
  startSizeVar_ = static_cast<float>(startVar);
  endSize_ = static_cast<float>(end);
  endSizeVar_ = static_cast<float>(endVar);
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

// Also called by update() when the duration runs out. The pool is left alone so that update() can
// go on ageing it.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

// Particles advance only between onEnter() and onExit(). Leaving the scene keeps the pool and the
// elapsed time, so the effect continues from there on re-entry.
void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

// The range -1 to 1 makes a variance a plus-or-minus amount: speed 100 with variance 20 gives 80
// to 120.
float ParticleSystem::random() const { return Director::instance().randomMinus1To1(); }

// The space of the result depends on the type: world, parent or none. particlesForDrawing() must
// pick the transform that matches it.
Vec2 ParticleSystem::emitterOrigin() const {
  switch (positionType_) {
    case ParticlePositionType::kFree:
      return convertToWorldSpace({0, 0});
    case ParticlePositionType::kRelative:
      return getPosition();
    case ParticlePositionType::kGrouped:
      return {};
  }
  return {};
}

void ParticleSystem::emitParticle() {
  Particle p;
  // The draw order of the random values is part of the behaviour: seeded runs repeat.
  p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random());
  // Values in braces are evaluated left to right, which the arguments of an ordinary call are not
  // guaranteed to be; the repeatable draw order relies on this here and in the colours below.
  p.pos = {sourcePosition_.x + posVar_.x * random(), sourcePosition_.y + posVar_.y * random()};
  const Color4F start{clamp01(startColor_.r + startColorVar_.r * random()),
                      clamp01(startColor_.g + startColorVar_.g * random()),
                      clamp01(startColor_.b + startColorVar_.b * random()),
                      clamp01(startColor_.a + startColorVar_.a * random())};
  const Color4F end{clamp01(endColor_.r + endColorVar_.r * random()),
                    clamp01(endColor_.g + endColorVar_.g * random()),
                    clamp01(endColor_.b + endColorVar_.b * random()),
                    clamp01(endColor_.a + endColorVar_.a * random())};
  // Avoids dividing by zero in the rates below. A particle with no life is removed later in the
  // same update().
  const float life = p.timeToLive > 0 ? p.timeToLive : 1;
  p.color = start;
  // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};
  const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random());
  p.size = startSize;
  // No random value is drawn for the end size in this case, so every later draw shifts by one
  // compared with a system that has its own end size.
  if (endSize_ == kParticleStartSizeEqualToEndSize) {
    p.deltaSize = 0;
  } else {
    const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random());
    p.deltaSize = (endSize - startSize) / life;
  }
  const float startSpin = startSpin_ + startSpinVar_ * random();
  const float endSpin = endSpin_ + endSpinVar_ * random();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / life;
  p.startPos = emitterOrigin();
  const float radians = (angle_ + angleVar_ * random()) * kRadiansPerDegree;
  const float speed = speed_ + speedVar_ * random();
  // Angle 0 points right and 90 points up; a negative speed reverses the direction.
  p.dir = Vec2(std::cos(radians), std::sin(radians)) * speed;
  p.radialAccel = radialAccel_ + radialAccelVar_ * random();
  p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random();
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  // With a rate of 0 or less, elapsed_ stands still too, so the duration does not run out.
  if (active_ && emissionRate_ > 0) {
    const float rate = 1.0f / emissionRate_;
    // No time is saved up while the pool is full, which prevents a burst once places become free.
    if (particles_.size() < totalParticles_) emitCounter_ += dt;
    // The remainder carries over to the next tick. At 10 particles per second, a tick of 0.25
    // emits two and leaves about 0.05.
    while (particles_.size() < totalParticles_ && emitCounter_ > rate) {
      emitParticle();
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    if (duration_ != kParticleDurationInfinity && duration_ < elapsed_) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The last particle fills the gap, so removal needs no shifting. The index stays put because
      // the particle moved here has not been updated yet.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Radial pushes away from the emission point, tangential turns around it.
    Vec2 radial;
    const float length = std::hypot(p.pos.x, p.pos.y);
    // At the origin there is no direction, so both accelerations are zero there. A position of (3,
    // 4) gives radial (0.6, 0.8) and tangential direction (-0.8, 0.6).
    if (length > 0) radial = p.pos * (1 / length);
    const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
    const Vec2 accel = radial * p.radialAccel + tangential + gravity_;
    // Velocity changes first and the new velocity moves the particle. With an upward speed of 50,
    // gravity -100 and a tick of 0.1, speed becomes 40 and the particle rises 4 points.
    p.dir = p.dir + accel * dt;
    p.pos = p.pos + p.dir * dt;
    // Channels may run slightly past 0 or 1 here; they are clamped when drawn.
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
  // Must stay the last step: the parent holds a reference to this node, and dropping it can
  // destroy the object.
  if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
    unscheduleUpdate();
    removeFromParent(true);
  }
}

std::vector<ParticleSystem::ParticleView> ParticleSystem::particlesForDrawing() const {
  std::vector<ParticleView> out;
  out.reserve(particles_.size());
  const Vec2 origin = emitterOrigin();
  // Free and relative particles stay where they were emitted: undo the emitter's movement
  // since then, measured in the emitter's own units.
  const AffineTransform toNode =
      positionType_ == ParticlePositionType::kFree       ? worldToNodeTransform()
      : positionType_ == ParticlePositionType::kRelative ? parentToNodeTransform()
                                                         : AffineTransform::identity();
  for (const Particle& p : particles_) {
    // A difference between two points, so only the linear part of the transform applies, without
    // its translation. If a relative emitter moves from x 10 to x 30, moved.x is -20; at scale 2
    // the inverse halves it to -10, which the node's own scale turns back into -20.
    const Vec2 moved = p.startPos - origin;
    const Vec2 shift{toNode.a * moved.x + toNode.c * moved.y,
                     toNode.b * moved.x + toNode.d * moved.y};
    out.push_back(
        {p.pos + shift,
         p.size,
         p.rotation,
         {clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)}});
  }
  return out;
}

void ParticleSystem::draw(Renderer& renderer) {
  if (!texture_ || texture_->getId() == 0) return;
  // Node opacity scales only the alpha channel; the node's displayed colour is not applied to
  // particles.
  const float opacity = getDisplayedOpacity() / 255.0f;
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (const ParticleView& p : particlesForDrawing()) {
    const float half = p.size / 2;
    // Negated because positive rotation is clockwise, while the formula below turns
    // counterclockwise with y up.
    const float radians = -p.rotation * kRadiansPerDegree;
    const float c = std::cos(radians), s = std::sin(radians);
    auto corner = [&](float x, float y) {
      return Vec2(p.position.x + x * c - y * s, p.position.y + x * s + y * c);
    };
    // Same order as uvs: top left, bottom left, top right, bottom right, with v 0 at the top edge.
    const Vec2 corners[4] = {corner(-half, half), corner(-half, -half), corner(half, half),
                             corner(half, -half)};
    // The channels were clamped to 0..1, so each product fits a byte; the cast truncates, turning
    // 0.5 into 127.
    const Color4B color{
        static_cast<uint8_t>(p.color.r * 255), static_cast<uint8_t>(p.color.g * 255),
        static_cast<uint8_t>(p.color.b * 255), static_cast<uint8_t>(p.color.a * opacity * 255)};
    renderer.drawQuad(texture_->getId(), corners, uvs, color,
                      additive_ ? BlendMode::kAdditive : BlendMode::kAlpha);
  }
}

}  // namespace engine
