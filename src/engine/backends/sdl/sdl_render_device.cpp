#include "engine/backends/sdl/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/diagnostics.h"

namespace engine::sdl {
namespace {

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_BlendMode toSdl(BlendMode mode) {
  return mode == BlendMode::kAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// `count` RGBA byte quadruples to 32-bit ARGB words.
void toArgb(const uint8_t* rgba, int count, uint32_t* out) {
  for (int i = 0; i < count; ++i, rgba += 4) {
    out[i] = uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
  }
}

bool same(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// The frame and the pictures are 32-bit words in ARGB order: SDL's software blitters have fast
// paths for it (blending a sprite costs about 60 % of the same blend in RGBA byte order).
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_XRGB8888;

// A quad whose edges and texture mapping follow the axes, in one colour: the shape of nearly
// every sprite. It is drawn as a rectangle copy, which samples texels exactly (the software
// renderer's triangle path maps texture coordinates onto w-1 texels, off by up to one texel).
bool isAxisAligned(const Quad& q) {
  const QuadVertex &tl = q.corners[0], &bl = q.corners[1], &tr = q.corners[2], &br = q.corners[3];
  return same(tl.position.x, bl.position.x) && same(tr.position.x, br.position.x) &&
         same(tl.position.y, tr.position.y) && same(bl.position.y, br.position.y) &&
         same(tl.uv.x, bl.uv.x) && same(tr.uv.x, br.uv.x) && same(tl.uv.y, tr.uv.y) &&
         same(bl.uv.y, br.uv.y) && tl.color == bl.color && tl.color == tr.color &&
         tl.color == br.color;
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createForWindow(SDL_Window* window,
                                                                  int frameWidth, int frameHeight,
                                                                  bool vsync, std::string& error) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    diagnostic(std::string("render: drawing with SDL's ") + info.name + " renderer");
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  // A frame taller than the screen is shown smaller; callers keep drawing in frame pixels.
  if (frameWidth > 0 && frameHeight > 0 && outW > 0 && outH > 0) {
    SDL_RenderSetScale(renderer, static_cast<float>(outW) / frameWidth,
                       static_cast<float>(outH) / frameHeight);
  }
  return std::unique_ptr<SdlRenderDevice>(
      new SdlRenderDevice(renderer, nullptr, frameWidth, frameHeight));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createOffscreen(int width, int height,
                                                                  std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "offscreen size must be positive, got " + std::to_string(width) + "x" +
            std::to_string(height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOpaqueFormat);
  if (surface == nullptr) {
    error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    error = std::string("cannot create a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface, width, height));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, int width,
                                 int height)
    : renderer_(renderer), surface_(surface), width_(width), height_(height) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    variants_ = std::make_unique<PictureVariantCache>(renderer_, kTextureFormat, kOpaqueFormat);
  }
}

SdlRenderDevice::~SdlRenderDevice() {
  variants_.reset();
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

int SdlRenderDevice::pixelWidth() const { return width_; }

int SdlRenderDevice::pixelHeight() const { return height_; }

TextureId SdlRenderDevice::createTexture(const Image& image) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    return 0;
  }
  uint8_t alphaAll = 0xff;
  for (size_t i = 3; i < image.rgba.size(); i += 4) alphaAll &= image.rgba[i];
  const bool opaque = alphaAll == 0xff;
  // An opaque picture needs no alpha channel: copying it onto the frame is then a plain copy.
  // The variant cache reads its sources back from the texture, which must be streaming for it.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, opaque && variants_ ? kOpaqueFormat : kTextureFormat,
                        variants_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                        image.width, image.height);
  if (texture == nullptr) {
    diagnostic("render: cannot create a " + std::to_string(image.width) + "x" +
               std::to_string(image.height) + " texture: " + SDL_GetError());
    return 0;
  }
  if (variants_) {
    // Written straight into the texture's own pixels: no copy of the picture is made.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
      diagnostic(std::string("render: cannot fill a texture: ") + SDL_GetError());
      SDL_DestroyTexture(texture);
      return 0;
    }
    for (int y = 0; y < image.height; ++y) {
      toArgb(&image.rgba[static_cast<size_t>(y) * image.width * 4], image.width,
             reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                         static_cast<size_t>(y) * pitch));
    }
    SDL_UnlockTexture(texture);
  } else {
    std::vector<uint32_t> argb(static_cast<size_t>(image.width) * image.height);
    toArgb(image.rgba.data(), static_cast<int>(argb.size()), argb.data());
    SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
  }
  const TextureId id = nextId_++;
  textures_[id] = Texture{texture, opaque};
  if (variants_) variants_->addSource(id, texture, image.width, image.height, opaque);
  return id;
}

void SdlRenderDevice::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (variants_) variants_->removeSource(id);
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderDevice::beginFrame(Color4B clear) {
  setScissor(std::nullopt);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::drawQuad(TextureId textureId, const Quad& quad, BlendMode blend) {
  if (scissorHidesAll_) return;
  const Texture* texture = nullptr;
  if (textureId != 0) {
    auto it = textures_.find(textureId);
    // A texture that was destroyed draws nothing rather than a flat box.
    if (it == textures_.end()) return;
    texture = &it->second;
    SDL_SetTextureBlendMode(texture->texture, toSdl(blend));
  }
  SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
  if (isAxisAligned(quad)) {
    drawRect(textureId, texture, quad, blend);
    return;
  }
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& v = quad.corners[i];
    vertices[i].position = SDL_FPoint{v.position.x, v.position.y};
    vertices[i].color = toSdl(v.color);
    vertices[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
  }
  // Corners arrive as top-left, bottom-left, top-right, bottom-right: two triangles share
  // the bottom-left/top-right diagonal.
  static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
  SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, vertices, 4, kIndices, 6);
}

void SdlRenderDevice::drawRect(TextureId id, const Texture* entry, const Quad& quad,
                               BlendMode blend) {
  const QuadVertex& tl = quad.corners[0];
  const QuadVertex& br = quad.corners[3];
  const Color4B c = tl.color;
  SDL_FRect dst{std::min(tl.position.x, br.position.x), std::min(tl.position.y, br.position.y),
                std::fabs(br.position.x - tl.position.x), std::fabs(br.position.y - tl.position.y)};
  if (entry == nullptr) {
    // An opaque fill blends to itself; copying skips the per-pixel blend (a full-screen
    // background costs half as much on the software renderer).
    if (c.a == 255 && blend == BlendMode::kAlpha)
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_Texture* texture = entry->texture;
  int texW = 0, texH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  float u0 = tl.uv.x, u1 = br.uv.x, v0 = tl.uv.y, v1 = br.uv.y;
  // Texture and screen running opposite ways along an axis is a flip on that axis.
  int flip = SDL_FLIP_NONE;
  if ((br.position.x < tl.position.x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
  if ((br.position.y < tl.position.y) != (v1 < v0)) flip |= SDL_FLIP_VERTICAL;
  if (u1 < u0) std::swap(u0, u1);
  if (v1 < v0) std::swap(v0, v1);
  // SDL clips the source rectangle to the texture anyway; clamping first keeps the texture
  // rectangle of a broken sprite sheet (a frame of 1e9 pixels, even NaN) within int.
  auto texel = [](float fraction, int size) {
    const float at = fraction * static_cast<float>(size);
    return at >= 0.0f ? static_cast<int>(std::lround(std::min(at, static_cast<float>(size)))) : 0;
  };
  const int sx = texel(u0, texW);
  const int sy = texel(v0, texH);
  const SDL_Rect src{sx, sy, texel(u1, texW) - sx, texel(v1, texH) - sy};
  if (src.w <= 0 || src.h <= 0) return;
  // An opaque picture at full opacity covers what is below: a copy, not a blend.
  const bool covers = entry->opaque && c.a == 255 && blend == BlendMode::kAlpha;
  // Whole pixels only where they fit in int: a broken sprite sheet's frame of 1e9 points (or
  // NaN) is left to SDL's own copy below, which draws what it can of it.
  constexpr float kWholePixelLimit = 1 << 24;
  const bool wholePixelsFit = std::fabs(dst.x) < kWholePixelLimit &&
                              std::fabs(dst.y) < kWholePixelLimit && dst.w < kWholePixelLimit &&
                              dst.h < kWholePixelLimit;
  if (variants_ && wholePixelsFit) {
    // Whole pixels, edges rounded, so neighbouring sprites tile without gaps or overlaps.
    const int x0 = static_cast<int>(std::lround(dst.x)),
              x1 = static_cast<int>(std::lround(dst.x + dst.w));
    const int y0 = static_cast<int>(std::lround(dst.y)),
              y1 = static_cast<int>(std::lround(dst.y + dst.h));
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect at{x0, y0, x1 - x0, y1 - y0};
    const bool plain = at.w == src.w && at.h == src.h && flip == SDL_FLIP_NONE && c == Color4B{};
    if (plain) {
      SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : toSdl(blend));
      SDL_RenderCopy(renderer_, texture, &src, &at);
      return;
    }
    const PictureVariantCache::Variant variant{src.x,
                                               src.y,
                                               src.w,
                                               src.h,
                                               at.w,
                                               at.h,
                                               (flip & SDL_FLIP_HORIZONTAL) != 0,
                                               (flip & SDL_FLIP_VERTICAL) != 0,
                                               c};
    bool opaque = false;
    if (SDL_Texture* ready = variants_->find(id, variant, opaque)) {
      SDL_SetTextureBlendMode(
          ready, opaque && blend == BlendMode::kAlpha ? SDL_BLENDMODE_NONE : toSdl(blend));
      SDL_RenderCopy(renderer_, ready, nullptr, &at);
      return;
    }
  }
  if (covers) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  // Geometry draws take their tint from the vertices; leave the texture untinted for them.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderDevice::setScissor(std::optional<PixelRect> rect) {
  if (!rect) {
    scissorHidesAll_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  scissorHidesAll_ = rect->w <= 0 || rect->h <= 0;
  if (scissorHidesAll_) return;
  const SDL_Rect clip{rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::endFrame() {
  if (variants_) variants_->endFrame();
  if (surface_ != nullptr) {
    // The software renderer queues commands; flushing makes the surface hold the frame.
    SDL_RenderFlush(renderer_);
    return;
  }
  if (captureArmed_) {
    captureArmed_ = false;
    if (!readBackBuffer(captured_)) captured_ = Image{};
  }
  SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::readPixels(Image& out) {
  if (surface_ != nullptr) return readBackBuffer(out);
  if (captured_.empty()) return false;
  out = captured_;
  return true;
}

bool SdlRenderDevice::readBackBuffer(Image& out) {
  setScissor(std::nullopt);
  Image image;
  SDL_GetRendererOutputSize(renderer_, &image.width, &image.height);
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  if (image.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            image.rgba.data(), image.width * 4) != 0) {
    diagnostic(std::string("render: cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  out = std::move(image);
  return true;
}

}  // namespace engine::sdl
