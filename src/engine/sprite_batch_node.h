#pragma once
// A parent for many sprites that share one texture (a board of diamonds, an image font's
// characters). It draws nothing itself; its children draw in the usual order.

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class SpriteBatchNode : public Node {
 public:
  // `capacity` is a hint for how many children are expected.
  static RefPtr<SpriteBatchNode> create(const std::string& fileName, unsigned capacity = 29);
  static RefPtr<SpriteBatchNode> createWithTexture(Texture2D* texture, unsigned capacity = 29);
  Texture2D* getTexture() const { return texture_.get(); }
  void setTexture(Texture2D* texture) { texture_ = texture; }

 private:
  RefPtr<Texture2D> texture_;
};

}  // namespace engine
