#pragma once
// Where one of the results screen's repeating star bursts starts: across the middle three
// fifths of the window, and in the lower half of the space above the panel's centre.

#include <cstdint>

struct StarBurstOrigin {
  float x = 0;
  float y = 0;
};

// winWidth, winHeight: the window in points; panelY: the panel's absolute y; randomX and
// randomY: two draws of the game's random source, in that order. A span of less than one
// point (the panel at or above the window's top) gives no offset on that axis.
StarBurstOrigin starBurstOrigin(float winWidth, float winHeight, float panelY, uint32_t randomX,
                                uint32_t randomY);
