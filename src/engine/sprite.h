#pragma once
// A textured rectangle: a region of a texture (or a sprite frame) drawn at the node's content
// size, tinted by the displayed colour and opacity. A sprite whose picture could not be
// loaded is still a valid node: it has no texture, size zero, and draws nothing.

#include <string>

#include "engine/node.h"
#include "engine/render_device.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
 public:
  static RefPtr<Sprite> create();
  // The whole picture of `fileName` (through the texture cache).
  static RefPtr<Sprite> create(const std::string& fileName);
  // `rect` in points, origin at the picture's top-left.
  static RefPtr<Sprite> create(const std::string& fileName, const Rect& rect);
  static RefPtr<Sprite> createWithTexture(Texture2D* texture);
  static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect);
  static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
  // A frame of the sprite-frame cache.
  static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);

  // The init forms return false when the picture or frame is missing (the sprite stays empty).
  bool init() override;
  bool initWithFile(const std::string& fileName);
  bool initWithFile(const std::string& fileName, const Rect& rect);
  bool initWithTexture(Texture2D* texture);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithSpriteFrameName(const std::string& frameName);

  // Keeps the current texture rect; a null texture empties the sprite.
  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  // Shows `rect` (points) of the texture; the content size becomes `untrimmedSize` (the
  // rect's size when zero).
  void setTextureRect(const Rect& rect, bool rotated = false, Size untrimmedSize = {});
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  // Shows `frame` (texture, rect, offset and size); null is ignored.
  void setDisplayFrame(SpriteFrame* frame);
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  // The frame being shown (the last one set, or one describing the current rect).
  RefPtr<SpriteFrame> displayFrame() const;

  void setFlipX(bool flip) { flipX_ = flip; }
  void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

  void setBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer) override;

 protected:
  // Vertex colour: displayed colour and opacity.
  Color4B drawColor() const;

 private:
  RefPtr<Texture2D> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  Vec2 frameOffset_;  // offset of a trimmed frame's centre, points
  bool rotated_ = false;
  bool flipX_ = false, flipY_ = false;
  BlendMode blend_ = BlendMode::kAlpha;
};

}  // namespace engine
