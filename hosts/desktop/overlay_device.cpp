#include "overlay_device.h"

OverlayDevice::OverlayDevice(engine::RenderDevice& device, engine::TextRasterizer& text)
    : device_(device), painter_(device, text) {}

void OverlayDevice::endFrame() {
  // A clip left by the scene must not cut the overlays.
  device_.setScissor(std::nullopt);
  for (const Overlay& overlay : overlays_) overlay(painter_);
  painter_.endFrame();
  device_.endFrame();
}
