#pragma once
// The resolution profiles start-up picks by device class: the size the art was drawn for and
// the logical screen size every layout coordinate uses.

#include "engine/geometry.h"

struct tagResource {
  engine::Size size;        // resource size, pixels the art was drawn for
  engine::Size designSize;  // logical screen size
  char name[100];           // label only, never looked up
};

// Device classes 1 and 6 -> 640x960 art on 320x480; 2 and 7 -> 640x1136 on 320x568; 3 and 4
// -> 768x1024 on 768x1024; every other class -> 320x480 on 320x480.
tagResource resolutionProfileForDeviceType(int deviceType);

// Pixels of art per design point: resource height / design height.
float contentScaleFactorOf(const tagResource& profile);
