#pragma once
// Small node helpers the menu's frames share: writing a label found by tag and giving a
// sprite another picture. A missing node or picture is skipped, as a missing layout node is.

#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "ui/label.h"

class ZVUILayer;

namespace frame_nodes {

// The text of the layout label `tag` (a ZVLabel) of `layer`; nothing when there is none.
void setLabel(ZVUILayer* layer, int tag, const std::string& text);
// The same for a label found below `root` (a row of a list).
void setLabelBelow(engine::Node* root, int tag, const std::string& text);
// Writes `text` into the label `tag` below `root`, fitted to the node `boxTag` beside it
// (less a small margin): wrapped to its width, or on one line, starting at `fontSize` and
// lowering it until the text fits the box (label_fit::fitInNode); later texts keep the fit. A
// long text in a wordy language must not run off the strip or button it sits on.
void setLabelInBox(engine::Node* root, int tag, int boxTag, const std::string& text, float fontSize,
                   ZVLabelFit fit);
// Writes `text` into the label `tag` below `root` on one line, starting at `fontSize` and
// lowering it until the text is at most `worldWidth` world points wide; later texts keep the fit.
void setLabelWithin(engine::Node* root, int tag, const std::string& text, float fontSize,
                    float worldWidth);
// Shows or hides the node `tag` found below `root`.
void setVisibleBelow(engine::Node* root, int tag, bool visible);
// Shows the whole `texture` on `sprite` at `size` in the sprite's parent's coordinates;
// nothing without either or for an empty texture.
void showTextureAtSize(engine::Sprite* sprite, engine::Texture2D* texture, engine::Size size);
// A fresh copy of the row template `tag` of `layer`, at the size the template has on
// screen, centred in a row of `rowSize`; null when the template is missing.
engine::RefPtr<engine::Node> copyRowCentred(ZVUILayer* layer, int tag, engine::Size rowSize);
// Shows the whole picture `file` on `sprite`; false (sprite unchanged) when it cannot load.
bool setPicture(engine::Sprite* sprite, const std::string& file);
// The lives display shared by the contest and item pages: the five heart icons `heartTags`
// filled as heart_display says (from their bottom edge) and the label `textTag` with the time
// to the next life or the lives above five.
void showLives(ZVUILayer* layer, const int (&heartTags)[5], int textTag, int hearts,
               float countdownSeconds);
// printf-style text with one 64-bit value ("%lld" in the pattern).
std::string format(const char* pattern, long long value);

}  // namespace frame_nodes
