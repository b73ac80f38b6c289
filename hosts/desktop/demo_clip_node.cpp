/*
 * Limits the drawing of a node's subtree to its content rectangle by pushing a world-space clip,
 * running the ordinary Node visit and popping the clip again.
 */
#include "demo_clip_node.h"

#include <algorithm>

#include "engine/renderer.h"

engine::RefPtr<DemoClipNode> DemoClipNode::create(engine::Size size) {
  auto node = engine::makeRef<DemoClipNode>();
  node->init();
  node->setContentSize(size);
  return node;
}

void DemoClipNode::visit(engine::Renderer& renderer) {
  // Leaving before pushClip keeps pushes and pops paired.
  if (!isVisible()) return;
  // The clip is the world-space box around the content rectangle (exact while unrotated).
  const engine::AffineTransform toWorld = nodeToWorldTransform();
  const engine::Size s = getContentSize();
  const engine::Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}),
                                   toWorld.apply({0, s.height}),
                                   toWorld.apply({s.width, s.height})};
  // Under rotation the box outgrows the rectangle: a 100x100 node turned by 45 degrees clips to
  // about 141x141.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  renderer.pushClip(engine::Rect(minX, minY, maxX - minX, maxY - minY));
  Node::visit(renderer);
  renderer.popClip();
}
