#pragma once
// A label drawn from a strip of equal glyph cells in one picture (a character map): the cell
// of character c is number (c - startChar), counted left to right, then top to bottom.
// Characters without a cell leave a blank of one item width.

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class LabelAtlas : public Node {
 public:
  // `itemWidth` and `itemHeight` are the cell size in points.
  static RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile,
                                   float itemWidth, float itemHeight, unsigned startChar);
  // False (the label stays blank) when the picture cannot be loaded or the cell is empty.
  bool initWithString(const std::string& text, const std::string& charMapFile, float itemWidth,
                      float itemHeight, unsigned startChar);

  // The content size becomes (characters x item width, item height).
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  Texture2D* getTexture() const { return texture_.get(); }
  float getItemWidth() const { return itemWidth_; }
  float getItemHeight() const { return itemHeight_; }

  void draw(Renderer& renderer) override;

 private:
  RefPtr<Texture2D> texture_;
  std::string text_;
  float itemWidth_ = 0, itemHeight_ = 0;
  unsigned startChar_ = 0;
};

}  // namespace engine
