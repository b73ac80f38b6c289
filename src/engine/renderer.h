#pragma once
// What a node draws with during visit(): a matrix stack from node space to design space, a
// scissor stack in design points and quad submission to the RenderDevice. The director owns
// one and maps design points to window pixels with its view (show-all scale and borders).

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/render_device.h"

namespace engine {

// How design points map to window pixels: pixel = origin + point * scale, with the pixel y
// measured up from the bottom edge of a frame `frameHeight` pixels tall.
struct ViewMapping {
  float scaleX = 1, scaleY = 1;
  Vec2 originPixels;  // bottom-left of the design area, pixels from the bottom-left corner
  float frameHeight = 0;
};

class Renderer {
 public:
  // Starts a frame on `device` (null draws nothing) with an identity matrix and no scissor.
  void begin(RenderDevice* device, const ViewMapping& view);
  void end();

  // --- matrix stack (node space -> design space) ---
  void pushMatrix();
  void popMatrix();
  // The current matrix becomes `transform` followed by the current one.
  void multiplyMatrix(const AffineTransform& transform);
  const AffineTransform& currentMatrix() const { return matrix_; }

  // --- scissor (world design points, not the current node's space) ---
  // nullopt: drawing is not limited.
  std::optional<Rect> getScissorRect() const { return scissor_; }
  void setScissorRect(std::optional<Rect> rect);
  // Limits drawing to `rect` intersected with the current limit; popClip restores it.
  void pushClip(const Rect& rect);
  void popClip();

  // --- drawing ---
  // `corners` in the current node space and `uvs` in the order top-left, bottom-left,
  // top-right, bottom-right; `texture` 0 fills with `color`.
  void drawQuad(TextureId texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color4B color,
                BlendMode blend = BlendMode::kAlpha);
  // A flat rectangle in node space.
  void drawSolidRect(const Rect& rect, Color4B color, BlendMode blend = BlendMode::kAlpha);

  Vec2 designToPixels(Vec2 designPoint) const;
  PixelRect designRectToPixels(const Rect& rect) const;
  const ViewMapping& view() const { return view_; }
  int quadsDrawn() const { return quadsDrawn_; }

 private:
  RenderDevice* device_ = nullptr;
  ViewMapping view_;
  AffineTransform matrix_;
  std::vector<AffineTransform> matrixStack_;
  std::optional<Rect> scissor_;
  std::vector<std::optional<Rect>> clipStack_;
  int quadsDrawn_ = 0;
};

// Intersection of two rectangles; an empty overlap has zero width or height.
Rect intersectRects(const Rect& a, const Rect& b);

}  // namespace engine
