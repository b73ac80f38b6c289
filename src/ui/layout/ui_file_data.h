#pragma once
// The in-memory tree a layout file is read into. Plain records: a parent owns its children and
// deletes them with itself; the run-time links (shown node, menu manager) point into the engine's
// node tree and are never owned.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Element kinds as stored in every data node.
enum ZVUIFileDataKind {
  kZVUIKindLink = 0,  // base only, never read from a file
  kZVUIKindSprite = 1,
  kZVUIKindButton = 2,
  kZVUIKindLabel = 3,
  kZVUIKindRoot = 7,  // a root before its Device element is read
  kZVUIKindLayer = 8,
};

struct ZVUIPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// A texture rectangle as fractions of the image's size, origin at the image's top-left corner.
struct ZVUIRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

struct ZVUIColor {
  unsigned char r = 255;
  unsigned char g = 255;
  unsigned char b = 255;
};

class ZVUIFileDataLink {
 public:
  ZVUIFileDataLink() = default;
  virtual ~ZVUIFileDataLink();
  ZVUIFileDataLink(const ZVUIFileDataLink&) = delete;
  ZVUIFileDataLink& operator=(const ZVUIFileDataLink&) = delete;

  int GetChildrenCount() const { return static_cast<int>(children_.size()); }
  // An index outside 0 .. count-1 is a caller's bug: asserts, and gives null in release builds.
  ZVUIFileDataLink* GetChild(int index) const;
  // Takes ownership of child (null is ignored) and makes this node its parent.
  void AddChildData(ZVUIFileDataLink* child);
  ZVUIFileDataLink* GetParent() const { return parent_; }

  // Clears the shown-node and menu-manager links of this node and of its whole subtree.
  void ResetOneDataNode();

  int kind = kZVUIKindLink;
  int tag = -1;  // also the tag of the node made from this element
  // Run-time links set by the one UI layer that currently shows this tree.
  engine::Node* menuManager = nullptr;  // the menu manager made for this node's button children
  engine::Node* showNode = nullptr;     // the node made from this element

 private:
  ZVUIFileDataLink* parent_ = nullptr;
  std::vector<std::unique_ptr<ZVUIFileDataLink>> children_;
};

// What every element of a file has.
class ZVUIFileDataBase : public ZVUIFileDataLink {
 public:
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  float rotation = 0.0f;  // degrees
  int zOrder = 0;
  bool flipX = false;
  bool flipY = false;
  bool visible = true;
  int opacity = 255;      // 0..255
  ZVUIPoint position;     // layout units, in the parent's coordinate space
  ZVUIPoint absPosition;  // kept as read; never used for placement
  ZVUIPoint anchor;       // fractions of the node's own size
  ZVUIColor color;
};

class ZVUIFileDataSprite : public ZVUIFileDataBase {
 public:
  ZVUIFileDataSprite() { kind = kZVUIKindSprite; }
  // True for sprite kinds 1, 2, 3: the normal, selected or disabled picture of the parent button.
  bool IsButtonType() const { return spriteType >= 1 && spriteType <= 3; }

  int spriteType = 0;
  int imageIndex = 0;  // into the root's image list
  ZVUIRect textureRect;
};

// One of a button's three pictures.
struct ZVUIButtonPicture {
  int imageIndex = 0;
  float scale = 1.0f;
  ZVUIRect textureRect;
  ZVUIColor color;
};

class ZVUIFileDataButton : public ZVUIFileDataBase {
 public:
  ZVUIFileDataButton() { kind = kZVUIKindButton; }

  ZVUIButtonPicture normal;
  ZVUIButtonPicture selected;
  ZVUIButtonPicture disabled;
  bool hasNormal = false;
  bool hasSelected = false;
  bool hasDisabled = false;
  // Touch-area offsets in layout units: how far the touch area reaches past each edge.
  float offsetLeft = 0.0f;
  float offsetRight = 0.0f;
  float offsetTop = 0.0f;
  float offsetBottom = 0.0f;
  bool enabled = true;
};

class ZVUIFileDataLabel : public ZVUIFileDataBase {
 public:
  ZVUIFileDataLabel() { kind = kZVUIKindLabel; }

  std::string text;
  std::string fontName;
  float fontSize = 10.0f;
  ZVUIPoint shadowOffset;
  ZVUIColor shadowColor{0, 0, 0};
  unsigned char shadowOpacity = 255;
};

class ZVUIFileDataLayer : public ZVUIFileDataBase {
 public:
  ZVUIFileDataLayer() { kind = kZVUIKindLayer; }
};
