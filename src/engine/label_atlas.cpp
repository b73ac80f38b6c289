/*
 * Draws text as one textured quad per byte, taken from a grid of equal cells in a picture.
 * initWithString stores the cell size and loads the picture before setString derives the content
 * size, and draw works out the grid again on each call. A null texture marks a failed set-up and
 * makes draw return before it divides by the cell size.
 */
#include "engine/label_atlas.h"

#include "engine/diagnostics.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

namespace engine {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                                      float itemWidth, float itemHeight, unsigned startChar) {
  RefPtr<LabelAtlas> label = makeRef<LabelAtlas>();
  label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar);
  return label;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                float itemWidth, float itemHeight, unsigned startChar) {
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startChar;
  texture_ = TextureCache::instance().addImage(charMapFile);
  bool ok = texture_ != nullptr;
  if (ok && (itemWidth <= 0 || itemHeight <= 0)) {
    diagnostic("character map '" + charMapFile + "': empty glyph cell");
    texture_ = nullptr;
    ok = false;
  }
  setString(text);
  return ok;
}

void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  setContentSize({text_.size() * itemWidth_, itemHeight_});
}

void LabelAtlas::draw(Renderer& renderer) {
  if (!texture_ || texture_->getId() == 0) return;
  const Size tex = texture_->getContentSize();
  // The small term keeps a quotient such as 7.9999 from being cut to 7 columns.
  const int columns = static_cast<int>(tex.width / itemWidth_ + 1e-3f);
  const int rows = static_cast<int>(tex.height / itemHeight_ + 1e-3f);
  if (columns <= 0 || rows <= 0) return;
  const Color3B c = getDisplayedColor();
  const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
  for (size_t i = 0; i < text_.size(); ++i) {
    // Through unsigned char, a byte above 127 cannot turn negative and become a huge code.
    const unsigned code = static_cast<unsigned char>(text_[i]);
    if (code < startChar_) continue;
    const int cell = static_cast<int>(code - startChar_);
    if (cell >= columns * rows) continue;
    // With 16 columns, cell 35 lies in column 3 of row 2.
    const int column = cell % columns, row = cell / columns;
    const float u0 = static_cast<float>(column) * itemWidth_ / tex.width;
    const float v0 = static_cast<float>(row) * itemHeight_ / tex.height;
    const float u1 = u0 + itemWidth_ / tex.width, v1 = v0 + itemHeight_ / tex.height;
    const float x0 = i * itemWidth_, x1 = x0 + itemWidth_;
    // Node y points up while v grows down the picture, so the top corners take v0.
    const Vec2 corners[4] = {{x0, itemHeight_}, {x0, 0}, {x1, itemHeight_}, {x1, 0}};
    const Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
    renderer.drawQuad(texture_->getId(), corners, uvs, color);
  }
}

}  // namespace engine
