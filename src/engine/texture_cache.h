#pragma once
// Loaded textures by key (the file name as the game gives it). The cache holds one reference
// to each; a texture nobody else holds is "unused" and can be dropped.

#include <map>
#include <string>

#include "engine/texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();

  // Finds or loads `fileName` (looked up through FileUtils, decoded by the backend). Null,
  // with one diagnostic line, when the file is missing or cannot be decoded.
  Texture2D* addImage(const std::string& fileName);
  // Caches pixels made at run time (a downloaded photo, a generated picture) under `key`,
  // replacing an earlier texture of that key.
  Texture2D* addImage(const Image& image, const std::string& key);
  Texture2D* textureForKey(const std::string& key) const;

  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture held only by the cache.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
