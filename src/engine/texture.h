#pragma once
// A picture uploaded to the render device. Its content size is in points: pixels divided by
// the director's content scale factor when the texture was made.

#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/render_device.h"

namespace engine {

// Pixel layouts a texture can be asked to use; every texture of ours is RGBA, 8 bits each.
enum class PixelFormat { kRGBA8888 };

class Texture2D : public Ref {
 public:
  // The format for textures made from now on (kept for start-up code that sets it).
  static void setDefaultAlphaPixelFormat(PixelFormat format) { defaultFormat_ = format; }
  static PixelFormat defaultAlphaPixelFormat() { return defaultFormat_; }

  // Uploads `image` through the installed render device. Without a device (or when the
  // upload fails) the texture still knows its size but has id 0 and draws as nothing.
  static RefPtr<Texture2D> createWithImage(const Image& image, const std::string& name);
  ~Texture2D() override;

  TextureId getId() const { return id_; }
  int getPixelsWide() const { return pixelsWide_; }
  int getPixelsHigh() const { return pixelsHigh_; }
  Size getContentSize() const { return contentSize_; }
  // The key it was loaded under (a file name), for diagnostics and the cache.
  const std::string& getName() const { return name_; }

 private:
  Texture2D() = default;
  TextureId id_ = 0;
  uint64_t backendGeneration_ = 0;
  int pixelsWide_ = 0, pixelsHigh_ = 0;
  Size contentSize_;
  std::string name_;
  static inline PixelFormat defaultFormat_ = PixelFormat::kRGBA8888;
};

}  // namespace engine
