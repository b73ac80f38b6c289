/*
 * Builds sprites and turns their state into one textured quad per draw. The init forms that get a
 * picture end in setTextureRect, which sets the region and the content size together.
 * setDisplayFrame copies the frame's texture, rect, rotation and offset into the sprite, and draw
 * works from those copies.
 */
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {
// Runs init first for the centred anchor, then the given init form, whose result is dropped: after
// a failure the caller still gets a sprite, not null. Callers spell out Args to choose the
// overload.
template <class... Args>
RefPtr<Sprite> build(bool (Sprite::*init)(Args...), Args... args) {
  RefPtr<Sprite> sprite = makeRef<Sprite>();
  sprite->init();
  (sprite.get()->*init)(args...);
  return sprite;
}
}  // namespace

RefPtr<Sprite> Sprite::create() {
  RefPtr<Sprite> sprite = makeRef<Sprite>();
  sprite->init();
  return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
  return build<const std::string&>(&Sprite::initWithFile, fileName);
}

RefPtr<Sprite> Sprite::create(const std::string& fileName, const Rect& rect) {
  return build<const std::string&, const Rect&>(&Sprite::initWithFile, fileName, rect);
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
  return build<Texture2D*>(&Sprite::initWithTexture, texture);
}

// The full initWithTexture has a default for `rotated`, which a call through a member pointer
// cannot use, so this form calls it directly instead of through build.
RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  RefPtr<Sprite> sprite = create();
  sprite->initWithTexture(texture, rect);
  return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return build<SpriteFrame*>(&Sprite::initWithSpriteFrame, frame);
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return build<const std::string&>(&Sprite::initWithSpriteFrameName, frameName);
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
  Texture2D* texture = TextureCache::instance().addImage(fileName);
  if (!texture) return false;
  return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
  Texture2D* texture = TextureCache::instance().addImage(fileName);
  if (!texture) return false;
  return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) return false;
  const Size size = texture->getContentSize();
  return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  texture_ = texture;
  frame_ = nullptr;
  frameOffset_ = {};
  setTextureRect(rect, rotated);
  return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  return initWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(frameName));
}

void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  if (!texture) setTextureRect({}, false);
}

// `rect` holds the upright size even when rotated. The untrimmed size counts only if both sides
// are positive: with a 40 x 30 rect, {50, 0} still gives a content size of 40 x 30.
void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  setContentSize(untrimmedSize.width > 0 && untrimmedSize.height > 0 ? untrimmedSize : rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  texture_ = frame->getTexture();
  frameOffset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Another frame object with the same texture, rect and rotation also counts as displayed; offset
// and original size are not compared.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  if (!frame) return false;
  return frame == frame_.get() || (frame->getTexture() == texture_.get() &&
                                   frame->getRect() == rect_ && frame->isRotated() == rotated_);
}

RefPtr<SpriteFrame> Sprite::displayFrame() const {
  if (frame_ && isFrameDisplayed(frame_.get())) return frame_;
  return SpriteFrame::create(texture_.get(), rect_, rotated_, frameOffset_, getContentSize());
}

Color4B Sprite::drawColor() const {
  const Color3B c = getDisplayedColor();
  return {c.r, c.g, c.b, getDisplayedOpacity()};
}

void Sprite::draw(Renderer& renderer) {
  if (!texture_ || texture_->getId() == 0 || rect_.size.width <= 0 || rect_.size.height <= 0)
    return;
  const Size content = getContentSize();
  // A trimmed frame sits inside the untrimmed box, shifted by its offset.
  const float x0 = (content.width - rect_.size.width) / 2 + frameOffset_.x;
  const float y0 = (content.height - rect_.size.height) / 2 + frameOffset_.y;
  // With y up, content 100 x 80, rect 60 x 40 and offset (5, -3) give x0 = 20 + 5 = 25, y0 = 20 -
  // 3 = 17, x1 = 85, y1 = 57.
  const float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
  // The order is top left, bottom left, top right, bottom right; uvs below must match it.
  const Vec2 corners[4] = {{x0, y1}, {x0, y0}, {x1, y1}, {x1, y0}};

  const Size tex = texture_->getContentSize();
  const float u0 = rect_.minX() / tex.width, v0 = rect_.minY() / tex.height;
  Vec2 tl, bl, tr, br;
  if (!rotated_) {
    const float u1 = (rect_.minX() + rect_.size.width) / tex.width;
    const float v1 = (rect_.minY() + rect_.size.height) / tex.height;
    tl = {u0, v0}, bl = {u0, v1}, tr = {u1, v0}, br = {u1, v1};
  } else {
    // Stored turned clockwise: the picture's top edge runs down the sheet's right column.
    const float u1 = (rect_.minX() + rect_.size.height) / tex.width;
    // A 60 x 40 rect at (10, 20) covers 40 x 60 here: u runs from 10 to 50 and v from 20 to 80,
    // before dividing by the texture size.
    const float v1 = (rect_.minY() + rect_.size.width) / tex.height;
    tl = {u1, v0}, bl = {u0, v0}, tr = {u1, v1}, br = {u0, v1};
  }
  // Only texture corners are swapped and the quad stays put; with both flags tl ends up with br's
  // coordinates, a half turn.
  if (flipX_) std::swap(tl, tr), std::swap(bl, br);
  if (flipY_) std::swap(tl, bl), std::swap(tr, br);
  const Vec2 uvs[4] = {tl, bl, tr, br};
  renderer.drawQuad(texture_->getId(), corners, uvs, drawColor(), blend_);
}

}  // namespace engine
