#include "engine/texture.h"

#include "engine/director.h"

namespace engine {

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image, const std::string& name) {
  RefPtr<Texture2D> texture(new Texture2D());
  Director& director = Director::instance();
  texture->name_ = name;
  texture->pixelsWide_ = image.width;
  texture->pixelsHigh_ = image.height;
  const float csf = director.getContentScaleFactor();
  texture->contentSize_ = {image.width / csf, image.height / csf};
  if (RenderDevice* device = director.getBackend().render) texture->id_ = device->createTexture(image);
  return texture;
}

Texture2D::~Texture2D() {
  if (id_ == 0) return;
  if (RenderDevice* device = Director::instance().getBackend().render) device->destroyTexture(id_);
}

}  // namespace engine
