/*
 * Uploads a picture to the render device on creation and frees it there on destruction, provided
 * the same backend generation is still installed.
 */
#include "engine/texture.h"

#include "engine/director.h"

namespace engine {

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image, const std::string& name) {
  RefPtr<Texture2D> texture(new Texture2D());
  Director& director = Director::instance();
  texture->name_ = name;
  texture->pixelsWide_ = image.width;
  texture->pixelsHigh_ = image.height;
  // At scale factor 2 a 256 x 128 image measures 128 x 64 points; the pixel counts stay unscaled.
  const float csf = director.getContentScaleFactor();
  texture->contentSize_ = {image.width / csf, image.height / csf};
  // An id means something only to the backend that issued it, so the destructor compares this
  // stamp before freeing.
  texture->backendGeneration_ = director.getBackendGeneration();
  if (RenderDevice* device = director.getBackend().render)
    texture->id_ = device->createTexture(image);
  return texture;
}

Texture2D::~Texture2D() {
  const Director& director = Director::instance();
  // A texture outliving its device (held past a backend change) has nothing left to free.
  if (id_ == 0 || backendGeneration_ != director.getBackendGeneration()) return;
  if (RenderDevice* device = director.getBackend().render) device->destroyTexture(id_);
}

}  // namespace engine
