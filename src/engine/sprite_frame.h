#pragma once
// A region of a texture shown by a sprite. All sizes are points. A rotated frame lies in the
// texture turned 90 degrees clockwise, so it covers rect.height x rect.width there.

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // `rect`: the trimmed picture in the texture (origin top-left of the texture);
  // `offset`: how far the trimmed centre lies from the untrimmed centre (y up);
  // `originalSize`: the untrimmed size, which becomes the sprite's content size.
  static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect, bool rotated = false,
                                    Vec2 offset = {}, Size originalSize = {});

  Texture2D* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 getOffset() const { return offset_; }
  Size getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame() = default;
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
