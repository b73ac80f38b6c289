#include "ui/label_fit.h"

#include <algorithm>
#include <limits>

#include "ui/ui_layer.h"

namespace {

// World points per unit of the node's own space, on each axis.
engine::Vec2 worldScale(const engine::Node* node) {
  const engine::Vec2 origin = node->convertToWorldSpace({0, 0});
  return {node->convertToWorldSpace({1, 0}).x - origin.x,
          node->convertToWorldSpace({0, 1}).y - origin.y};
}

// The room along one axis for a text anchored at `at` with anchor share `anchor`, between
// `low` and `high`: the part before the anchor must end at low, the part after it at high.
float room(float at, float anchor, float low, float high) {
  float length = std::numeric_limits<float>::max();
  if (anchor > 0) length = std::min(length, (at - low) / anchor);
  if (anchor < 1) length = std::min(length, (high - at) / (1 - anchor));
  // No room at all still keeps a box, so that the text is drawn at its smallest.
  return std::max(1.0f, length);
}

}  // namespace

namespace label_fit {

bool fitInNode(ZVLabel* label, const engine::Node* box, float rimShare, ZVLabelFit fit) {
  if (!label || !box) return false;
  const engine::Size size = box->getContentSize();
  const engine::Vec2 low = box->convertToWorldSpace({0, 0});
  const engine::Vec2 high = box->convertToWorldSpace({size.width, size.height});
  const float rimX = (high.x - low.x) * rimShare;
  const float rimY = (high.y - low.y) * rimShare;
  const engine::Vec2 at = label->getParent()
                              ? label->getParent()->convertToWorldSpace(label->getPosition())
                              : label->getPosition();
  const engine::Vec2 anchor = label->getAnchorPoint();
  const engine::Vec2 scale = worldScale(label);
  if (scale.x <= 0 || scale.y <= 0) return false;
  const float width = room(at.x, anchor.x, low.x + rimX, high.x - rimX);
  // A box beside the text, not under it, bounds only its width.
  const bool under = at.y >= low.y && at.y <= high.y;
  const float height = under ? room(at.y, anchor.y, low.y + rimY, high.y - rimY) : 0;
  label->setFitBox({width / scale.x, height / scale.y}, fit);
  return true;
}

bool fitInNode(ZVUILayer* layer, int labelTag, int boxTag, float rimShare, ZVLabelFit fit) {
  if (!layer) return false;
  return fitInNode(dynamic_cast<ZVLabel*>(layer->GetNodeByTag(labelTag)),
                   layer->GetNodeByTag(boxTag), rimShare, fit);
}

bool fitWithinWidth(ZVLabel* label, float worldWidth) {
  if (!label) return false;
  const float scale = worldScale(label).x;
  if (scale <= 0) return false;
  label->setFitBox({std::max(1.0f, worldWidth) / scale, 0}, ZVLabelFit::kOneLine);
  return true;
}

}  // namespace label_fit
