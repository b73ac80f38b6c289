#pragma once
// Loaded textures by key (the file name as the game gives it). The cache holds one reference
// to each; a texture nobody else holds is "unused" and can be dropped.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/texture.h"

namespace engine {

class FileSource;
class ImageDecoder;

class TextureCache {
 public:
  static TextureCache& instance();

  // Finds or loads `fileName` (looked up through FileUtils, decoded by the backend). Null,
  // with one diagnostic line, when the file is missing, cannot be decoded or declares more
  // than kMaxImageSide pixels on a side (refused before decoding).
  Texture2D* addImage(const std::string& fileName);
  // Starts reading and decoding `fileName` on a worker thread, so that a large picture does
  // not hold up the frames drawn meanwhile. Its texture is made on the main thread by the
  // next addImage(fileName), which waits for the worker if it is not done yet. Nothing
  // happens for a picture already cached or already loading.
  void preload(const std::string& fileName);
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
  // Pictures preloaded and not yet asked for.
  size_t preloadCount() const { return preloads_.size(); }

 private:
  struct Preload;
  TextureCache() = default;
  ~TextureCache();
  // Reads `path` and decodes it into `image`, on any thread; false with the reason in `error`.
  static bool decodeFile(ImageDecoder& decoder, const FileSource& source, const std::string& path,
                         const std::string& fileName, Image& image, std::string& error);
  void waitForPreloads();
  // Says why `fileName` cannot be loaded, once per name: many sprites may ask for one missing
  // picture. Loading is still tried every time, as the file may appear later (a downloaded photo).
  void reportOnce(const std::string& fileName, const std::string& why);

  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::map<std::string, std::unique_ptr<Preload>> preloads_;
  std::set<std::string> reported_;
};

}  // namespace engine
