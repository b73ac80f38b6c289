#pragma once
// What a UI layer reports to its owner (a screen logic or a pop-up): button releases, the end
// of a node's removal animation and the life of a press on a menu item. Every operation does
// nothing by default; owners override what they need.

#include "engine/geometry.h"

class ZVUILayer;
class ZVMenuItem;

namespace engine {
class Node;
}

class ZVUILayerProtocol {
 public:
  virtual ~ZVUILayerProtocol() = default;
  // A button with this tag was released inside.
  virtual void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {}
  // A node's removal animation has ended.
  virtual void ZVUINodeRemoveEnd(ZVUILayer* layer, engine::Node* node, int tag, bool removed) {}
  virtual void ZVUIMenuItemBeganClicked(ZVUILayer* layer, ZVMenuItem* item) {}
  virtual void ZVUIMenuItemMoving(ZVUILayer* layer, ZVMenuItem* item, bool inside,
                                  engine::Vec2 location) {}
  virtual void ZVUIMenuItemMoveOn(ZVUILayer* layer, ZVMenuItem* item) {}
  virtual void ZVUIMenuItemMoveOut(ZVUILayer* layer, ZVMenuItem* item) {}
  virtual void ZVUIMenuItemMoveEndOn(ZVUILayer* layer, ZVMenuItem* item) {}
  virtual void ZVUIMenuItemMoveEndOut(ZVUILayer* layer, ZVMenuItem* item) {}
};
