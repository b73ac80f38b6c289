#pragma once
// Drawing one layout offscreen the way the game shows it, into a PNG.

#include <string>
#include <vector>

struct LayoutRenderOptions {
  std::string layout;  // path of the plain .zvui; its folder holds the assets
  int width = 640;     // window, pixels
  int height = 960;
  bool drawTags = false;              // the tag of every node over it, in red
  std::string background;             // a picture stretched over the window, drawn first
  std::vector<std::string> overlays;  // more layouts drawn over it as they are (a top bar)
  int frameMode = -1;                 // 1 centred and fitted like a pop-up, 0 as is, -1 by name
  std::string out;                    // PNG path
};

// False with a reason when nothing could be drawn or written. What the drawing met on the way
// (elements the reader skipped, pictures, overlays or the background that could not be read)
// lands in `problems`, one line each, instead of being printed; the picture is still written.
bool renderLayout(const LayoutRenderOptions& options, std::string& error,
                  std::vector<std::string>& problems);
