/*
 * Loads pictures and shares the resulting textures by file name. preload reads and decodes on a
 * worker thread; addImage later joins that worker and uploads the result, so workers never touch
 * the device or the maps. Without a preload, addImage does all the steps itself. Returned pointers
 * belong to the cache, so a caller keeps a texture alive with its own reference.
 */
#include "engine/texture_cache.h"

#include <thread>

#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/file_utils.h"
#include "engine/image_decoder.h"
#include "engine/image_loader.h"

namespace engine {

// One picture being read and decoded on its own thread. The thread writes the fields; the
// main thread reads them only after joining it.
struct TextureCache::Preload {
  std::thread worker;
  Image image;
  std::string error;
  bool decoded = false;
};

TextureCache::~TextureCache() { waitForPreloads(); }

// Destroying a std::thread that is still joinable ends the process, so each worker is joined
// before its entry goes. Images not yet collected are discarded.
void TextureCache::waitForPreloads() {
  for (auto& [name, preload] : preloads_) {
    if (preload->worker.joinable()) preload->worker.join();
  }
  preloads_.clear();
}

TextureCache& TextureCache::instance() {
  // The director must outlive the cache: textures freed at exit still ask it for the device.
  Director::instance();
  static TextureCache cache;
  return cache;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
  if (Texture2D* found = textureForKey(fileName)) return found;
  if (auto preloaded = preloads_.find(fileName); preloaded != preloads_.end()) {
    // The entry leaves the map before the wait, so after a failed decode the next call tries the
    // file itself.
    std::unique_ptr<Preload> preload = std::move(preloaded->second);
    preloads_.erase(preloaded);
    preload->worker.join();
    if (!preload->decoded) {
      reportOnce(fileName, preload->error);
      return nullptr;
    }
    return addImage(preload->image, fileName);
  }
  if (fileName.empty()) {
    diagnostic("texture: empty file name");
    return nullptr;
  }
  if (!Director::instance().getBackend().images) {
    reportOnce(fileName, "no image decoder installed");
    return nullptr;
  }
  const std::string path = FileUtils::instance().fullPathForFilename(fileName);
  if (path.empty()) {
    reportOnce(fileName, "file not found");
    return nullptr;
  }
  Image image;
  std::string error;
  if (!decodeFile(*Director::instance().getBackend().images, FileUtils::instance().fileSource(),
                  path, fileName, image, error)) {
    if (!error.empty()) reportOnce(fileName, error);
    return nullptr;
  }
  return addImage(image, fileName);
}

void TextureCache::preload(const std::string& fileName) {
  // One worker per name: emplace would refuse a second entry, and destroying its unjoined thread
  // would end the process.
  if (fileName.empty() || textureForKey(fileName) || preloads_.count(fileName) != 0) return;
  // Whatever cannot start here is left to addImage, which reports it.
  ImageDecoder* decoder = Director::instance().getBackend().images;
  if (!decoder) return;
  const std::string path = FileUtils::instance().fullPathForFilename(fileName);
  if (path.empty()) return;
  auto preload = std::make_unique<Preload>();
  Preload* slot = preload.get();
  const FileSource* source = &FileUtils::instance().fileSource();
  // `slot` stays valid because the Preload sits on the heap while its unique_ptr moves into the
  // map. Decoder and source are only pointed to, so both must outlive the worker.
  slot->worker = std::thread([slot, decoder, source, path, fileName] {
    slot->decoded = decodeFile(*decoder, *source, path, fileName, slot->image, slot->error);
  });
  preloads_.emplace(fileName, std::move(preload));
}

// Runs on workers too, perhaps several at once, so it uses its arguments alone and no cache
// member.
bool TextureCache::decodeFile(ImageDecoder& decoder, const FileSource& source,
                              const std::string& path, const std::string& fileName, Image& image,
                              std::string& error) {
  std::vector<uint8_t> bytes;
  if (!source.read(path, bytes, error)) {
    error = "cannot read " + path + ": " + error;
    return false;
  }
  if (!decodeImageWithinLimit(decoder, bytes, fileName, image, error) || image.empty()) {
    error = "cannot decode: " + (error.empty() ? "empty image" : error);
    image = Image{};
    return false;
  }
  return true;
}

// A second failure of the same name stays silent, even for another reason, until
// removeAllTextures.
void TextureCache::reportOnce(const std::string& fileName, const std::string& why) {
  if (reported_.insert(fileName).second) diagnostic("texture '" + fileName + "': " + why);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
  RefPtr<Texture2D> texture = Texture2D::createWithImage(image, key);
  // Replaces any texture already under this key; sprites holding the old one keep it.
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
  // A count of 1 means only the cache holds it; a sprite or sprite frame adds its own.
  std::erase_if(textures_, [](const auto& item) { return item.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
  waitForPreloads();
  textures_.clear();
  reported_.clear();
}

}  // namespace engine
