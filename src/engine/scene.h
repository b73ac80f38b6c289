#pragma once
// The root of what the director shows: a node as large as the design area.

#include "engine/node.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  bool init() override;
};

}  // namespace engine
