/*
 * Turns repeated requests for the same scaled, mirrored and tinted picture into a stored texture.
 * find checks the request against its source, notes a first ask in askedOnce_, and on the second
 * has make build the pixels on the CPU. frame_ is the clock: find stamps variants with it and
 * endFrame advances it and frees by age or budget. bytes_ must change with every insertion into
 * and removal from variants_.
 */
#include "engine/backends/sdl/picture_variant_cache.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Multiplies each channel as a fraction of 255, rounded to nearest: 200 with factor 128 gives
// 25727 / 255 = 100. Factor 255 leaves a value unchanged.
uint32_t modulate(uint32_t pixel, Color4B tint) {
  auto channel = [](uint32_t value, uint32_t factor) { return (value * factor + 127) / 255; };
  const uint32_t a = channel(pixel >> 24, tint.a);
  const uint32_t r = channel((pixel >> 16) & 0xff, tint.r);
  const uint32_t g = channel((pixel >> 8) & 0xff, tint.g);
  const uint32_t b = channel(pixel & 0xff, tint.b);
  return a << 24 | r << 16 | g << 8 | b;
}

// Texel of destination pixel `i` of `count` over `span` texels from `start`: nearest to the
// pixel's centre, mirrored when asked.
int texelOf(int i, int count, int start, int span, bool flip) {
  // Two texels over four pixels give 0, 0, 1, 1, or 1, 1, 0, 0 when flipped. The 2LL keeps the
  // products in 64 bits.
  const int t = std::min(span - 1, static_cast<int>((2LL * i + 1) * span / (2LL * count)));
  return start + (flip ? span - 1 - t : t);
}

}  // namespace

size_t PictureVariantCache::KeyHash::operator()(const Key& key) const {
  const Variant& v = key.variant;
  uint64_t h = key.id;
  for (uint64_t part :
       {uint64_t(v.srcX), uint64_t(v.srcY), uint64_t(v.srcW), uint64_t(v.srcH), uint64_t(v.width),
        uint64_t(v.height), uint64_t(v.flipX) | uint64_t(v.flipY) << 1,
        uint64_t(v.tint.r) | uint64_t(v.tint.g) << 8 | uint64_t(v.tint.b) << 16 |
            uint64_t(v.tint.a) << 24}) {
    // Multiplying after each part makes the order count, so swapped width and height hash
    // differently.
    h = (h ^ part) * 0x100000001b3ULL;
  }
  return static_cast<size_t>(h ^ (h >> 29));
}

PictureVariantCache::PictureVariantCache(SDL_Renderer* renderer, Uint32 format, Uint32 opaqueFormat)
    : renderer_(renderer), format_(format), opaqueFormat_(opaqueFormat) {}

PictureVariantCache::~PictureVariantCache() {
  // Only variants are destroyed here; source textures belong to the caller.
  for (auto& [key, entry] : variants_) SDL_DestroyTexture(entry.texture);
}

void PictureVariantCache::addSource(TextureId id, SDL_Texture* texture, int width, int height,
                                    bool opaque) {
  // An id added again may come with other pixels, so variants of its former texture must go first.
  removeSource(id);
  sources_[id] = Source{texture, width, height, opaque};
}

void PictureVariantCache::removeSource(TextureId id) {
  sources_.erase(id);
  // Pending first asks go too, or a later source under this id would get its variant on the first
  // ask.
  std::erase_if(askedOnce_, [id](const auto& asked) { return asked.first.id == id; });
  for (auto it = variants_.begin(); it != variants_.end();) {
    if (it->first.id != id) {
      ++it;
      continue;
    }
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    it = variants_.erase(it);
  }
}

