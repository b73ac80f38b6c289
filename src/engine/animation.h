#pragma once
// Frame animation: a list of sprite frames, each shown for a number of delay units, played
// on a sprite by the Animate action.

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/sprite_frame.h"

namespace engine {

class Animation : public Ref {
 public:
  // Each frame shown for `delayPerUnit` seconds; `loops` passes (at least one).
  static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>>& frames,
                                  float delayPerUnit, unsigned loops = 1);
  // Frames of the sprite-frame cache named printf-style by `format` with first..last
  // (e.g. "XiaoBao%d.png", 1, 4); missing names are skipped with a diagnostic.
  static RefPtr<Animation> createWithFrameNames(const std::string& format, int first, int last,
                                                float delayPerUnit, unsigned loops = 1);

  void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
  void addSpriteFrameWithFileName(const std::string& fileName);

  struct Frame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1;
  };
  const std::vector<Frame>& getFrames() const { return frames_; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
  unsigned getLoops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
  // Put the sprite's earlier frame back when the animation ends or is stopped.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  // Seconds of one pass.
  float getDuration() const;

 private:
  Animation() = default;
  std::vector<Frame> frames_;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

// Plays an animation on a Sprite target (other nodes are left alone).
class Animate : public ActionInterval {
 public:
  static RefPtr<Animate> create(Animation* animation);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animation* getAnimation() const { return animation_.get(); }

 private:
  explicit Animate(Animation* animation);
  RefPtr<Animation> animation_;
  std::vector<float> frameEnds_;  // cumulative end of each frame as a fraction of one pass
  RefPtr<SpriteFrame> originalFrame_;
  int shownFrame_ = -1;
};

}  // namespace engine
