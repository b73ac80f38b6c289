#include "overlay_painter.h"

namespace {

engine::Quad rectQuad(float x, float y, float w, float h, engine::Color4B color) {
  engine::Quad q;
  const engine::Vec2 pos[4] = {{x, y}, {x, y + h}, {x + w, y}, {x + w, y + h}};
  const engine::Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) q.corners[i] = engine::QuadVertex{pos[i], uv[i], color};
  return q;
}

}  // namespace

OverlayPainter::OverlayPainter(engine::RenderDevice& device, engine::TextRasterizer& text)
    : device_(device), text_(text) {}

OverlayPainter::~OverlayPainter() {
  for (auto& [key, cached] : cache_) device_.destroyTexture(cached.texture);
}

void OverlayPainter::fill(engine::PixelRect r, engine::Color4B color) {
  device_.drawQuad(0, rectQuad(r.x, r.y, r.w, r.h, color), engine::BlendMode::kAlpha);
}

void OverlayPainter::text(const std::string& text, engine::PixelRect box, float fontSize,
                          engine::TextHAlign hAlign, engine::TextVAlign vAlign,
                          engine::Color4B color) {
  const std::string key = text + '\x1f' + std::to_string(box.w) + 'x' + std::to_string(box.h) +
                          '@' + std::to_string(fontSize) + '/' +
                          std::to_string(static_cast<int>(hAlign)) +
                          std::to_string(static_cast<int>(vAlign));
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    engine::TextStyle style;
    style.fontSize = fontSize;
    style.boxWidth = static_cast<float>(box.w);
    style.boxHeight = static_cast<float>(box.h);
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    engine::Image image;
    std::string error;
    CachedText cached;
    // A failed render (no font) is cached as "nothing to draw" so it is not retried per frame.
    if (text_.render(text, style, image, error) && !image.empty()) {
      cached.texture = device_.createTexture(image);
      cached.width = image.width;
      cached.height = image.height;
    }
    it = cache_.emplace(key, cached).first;
  }
  it->second.used = true;
  if (it->second.texture != 0) {
    device_.drawQuad(it->second.texture,
                     rectQuad(box.x, box.y, it->second.width, it->second.height, color),
                     engine::BlendMode::kAlpha);
  }
}

void OverlayPainter::endFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
    } else {
      device_.destroyTexture(it->second.texture);
      it = cache_.erase(it);
    }
  }
}