SDL_Texture* PictureVariantCache::find(TextureId id, const Variant& variant, bool& opaque) {
  auto source = sources_.find(id);
  // The area is computed in 64 bits, since two large int sides could overflow before the
  // comparison.
  if (source == sources_.end() || variant.width <= 0 || variant.height <= 0 ||
      static_cast<long long>(variant.width) * variant.height > kMaxVariantPixels) {
    return nullptr;
  }
  const Source& s = source->second;
  // make reads texels without bounds checks, so the rectangle has to lie inside the source here.
  if (variant.srcX < 0 || variant.srcY < 0 || variant.srcW <= 0 || variant.srcH <= 0 ||
      variant.srcX + variant.srcW > s.width || variant.srcY + variant.srcH > s.height) {
    return nullptr;
  }
  const Key key{id, variant};
  auto it = variants_.find(key);
  if (it == variants_.end()) {
    // emplace succeeds only for a key not yet noted, which makes this the first ask. The second
    // ask fails to insert and goes on to build, even within the same frame.
    if (askedOnce_.emplace(key, frame_).second) return nullptr;
    askedOnce_.erase(key);
    Entry entry = make(s, variant);
    // The note is already erased, so after a failed build the next ask counts as a first one
    // again.
    if (!entry.texture) return nullptr;
    bytes_ += entry.bytes;
    peakBytes_ = std::max(peakBytes_, bytes_);
    it = variants_.emplace(key, entry).first;
  }
  it->second.lastFrame = frame_;
  opaque = it->second.opaque;
  return it->second.texture;
}

PictureVariantCache::Entry PictureVariantCache::make(const Source& source, const Variant& v) const {
  Entry entry;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source.texture, nullptr, &locked, &pitch) != 0) return entry;
  const auto* sourcePixels = static_cast<const uint8_t*>(locked);
  // An opaque source is stored without alpha; its variants are opaque unless tinted.
  const uint32_t alphaBits = source.opaque ? 0xff000000u : 0;
  std::vector<uint32_t> pixels(static_cast<size_t>(v.width) * v.height);
  std::vector<int> columns(v.width);
  // Source columns are the same for every row, so they are worked out once.
  for (int x = 0; x < v.width; ++x) columns[x] = texelOf(x, v.width, v.srcX, v.srcW, v.flipX);
  const bool tinted = !(v.tint == Color4B{255, 255, 255, 255});
  // Alpha values are ANDed together: one pixel below 255 clears a bit, so 0xff at the end proves
  // that every pixel is opaque.
  uint32_t alphaAll = 0xff;
  for (int y = 0; y < v.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        sourcePixels + static_cast<size_t>(texelOf(y, v.height, v.srcY, v.srcH, v.flipY)) * pitch);
    uint32_t* out = pixels.data() + static_cast<size_t>(y) * v.width;
    for (int x = 0; x < v.width; ++x) {
      const uint32_t texel = row[columns[x]] | alphaBits;
      const uint32_t pixel = tinted ? modulate(texel, v.tint) : texel;
      alphaAll &= pixel >> 24;
      out[x] = pixel;
    }
  }
  SDL_UnlockTexture(source.texture);
  entry.opaque = alphaAll == 0xff;
  entry.texture = SDL_CreateTexture(renderer_, entry.opaque ? opaqueFormat_ : format_,
                                    SDL_TEXTUREACCESS_STATIC, v.width, v.height);
  // A null texture with zero bytes tells find that nothing was made.
  if (!entry.texture) return entry;
  SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), v.width * 4);
  entry.bytes = pixels.size() * 4;
  return entry;
}

void PictureVariantCache::endFrame() {
  const uint64_t ended = frame_++;
  // Over the budget (a picture scaled anew in every frame, say) only this frame's stay.
  const bool overBudget = bytes_ > kBudgetBytes;
  if (!overBudget && frame_ % kKeepFrames != 0) return;
  // With 30 frames kept, the sweep ending frame 59 keeps variants last used in frame 29 or later.
  // Sweeps run every 30 frames, so an idle variant can outlast that span. The test before the
  // subtraction stops the unsigned value from wrapping in early frames.
  const uint64_t keepFrom = overBudget ? ended : (ended >= kKeepFrames ? ended - kKeepFrames : 0);
  // First asks age by the same limit, so two asks far apart do not build a variant.
  std::erase_if(askedOnce_, [keepFrom](const auto& asked) { return asked.second < keepFrom; });
  for (auto it = variants_.begin(); it != variants_.end();) {
    if (it->second.lastFrame >= keepFrom) {
      ++it;
      continue;
    }
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    it = variants_.erase(it);
  }
}

}  // namespace engine::sdl
