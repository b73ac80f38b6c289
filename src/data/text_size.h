#pragma once
// How much room a text takes when drawn as TTF labels wrapped at a width.

#include <functional>
#include <string>

#include "engine/geometry.h"

// The size of one label of `text` in the font and size given, as the engine's TTF label
// draws it. Installed by whoever owns the engine's labels; until then a monospace estimate
// is used (a column is half the font size wide, a line the font size tall).
using LabelMeasurer =
    std::function<engine::Size(const std::string& text, const std::string& fontName, int fontSize)>;
void setLabelMeasurer(LabelMeasurer measurer);  // empty restores the estimate

// The size `text` takes in `fontName` at `fontSize`, split at line feeds and wrapped at
// `maxWidth` (0 or less: no wrapping), each side at most 1024. When `lastLineEnd` is given it
// receives where the last line ends: its width past the last full row and the height of the
// rows above it.
engine::Size GC_GetStringSize(const std::string& text, float maxWidth, int fontSize,
                              const std::string& fontName, engine::Vec2* lastLineEnd = nullptr);
