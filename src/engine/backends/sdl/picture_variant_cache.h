#pragma once
// Pictures made ready for the software renderer's fastest blit: a part of a texture scaled to
// the size it is drawn at, mirrored and tinted once, then copied one to one in later frames.
// SDL's software renderer scales, mirrors and tints with slow per-pixel loops on every draw
// (a flipped copy even builds two temporary surfaces); the same sprite drawn in frame after
// frame pays that once here. A variant is made the second time it is asked for: a picture that
// is scaled or faded anew in every frame (a zoom, a fade) would only fill the cache. Variants
// unused for a while are dropped. The source pixels are read from the SDL texture itself
// (streaming, so it can be locked), never kept a second time.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/geometry.h"
#include "engine/render_device.h"

namespace engine::sdl {

class PictureVariantCache {
 public:
  // What to make of a source: the texel rectangle, the size in pixels it is drawn at, the
  // mirroring and the tint (alpha included) that multiplies it.
  struct Variant {
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    Color4B tint;
    bool operator==(const Variant&) const = default;
  };

  // `renderer` must outlive the cache; textures are made with it in `format` (32 bits, ARGB
  // order) and `opaqueFormat` for variants without transparency.
  PictureVariantCache(SDL_Renderer* renderer, Uint32 format, Uint32 opaqueFormat);
  ~PictureVariantCache();
  PictureVariantCache(const PictureVariantCache&) = delete;
  PictureVariantCache& operator=(const PictureVariantCache&) = delete;

  // Makes variants of texture `id` from `texture`, a streaming texture of `width` x `height`
  // 32-bit pixels (ARGB, or XRGB when `opaque`) that stays the caller's until removeSource.
  void addSource(TextureId id, SDL_Texture* texture, int width, int height, bool opaque);
  // Forgets the source and every variant made from it.
  void removeSource(TextureId id);
  // The variant's texture, made when it is asked for the second time; `opaque` tells whether
  // every pixel of it is. Null on the first ask, when the source is unknown or when the
  // variant would be too large to keep: the caller then draws from the source.
  SDL_Texture* find(TextureId id, const Variant& variant, bool& opaque);
  // Ends a frame: variants not drawn in the last kKeepFrames frames are freed, and all but
  // this frame's once they hold more than kBudgetBytes.
  void endFrame();

  size_t variantCount() const { return variants_.size(); }
  size_t sourceCount() const { return sources_.size(); }
  size_t bytes() const { return bytes_; }
  size_t peakBytes() const { return peakBytes_; }  // the most held at once so far

  static constexpr int kKeepFrames = 30;
  static constexpr size_t kBudgetBytes = 16u << 20;
  // Larger variants are drawn by SDL directly (a banner scaled past the screen, say).
  static constexpr int kMaxVariantPixels = 2048 * 2048;

 private:
  struct Source {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
  };
  struct Key {
    TextureId id;
    Variant variant;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    size_t bytes = 0;
    uint64_t lastFrame = 0;
  };
  Entry make(const Source& source, const Variant& variant) const;

  SDL_Renderer* renderer_;
  Uint32 format_;
  Uint32 opaqueFormat_;
  std::unordered_map<TextureId, Source> sources_;
  std::unordered_map<Key, Entry, KeyHash> variants_;
  std::unordered_map<Key, uint64_t, KeyHash> askedOnce_;  // key -> frame of the first ask
  size_t bytes_ = 0;
  size_t peakBytes_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine::sdl
