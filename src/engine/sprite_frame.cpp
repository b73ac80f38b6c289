/*
 * Fills a new frame once, there being no setters; an original size without two positive sides
 * gives way to the rect's own size.
 */
#include "engine/sprite_frame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                        Vec2 offset, Size originalSize) {
  RefPtr<SpriteFrame> frame(new SpriteFrame());
  frame->texture_ = texture;
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  frame->originalSize_ =
      (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
  return frame;
}

}  // namespace engine
