#pragma once
// Particles in gravity mode: each particle leaves the emitter in a direction and speed drawn
// around the set values, is pulled by gravity and by radial and tangential accelerations,
// and changes colour, size and spin from its start to its end values over its life. Values
// come from a particle plist (the usual flat keys) or are set from code. Every random draw
// comes from the director's random source. Units: points, seconds, degrees.

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/render_device.h"
#include "engine/texture.h"

namespace engine {

class PlistValue;

// Where live particles stay when the emitter moves: kFree keeps them where they were emitted
// (in the world), kRelative moves them with the emitter's parent, kGrouped with the emitter.
enum class ParticlePositionType { kFree, kRelative, kGrouped };

inline constexpr float kParticleDurationInfinity = -1;
// An end size equal to the start size.
inline constexpr float kParticleStartSizeEqualToEndSize = -1;
// Drawing a particle costs in proportion to the area it covers, and a full pool may hold every
// particle at its largest size: that many particles of a file cover at most this many square
// points together. A file asking for more has its sizes scaled down to fit.
inline constexpr float kMaxParticleCoverage = 1 << 20;

class ParticleSystem : public Node {
 public:
  // From a plist; null with one diagnostic line when the file is missing or unusable.
  static RefPtr<ParticleSystem> create(const std::string& plistFile);
  // An empty system for `totalParticles` particles, to be set up from code.
  static RefPtr<ParticleSystem> createWithTotalParticles(unsigned totalParticles);
  bool initWithFile(const std::string& plistFile);
  // `dictionary` holds the plist's keys; its picture is looked for next to the file
  // `nameForDiagnostics` (a full path) first, then by name in the search paths.
  bool initWithDictionary(const PlistValue& dictionary, const std::string& nameForDiagnostics);
  bool initWithTotalParticles(unsigned totalParticles);

  // Restarts emission from time 0 and drops live particles.
  void resetSystem();
  // Stops emitting; live particles run out their lives.
  void stopSystem();
  bool isActive() const { return active_; }
  size_t getParticleCount() const { return particles_.size(); }
  bool isFull() const { return particles_.size() >= totalParticles_; }
  // Remove the system from its parent once it has stopped and its last particle has died.
  void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

  // --- emitter ---
  void setDuration(float seconds) { duration_ = seconds; }  // kParticleDurationInfinity: forever
  float getDuration() const { return duration_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float getEmissionRate() const { return emissionRate_; }
  void setTotalParticles(unsigned total);
  unsigned getTotalParticles() const { return totalParticles_; }
  void setSourcePosition(Vec2 p) { sourcePosition_ = p; }
  Vec2 getSourcePosition() const { return sourcePosition_; }
  void setPosVar(Vec2 v) { posVar_ = v; }
  Vec2 getPosVar() const { return posVar_; }
  void setPositionType(ParticlePositionType type) { positionType_ = type; }
  ParticlePositionType getPositionType() const { return positionType_; }

  // --- motion (gravity mode) ---
  void setGravity(Vec2 g) { gravity_ = g; }
  Vec2 getGravity() const { return gravity_; }
  void setSpeed(float s) { speed_ = s; }
  float getSpeed() const { return speed_; }
  void setSpeedVar(float v) { speedVar_ = v; }
  float getSpeedVar() const { return speedVar_; }
  void setAngle(float degrees) { angle_ = degrees; }
  float getAngle() const { return angle_; }
  void setAngleVar(float degrees) { angleVar_ = degrees; }
  float getAngleVar() const { return angleVar_; }
  void setRadialAccel(float a) { radialAccel_ = a; }
  float getRadialAccel() const { return radialAccel_; }
  void setRadialAccelVar(float v) { radialAccelVar_ = v; }
  float getRadialAccelVar() const { return radialAccelVar_; }
  void setTangentialAccel(float a) { tangentialAccel_ = a; }
  float getTangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
  float getTangentialAccelVar() const { return tangentialAccelVar_; }

  // --- life and looks ---
  void setLife(float seconds) { life_ = seconds; }
  float getLife() const { return life_; }
  void setLifeVar(float seconds) { lifeVar_ = seconds; }
  float getLifeVar() const { return lifeVar_; }
  void setStartSize(float s) { startSize_ = s; }
  float getStartSize() const { return startSize_; }
  void setStartSizeVar(float v) { startSizeVar_ = v; }
  float getStartSizeVar() const { return startSizeVar_; }
  void setEndSize(float s) { endSize_ = s; }  // kParticleStartSizeEqualToEndSize allowed
  float getEndSize() const { return endSize_; }
  void setEndSizeVar(float v) { endSizeVar_ = v; }
  float getEndSizeVar() const { return endSizeVar_; }
  void setStartSpin(float d) { startSpin_ = d; }
  void setStartSpinVar(float d) { startSpinVar_ = d; }
  void setEndSpin(float d) { endSpin_ = d; }
  void setEndSpinVar(float d) { endSpinVar_ = d; }
  void setStartColor(Color4F c) { startColor_ = c; }
  Color4F getStartColor() const { return startColor_; }
  void setStartColorVar(Color4F c) { startColorVar_ = c; }
  Color4F getStartColorVar() const { return startColorVar_; }
  void setEndColor(Color4F c) { endColor_ = c; }
  Color4F getEndColor() const { return endColor_; }
  void setEndColorVar(Color4F c) { endColorVar_ = c; }
  Color4F getEndColorVar() const { return endColorVar_; }
  void setBlendAdditive(bool additive) { additive_ = additive; }
  bool isBlendAdditive() const { return additive_; }
  void setTexture(Texture2D* texture) { texture_ = texture; }
  Texture2D* getTexture() const { return texture_.get(); }

  // One particle as it is drawn: centre in the system's space, size in points.
  struct ParticleView {
    Vec2 position;
    float size;
    float rotation;
    Color4F color;
  };
  std::vector<ParticleView> particlesForDrawing() const;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void draw(Renderer& renderer) override;

 private:
  struct Particle {
    Vec2 pos, startPos, dir;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
    float radialAccel = 0, tangentialAccel = 0;
  };
  // Reads the four size values, scaled down to fit kMaxParticleCoverage.
  void readSizes(const PlistValue& dictionary, const std::string& nameForDiagnostics);
  void emitParticle();
  Vec2 emitterOrigin() const;
  float random() const;

  std::vector<Particle> particles_;
  unsigned totalParticles_ = 0;
  float duration_ = kParticleDurationInfinity;
  float elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
  bool active_ = true, autoRemoveOnFinish_ = false, additive_ = false;
  ParticlePositionType positionType_ = ParticlePositionType::kFree;
  Vec2 sourcePosition_, posVar_, gravity_;
  float speed_ = 0, speedVar_ = 0, angle_ = 0, angleVar_ = 0;
  float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float life_ = 0, lifeVar_ = 0;
  float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
