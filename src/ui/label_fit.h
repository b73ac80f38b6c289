#pragma once
// Fit boxes for labels from what they are drawn on: a layout gives a label a position and a
// size but no box, while the text a screen writes into it (a word of the other language, a
// number from the server) may be longer than the one the layout was drawn with. These give
// the label (ZVLabel::setFitBox) the room it has on its box, so that it and every later text
// stay inside. Call them after the label and the box are placed; a missing node is skipped.

#include "engine/node.h"
#include "ui/label.h"

class ZVUILayer;

namespace label_fit {

// The room of `label` inside `box`, less `rimShare` of the box's width (height) at each side
// (the rim of its picture): from the label's anchor point to the box's edges on the side(s)
// its anchor lets it grow to; the height only when the anchor point lies within the box's
// height (a box below or above the text bounds only its width). Both nodes may sit anywhere
// in the tree.
// False (nothing changed) without either node.
bool fitInNode(ZVLabel* label, const engine::Node* box, float rimShare, ZVLabelFit fit);
// The same for the label `labelTag` and the node `boxTag` of `layer`.
bool fitInNode(ZVUILayer* layer, int labelTag, int boxTag, float rimShare, ZVLabelFit fit);
// One line of at most `worldWidth` world points. False without a label.
bool fitWithinWidth(ZVLabel* label, float worldWidth);

}  // namespace label_fit
