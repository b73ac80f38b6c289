#pragma once
// Loaded textures by key (the file name as the game gives it). The cache holds one reference
// to each; a texture nobody else holds is "unused" and can be dropped.

#include <map>
#include <set>
#include <string>

#include "engine/texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();

  // Finds or loads `fileName` (looked up through FileUtils, decoded by the backend). Null,
  // with one diagnostic line, when the file is missing, cannot be decoded or declares more
  // than kMaxImageSide pixels on a side (refused before decoding).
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
  // Says why `fileName` cannot be loaded, once per name: many sprites may ask for one missing
  // picture. Loading is still tried every time, as the file may appear later (a downloaded photo).
  void reportOnce(const std::string& fileName, const std::string& why);

  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::set<std::string> reported_;
};

}  // namespace engine
