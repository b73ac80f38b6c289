/*
 * Records draw calls in place of drawing them, then answers questions about single pixels from
 * that record. Each drawQuad stores the quad with a copy of the scissor in force, so the queries
 * see the clipping as it was at that call. beginFrame empties the record and the scissor; the
 * record outlives endFrame until then.
 */
#include "engine/backends/null/null_render_device.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect DrawnQuad::bounds() const {
  float x0 = quad.corners[0].position.x, x1 = x0, y0 = quad.corners[0].position.y, y1 = y0;
  for (const QuadVertex& v : quad.corners) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  // Edges are rounded, then subtracted, so quads sharing an edge at 10.4 both meet at 10. From 0.4
  // to 10.6 gives left 0 and width 11.
  const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  return {left, top, static_cast<int>(std::lround(x1)) - left,
          static_cast<int>(std::lround(y1)) - top};
}

PixelRect DrawnQuad::visibleBounds() const {
  PixelRect b = bounds();
  if (!scissor) return b;
  const int x0 = std::max(b.x, scissor->x), y0 = std::max(b.y, scissor->y);
  const int x1 = std::min(b.x + b.w, scissor->x + scissor->w);
  const int y1 = std::min(b.y + b.h, scissor->y + scissor->h);
  // A quad over 0..10 with a scissor starting at 20 gives x0 = 20 and x1 = 10; the clamp turns -10
  // into width 0, which paints no pixel.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DrawnQuad::paints(int x, int y) const {
  const PixelRect v = visibleBounds();
  return x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
}

TextureId NullRenderDevice::createTexture(const Image& image) {
  if (image.empty()) return 0;
  textures_.push_back({image.width, image.height, true});
  // The size after the push is the id, so the first texture gets 1 and 0 stays free to mean
  // failure.
  return static_cast<TextureId>(textures_.size());
}

void NullRenderDevice::destroyTexture(TextureId id) {
  // The slot is only marked, since erasing it would shift the index of later ids.
  if (id >= 1 && id <= textures_.size()) textures_[id - 1].live = false;
}

void NullRenderDevice::beginFrame(Color4B clear) {
  clear_ = clear;
  quads_.clear();
  scissor_.reset();
}

void NullRenderDevice::drawQuad(TextureId texture, const Quad& quad, BlendMode blend) {
  quads_.push_back({texture, quad, blend, scissor_});
}

std::vector<const DrawnQuad*> NullRenderDevice::quadsAt(int x, int y) const {
  // The pointers lead into quads_, so the next drawQuad or beginFrame can leave them dangling.
  std::vector<const DrawnQuad*> out;
  for (const DrawnQuad& q : quads_)
    if (q.paints(x, y)) out.push_back(&q);
  return out;
}

std::optional<TextureId> NullRenderDevice::topTextureAt(int x, int y) const {
  for (auto it = quads_.rbegin(); it != quads_.rend(); ++it)
    if (it->paints(x, y)) return it->texture;
  return std::nullopt;
}

std::optional<Size> NullRenderDevice::textureSize(TextureId id) const {
  if (id < 1 || id > textures_.size() || !textures_[id - 1].live) return std::nullopt;
  const TextureInfo& t = textures_[id - 1];
  return Size(static_cast<float>(t.width), static_cast<float>(t.height));
}

size_t NullRenderDevice::liveTextureCount() const {
  return std::count_if(textures_.begin(), textures_.end(),
                       [](const TextureInfo& t) { return t.live; });
}

}  // namespace engine
