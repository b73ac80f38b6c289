/*
 * Carries quads and clip rectangles to window pixels and passes them to a RenderDevice. A frame
 * runs from begin to end: in between, the matrix stack decides where corners land in design space,
 * and designToPixels scales, shifts and flips them for the window. Clips bypass the matrix, being
 * in design space already, and scissor_ holds the one in force. Pushes and pops should balance
 * within a frame; begin clears what is left over.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Disjoint inputs give negative extents, cut to 0: x spans 0..10 and 20..30 yield x0 = 20, x1 = 10
// and width 0.
Rect intersectRects(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX());
  const float y0 = std::max(a.minY(), b.minY());
  const float x1 = std::min(a.maxX(), b.maxX());
  const float y1 = std::min(a.maxY(), b.maxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void Renderer::begin(RenderDevice* device, const ViewMapping& view) {
  device_ = device;
  view_ = view;
  matrix_ = AffineTransform::identity();
  matrixStack_.clear();
  clipStack_.clear();
  scissor_.reset();
  quadsDrawn_ = 0;
  if (device_) device_->setScissor(std::nullopt);
}

// quadsDrawn_ is kept, so the count can still be read after the frame; drawing does nothing until
// begin supplies a device again.
void Renderer::end() {
  if (device_) device_->setScissor(std::nullopt);
  device_ = nullptr;
}

void Renderer::pushMatrix() { matrixStack_.push_back(matrix_); }

void Renderer::popMatrix() {
  if (matrixStack_.empty()) return;  // unbalanced pop: keep the current matrix
  matrix_ = matrixStack_.back();
  matrixStack_.pop_back();
}

void Renderer::multiplyMatrix(const AffineTransform& transform) {
  matrix_ = transform.concat(matrix_);
}

void Renderer::setScissorRect(std::optional<Rect> rect) {
  scissor_ = rect;
  if (!device_) return;
  if (rect)
    device_->setScissor(designRectToPixels(*rect));
  else
    device_->setScissor(std::nullopt);
}

// Saves the limit in force, even when there is none, so popClip can bring it back. With x limited
// to 0..100, pushing 50..150 leaves 50..100.
void Renderer::pushClip(const Rect& rect) {
  clipStack_.push_back(scissor_);
  setScissorRect(scissor_ ? intersectRects(*scissor_, rect) : rect);
}

void Renderer::popClip() {
  if (clipStack_.empty()) return;
  std::optional<Rect> previous = clipStack_.back();
  clipStack_.pop_back();
  setScissorRect(previous);
}

Vec2 Renderer::designToPixels(Vec2 p) const {
  const float x = view_.originPixels.x + p.x * view_.scaleX;
  const float yUp = view_.originPixels.y + p.y * view_.scaleY;
  // With frameHeight 600, origin y 50 and scale 2, design y 100 lies 250 up from the bottom, so
  // 350 down from the top.
  return {x, view_.frameHeight - yUp};
}

PixelRect Renderer::designRectToPixels(const Rect& rect) const {
  // Edges are rounded separately so adjacent clip rectangles share their border pixel row.
  const float left = std::round(view_.originPixels.x + rect.minX() * view_.scaleX);
  const float right = std::round(view_.originPixels.x + rect.maxX() * view_.scaleX);
  const float bottom = std::round(view_.originPixels.y + rect.minY() * view_.scaleY);
  const float top = std::round(view_.originPixels.y + rect.maxY() * view_.scaleY);
  PixelRect out;
  out.x = static_cast<int>(left);
  out.y = static_cast<int>(view_.frameHeight - top);
  out.w = std::max(0, static_cast<int>(right - left));
  out.h = std::max(0, static_cast<int>(top - bottom));
  return out;
}

void Renderer::drawQuad(TextureId texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                        Color4B color, BlendMode blend) {
  if (!device_) return;
  if (scissor_ && (scissor_->size.width <= 0 || scissor_->size.height <= 0)) return;
  Quad quad;
  for (int i = 0; i < 4; ++i) {
    quad.corners[i].position = designToPixels(matrix_.apply(corners[i]));
    quad.corners[i].uv = uvs[i];
    quad.corners[i].color = color;
  }
  device_->drawQuad(texture, quad, blend);
  ++quadsDrawn_;
}

void Renderer::drawSolidRect(const Rect& rect, Color4B color, BlendMode blend) {
  // Design y grows upwards, so the top corners take maxY.
  const Vec2 corners[4] = {{rect.minX(), rect.maxY()},
                           {rect.minX(), rect.minY()},
                           {rect.maxX(), rect.maxY()},
                           {rect.maxX(), rect.minY()}};
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  drawQuad(0, corners, uvs, color, blend);
}

}  // namespace engine
