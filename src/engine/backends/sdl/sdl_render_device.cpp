#include "engine/backends/sdl/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/diagnostics.h"

namespace engine::sdl {
namespace {

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

SDL_BlendMode toSdl(BlendMode mode) {
  return mode == BlendMode::kAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool same(float a, float b) { return std::fabs(a - b) < 1e-4f; }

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
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
    : renderer_(renderer), surface_(surface), width_(width), height_(height) {}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

int SdlRenderDevice::pixelWidth() const { return width_; }

int SdlRenderDevice::pixelHeight() const { return height_; }

TextureId SdlRenderDevice::createTexture(const Image& image) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    return 0;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (texture == nullptr) {
    diagnostic("render: cannot create a " + std::to_string(image.width) + "x" +
               std::to_string(image.height) + " texture: " + SDL_GetError());
    return 0;
  }
  SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
  const TextureId id = nextId_++;
  textures_[id] = texture;
  return id;
}

void SdlRenderDevice::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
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
  SDL_Texture* texture = nullptr;
  if (textureId != 0) {
    auto it = textures_.find(textureId);
    // A texture that was destroyed draws nothing rather than a flat box.
    if (it == textures_.end()) return;
    texture = it->second;
    SDL_SetTextureBlendMode(texture, toSdl(blend));
  }
  SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
  if (isAxisAligned(quad)) {
    drawRect(texture, quad, blend);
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
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

void SdlRenderDevice::drawRect(SDL_Texture* texture, const Quad& quad, BlendMode blend) {
  const QuadVertex& tl = quad.corners[0];
  const QuadVertex& br = quad.corners[3];
  const Color4B c = tl.color;
  SDL_FRect dst{std::min(tl.position.x, br.position.x), std::min(tl.position.y, br.position.y),
                std::fabs(br.position.x - tl.position.x), std::fabs(br.position.y - tl.position.y)};
  if (texture == nullptr) {
    // An opaque fill blends to itself; copying skips the per-pixel blend (a full-screen
    // background costs half as much on the software renderer).
    if (c.a == 255 && blend == BlendMode::kAlpha)
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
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
