/*
 * Builds batch nodes around one texture; a file name goes through the texture cache first, and a
 * failed load gives a batch with a null texture.
 */
#include "engine/sprite_batch_node.h"

#include "engine/texture_cache.h"

namespace engine {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& fileName, unsigned capacity) {
  return createWithTexture(TextureCache::instance().addImage(fileName), capacity);
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned) {
  RefPtr<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
  batch->init();
  batch->texture_ = texture;
  return batch;
}

}  // namespace engine
