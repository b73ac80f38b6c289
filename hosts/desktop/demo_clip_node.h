#pragma once
// A node that shows its children only inside its own content rectangle, the way a clipping
// layer of the UI does; nested clips intersect through the renderer's clip stack.

#include "engine/node.h"

class DemoClipNode final : public engine::Node {
 public:
  static engine::RefPtr<DemoClipNode> create(engine::Size size);
  void visit(engine::Renderer& renderer) override;
};
