#include "engine/texture_cache.h"

#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image_decoder.h"
#include "engine/image_loader.h"

namespace engine {

TextureCache& TextureCache::instance() {
  // The director must outlive the cache: textures freed at exit still ask it for the device.
  Director::instance();
  static TextureCache cache;
  return cache;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
  if (Texture2D* found = textureForKey(fileName)) return found;
  if (fileName.empty()) {
    diagnostic("texture: empty file name");
    return nullptr;
  }
  ImageDecoder* decoder = Director::instance().getBackend().images;
  if (!decoder) {
    reportOnce(fileName, "no image decoder installed");
    return nullptr;
  }
  const std::string path = FileUtils::instance().fullPathForFilename(fileName);
  if (path.empty()) {
    reportOnce(fileName, "file not found");
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!FileUtils::instance().readFile(path, bytes)) return nullptr;
  Image image;
  std::string error;
  if (!decodeImageWithinLimit(*decoder, bytes, fileName, image, error) || image.empty()) {
    reportOnce(fileName, "cannot decode: " + (error.empty() ? "empty image" : error));
    return nullptr;
  }
  return addImage(image, fileName);
}

void TextureCache::reportOnce(const std::string& fileName, const std::string& why) {
  if (reported_.insert(fileName).second) diagnostic("texture '" + fileName + "': " + why);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
  RefPtr<Texture2D> texture = Texture2D::createWithImage(image, key);
  textures_[key] = texture;
  return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  std::erase_if(textures_, [&](const auto& item) { return item.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [](const auto& item) { return item.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  reported_.clear();
}

}  // namespace engine
