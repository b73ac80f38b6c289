#pragma once
// One call sets up a headless engine for tests and tools:
//   engine::NullBackend& backend = engine::installNullBackend({320, 480});
// It ends whatever ran before (scene, timers, actions, caches), installs fresh null devices,
// sets the frame and design size to `frame` with show-all and content scale factor 1, and
// returns the devices so tests can inspect what was drawn and played.

#include "engine/backends/null/null_audio_device.h"
#include "engine/backends/null/null_image_decoder.h"
#include "engine/backends/null/null_render_device.h"
#include "engine/backends/null/null_text_rasterizer.h"
#include "engine/geometry.h"

namespace engine {

struct NullBackend {
  NullRenderDevice render;
  NullImageDecoder images;
  NullTextRasterizer text;
  NullAudioDevice audio;
  explicit NullBackend(Size frame)
      : render(static_cast<int>(frame.width), static_cast<int>(frame.height)) {}
};

// The returned backend stays valid until the next call.
NullBackend& installNullBackend(Size frame);

}  // namespace engine
