/*
 * Builds engine nodes from a tree of layout data and lets later calls go from a tag to the live
 * node. A recorded build stores the node in its data element as showNode, and the manager of an
 * element's buttons as menuManager; copies made by ReCreateUiNode are not recorded and are found
 * by searching the nodes. Touches walk managers_, newest first, and button events end at the
 * delegate. InitWithFile has to come before showing, because building needs the root and the
 * resolution factor it sets. Removal clears the records along with the nodes.
 */
#include "ui/ui_layer.h"

#include <algorithm>

#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/platform_services.h"
#include "ui/label.h"
#include "ui/menu_item_sprite.h"

namespace {

// Used when a ready root is handed in; loading by file name gets this answer from the loader.
bool isHighResolutionDevice(int deviceType) {
  return deviceType == 1 || deviceType == 2 || deviceType == 6 || deviceType == 7;
}

// The list up to its -1 end marker.
std::vector<int> untilEndMarker(std::initializer_list<int> tags) {
  std::vector<int> list;
  for (int tag : tags) {
    // {5, 9, -1, 12} gives 5 and 9, and {-1} alone gives an empty list.
    if (tag == -1) break;
    list.push_back(tag);
  }
  return list;
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

engine::Color3B toColor(const ZVUIColor& color) { return {color.r, color.g, color.b}; }

// Links, the root and layers only group; any other element is a node of its own.
bool isQualifyingAncestor(const ZVUIFileDataLink* element) {
  return element->kind != kZVUIKindLink && element->kind != kZVUIKindRoot &&
         element->kind != kZVUIKindLayer;
}

// A sprite showing `rect` (fractions of the picture) of an image of the layout.
engine::RefPtr<engine::Sprite> pictureSprite(const char* image, const ZVUIRect& rect) {
  engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(image);
  // A picture that cannot be made becomes an empty sprite, so the element still has a node to
  // carry its position and children.
  if (!sprite) sprite = engine::Sprite::create();
  if (engine::Texture2D* texture = sprite->getTexture()) {
    // Fractions become texture units: x 0.25 and w 0.5 on a texture 200 wide give a rect that
    // starts at 50 and is 100 wide.
    const engine::Size size = texture->getContentSize();
    sprite->setTextureRect(
        {rect.x * size.width, rect.y * size.height, rect.w * size.width, rect.h * size.height});
  }
  return sprite;
}

}  // namespace

engine::RefPtr<ZVUILayer> ZVUILayer::create() {
  auto layer = engine::makeRef<ZVUILayer>();
  return layer->init() ? layer : nullptr;
}

ZVUILayer::~ZVUILayer() {
  managers_.clear();
  if (root_) root_->ReleaseOnce();
}

ZVUIFileDataRoot* ZVUILayer::LoadUiFileData(const char* file, bool* isHighResolution) {
  return ZVUIFileDataRoot::LoadForDevice(file, isHighResolution);
}

bool ZVUILayer::InitWithFile(const char* file, ZVUILayerProtocol* delegate) {
  if (!init()) return false;
  delegate_ = delegate;
  deviceType_ = GetCurrentDeviceType();
  bool highResolution = false;
  // The loaded root is kept without RetainOnce, unlike the shared root of the other overload; both
  // are given back with ReleaseOnce.
  ZVUIFileDataRoot* root = LoadUiFileData(file, &highResolution);
  if (root_) root_->ReleaseOnce();
  root_ = root;
  const ZVUISize size = root_->getWinSize();
  setContentSize({size.width, size.height});
  // Has to follow the assignment of root_, since IsRetina reads it.
  setResolutionFactor(highResolution);
  return true;
}

bool ZVUILayer::InitWithFile(ZVUIFileDataRoot* root, ZVUILayerProtocol* delegate) {
  if (!init()) return false;
  delegate_ = delegate;
  if (root) {
    root->ResetAllDataShowNode();
    // Retain the new root before the old one is released, so that passing the root already in use
    // does not let it go in between.
    root->RetainOnce();
  }
  if (root_) root_->ReleaseOnce();
  root_ = root;
  deviceType_ = GetCurrentDeviceType();
  setResolutionFactor(isHighResolutionDevice(deviceType_));
  return true;
}

// A retina layout without high resolution gives 0.5, a plain layout with it gives 2, and a
// matching pair gives 1. placeAndScale and the label code turn this factor into sizes and
// positions.
void ZVUILayer::setResolutionFactor(bool highResolution) {
  if (IsRetina() && !highResolution) {
    resolutionFactor_ = 0.5f;
  } else if (!IsRetina() && highResolution) {
    resolutionFactor_ = 2.0f;
  } else {
    resolutionFactor_ = 1.0f;
  }
}

// A root of kind 4 counts as not retina whatever its own flag says, and so does having no root.
bool ZVUILayer::IsRetina() const { return root_ && root_->IsRetina() && root_->kind != 4; }

// --- scale ------------------------------------------------------------------------------

void ZVUILayer::SetUiScaleType(int type) {
  if (!root_ || type == scaleType_) return;
  // The logical scale is read under the old base and set again under the new one, so callers keep
  // the scale they asked for. With a logical 1.5, a base going from 1 to 2 takes the node's real
  // scale from 1.5 to 3, while getScaleX still answers 1.5.
  const float logicalX = getScaleX();
  const float logicalY = getScaleY();
  const engine::Size win = engine::Director::instance().getWinSize();
  const ZVUISize file = root_->getWinSize();
  // A layout without a size cannot be fitted; keep the unscaled base then.
  auto ratio = [](float a, float b) { return b > 0 ? a / b : 1.0f; };
  switch (type) {
    case 1:
      baseScaleX_ = baseScaleY_ = ratio(win.width * resolutionFactor_, file.width);
      break;
    case 2:
      baseScaleX_ = baseScaleY_ = ratio(win.height, file.height);
      break;
    case 3:
      // The axes are fitted apart: a window of 800 by 600 over a layout of 400 by 600 gives 2 and
      // 1.
      baseScaleX_ = ratio(win.width, file.width);
      baseScaleY_ = ratio(win.height, file.height);
      break;
    default:
      baseScaleX_ = baseScaleY_ = 1.0f;
      break;
  }
  scaleType_ = type;
  setScaleX(logicalX);
  setScaleY(logicalY);
}

void ZVUILayer::setScale(float scale) {
  // Goes through both setters because the two axes may have different bases.
  setScaleX(scale);
  setScaleY(scale);
}
// The node stores the logical scale times the base and the getters divide the base out again. Code
// that calls engine::Node's own setters would bypass the fit.
void ZVUILayer::setScaleX(float scale) { engine::Node::setScaleX(scale * baseScaleX_); }
void ZVUILayer::setScaleY(float scale) { engine::Node::setScaleY(scale * baseScaleY_); }
float ZVUILayer::getScaleX() const { return engine::Node::getScaleX() / baseScaleX_; }
float ZVUILayer::getScaleY() const { return engine::Node::getScaleY() / baseScaleY_; }
float ZVUILayer::getScale() const { return scaleType_ == 2 ? getScaleY() : getScaleX(); }

// --- placement --------------------------------------------------------------------------

bool ZVUILayer::hasQualifyingAncestor(const ZVUIFileDataLink* data) const {
  // Starts at the parent, so an element does not qualify through itself.
  for (const ZVUIFileDataLink* up = data->GetParent(); up; up = up->GetParent()) {
    if (isQualifyingAncestor(up)) return true;
  }
  return false;
}

// True for a label with no drawn ancestor, and for one whose direct parent is a label and whose
// drawn ancestors are all labels. A label in a label in a layer keeps file units; a label in a
// label in a sprite does not, nor does one placed directly in a sprite. CreateLabel and
// GetLayoutPosition both ask here, so the two agree.
bool ZVUILayer::labelKeepsFileUnits(const ZVUIFileDataLabel* data) const {
  if (!hasQualifyingAncestor(data)) return true;
  const ZVUIFileDataLink* parent = data->GetParent();
  if (!parent || parent->kind != kZVUIKindLabel) return false;
  for (const ZVUIFileDataLink* up = parent; up; up = up->GetParent()) {
    if (isQualifyingAncestor(up) && up->kind != kZVUIKindLabel) return false;
  }
  return true;
}

// A top element takes the factor into its scale, and what lies below inherits it, so there the
// position is divided instead. With a factor of 0.5, a sprite at x 100 with scale 1 stays at 100
// and gets scale 0.5; its child at x 40 is placed at 80, which the parent's scale brings back to
// 40. Applying the factor to both scales would count it twice.
void ZVUILayer::placeAndScale(engine::Node* node, const ZVUIFileDataBase* data) const {
  const float f = resolutionFactor_;
  if (hasQualifyingAncestor(data)) {
    node->setPosition(data->position.x / f, data->position.y / f);
    node->setScaleX(data->scaleX);
    node->setScaleY(data->scaleY);
  } else {
    node->setPosition(data->position.x, data->position.y);
    node->setScaleX(data->scaleX * f);
    node->setScaleY(data->scaleY * f);
  }
}

void ZVUILayer::applyCommon(engine::Node* node, const ZVUIFileDataBase* data, int tagOffset) {
  node->setAnchorPoint({data->anchor.x, data->anchor.y});
  node->setRotation(data->rotation);
  node->setColor(toColor(data->color));
  node->setOpacity(static_cast<uint8_t>(data->opacity));
  node->setVisible(data->visible);
  node->setTag(tagOffset + data->tag);
}

// --- building ---------------------------------------------------------------------------

engine::RefPtr<engine::Node> ZVUILayer::CreateNode(engine::Node* parent, ZVUIFileDataLink* data,
                                                   bool record, int tagOffset) {
  engine::RefPtr<engine::Node> node;
  switch (data->kind) {
    case kZVUIKindSprite:
      node = CreateSprite(parent, static_cast<ZVUIFileDataSprite*>(data), tagOffset, record);
      break;
    case kZVUIKindButton:
      node = CreateButton(parent, static_cast<ZVUIFileDataButton*>(data), tagOffset, record);
      break;
    case kZVUIKindLabel:
      node = CreateLabel(parent, static_cast<ZVUIFileDataLabel*>(data), tagOffset);
      break;
    case kZVUIKindLayer:
      node = CreateLayer(parent, static_cast<ZVUIFileDataLayer*>(data), tagOffset);
      break;
    default:
      break;
  }
  // Written even when no node was made, so that an older node does not stay recorded for this
  // element.
  if (record) data->showNode = node.get();
  return node;
}

void ZVUILayer::CreateChildrenNode(engine::Node* parent, ZVUIFileDataLink* data,
                                   const std::vector<int>& excluded, bool record, int tagOffset) {
  for (int i = 0; i < data->GetChildrenCount(); ++i) {
    ZVUIFileDataLink* child = data->GetChild(i);
    // Skipping here leaves out the element's whole subtree, not just its own node.
    if (contains(excluded, child->tag)) continue;
    engine::RefPtr<engine::Node> node = CreateNode(parent, child, record, tagOffset);
    CreateChildrenNode(node.get(), child, excluded, record, tagOffset);
  }
}

engine::RefPtr<engine::Node> ZVUILayer::CreateOneNodeAndChildren(engine::Node* parent,
                                                                 ZVUIFileDataLink* data,
                                                                 const std::vector<int>& excluded,
                                                                 bool record, int tagOffset) {
  engine::RefPtr<engine::Node> node = CreateNode(parent, data, record, tagOffset);
  // The exclusions apply to descendants; the element itself is built even when its tag is listed.
  CreateChildrenNode(node.get(), data, excluded, record, tagOffset);
  return node;
}

engine::RefPtr<engine::Node> ZVUILayer::CreateSprite(engine::Node* parent, ZVUIFileDataSprite* data,
                                                     int tagOffset, bool record) {
  if (!root_) return nullptr;
  if (data->IsButtonType()) {
    // Stands for a picture of the button it belongs to; no new node.
    engine::Node* owner = parent;
    // A recorded build finds the button through the layout data. A copy has no record there, so it
    // relies on the parent it was given.
    if (record) {
      const ZVUIFileDataLink* up = data->GetParent();
      owner = up ? up->showNode : nullptr;
    }
    auto* button = dynamic_cast<ZVMenuItemSprite*>(owner);
    if (!button) return nullptr;
    // The returned sprite already belongs to the button, so the element's own position, tag and
    // scale are not applied to it.
    switch (data->spriteType) {
      case 1:
        return button->GetNormalSprite();
      case 2:
        return button->GetSelectedSprite();
      default:
        return button->GetDisabledSprite();
    }
  }
  engine::RefPtr<engine::Sprite> sprite =
      pictureSprite(root_->GetImage(data->imageIndex), data->textureRect);
  placeAndScale(sprite.get(), data);
  applyCommon(sprite.get(), data, tagOffset);
  sprite->setFlipX(data->flipX);
  sprite->setFlipY(data->flipY);
  if (parent) parent->addChild(sprite.get(), data->zOrder);
  return sprite;
}

engine::RefPtr<engine::Node> ZVUILayer::CreateButton(engine::Node* parent, ZVUIFileDataButton* data,
                                                     int tagOffset, bool record) {
  if (!root_) return nullptr;
  ZVMenuManager* manager = nullptr;
  if (parent && !record) {
    // A copy's manager carries its parent's tag, which is how the next button of the same parent
    // finds and shares it. It is not entered in managers_, so this layer's touch methods do not
    // reach it.
    manager = dynamic_cast<ZVMenuManager*>(parent->getChildByTag(parent->getTag()));
    if (!manager) {
      auto made = ZVMenuManager::create(this);
      parent->addChild(made.get(), data->zOrder, parent->getTag());
      manager = made.get();
    }
  } else if (parent && record && data->GetParent()) {
    ZVUIFileDataLink* owner = data->GetParent();
    // Recorded buttons with the same layout parent share one manager. The first button makes it,
    // and that button's zOrder places the manager for all of them.
    manager = dynamic_cast<ZVMenuManager*>(owner->menuManager);
    if (!manager) {
      auto made = ZVMenuManager::create(this);
      parent->addChild(made.get(), data->zOrder);
      // Without this entry the layer's touch methods would not reach the new buttons.
      AddButtonManager(made.get());
      owner->menuManager = made.get();
      manager = made.get();
    }
  }

  auto picture = [&](const ZVUIButtonPicture& p) {
    engine::RefPtr<engine::Sprite> sprite =
        pictureSprite(root_->GetImage(p.imageIndex), p.textureRect);
    sprite->setScale(p.scale);
    sprite->setColor(toColor(p.color));
    return sprite;
  };
  engine::RefPtr<engine::Sprite> normal = picture(data->normal);
  engine::RefPtr<engine::Sprite> selected = data->hasSelected ? picture(data->selected) : nullptr;
  engine::RefPtr<engine::Sprite> disabled = data->hasDisabled ? picture(data->disabled) : nullptr;
  auto item = ZVMenuItemSprite::create(normal.get(), selected.get(), disabled.get());
  if (!item) return nullptr;
  item->SetTouchEndedTarget(this, &ZVUILayer::ButtonClicked);

  placeAndScale(item.get(), data);
  item->setAnchorPoint({data->anchor.x, data->anchor.y});
  item->setRotation(data->rotation);
  item->setFlipX(data->flipX);
  item->setFlipY(data->flipY);
  item->setVisible(data->visible);
  item->SetEnable(data->enabled);
  const float f = resolutionFactor_;
  // These offsets are divided at any depth, while the position is divided only below a drawn
  // ancestor.
  item->SetOffset(data->offsetLeft / f, data->offsetRight / f, data->offsetTop / f,
                  data->offsetBottom / f);
  // With no manager, as for a copy that is not attached, the caller gets a loose item that was
  // given no tag here.
  if (manager) manager->AddMenuItem(item.get(), tagOffset + data->tag);
  return item;
}

engine::RefPtr<engine::Node> ZVUILayer::CreateLabel(engine::Node* parent, ZVUIFileDataLabel* data,
                                                    int tagOffset) {
  if (!root_) return nullptr;
  // Font size and position share one divisor, and the scale is left as in the file. Directly in a
  // top sprite with a factor of 0.5, size 20 becomes 40, and the sprite's scale draws it as 20
  // again.
  const float f = labelKeepsFileUnits(data) ? 1.0f : resolutionFactor_;
  auto label = ZVLabel::create(data->text.c_str(), data->fontName.c_str(), data->fontSize / f);
  if (!label) return nullptr;
  label->setPosition(data->position.x / f, data->position.y / f);
  applyCommon(label.get(), data, tagOffset);
  label->setScaleX(data->scaleX);
  label->setScaleY(data->scaleY);
  label->setFlipX(data->flipX);
  label->setFlipY(data->flipY);
  label->setShadowOffset(data->shadowOffset.x, data->shadowOffset.y);
  label->setShadowColor(toColor(data->shadowColor));
  label->setShadowOpacity(data->shadowOpacity);
  if (parent) parent->addChild(label.get(), data->zOrder);
  return label;
}

engine::RefPtr<engine::Node> ZVUILayer::CreateLayer(engine::Node* parent, ZVUIFileDataLayer* data,
                                                    int tagOffset) {
  if (!root_) return nullptr;
  auto layer = ZVLayerClip::create();
  if (!layer) return nullptr;
  // A layer takes its position in file units at any depth and gets no scale from the layout. Its
  // children therefore count as top elements unless something drawn lies further up, and carry the
  // factor themselves.
  layer->setPosition(data->position.x, data->position.y);
  const ZVUISize size = root_->getWinSize();
  layer->setContentSize({size.width, size.height});
  layer->setAnchorPoint({data->anchor.x, data->anchor.y});
  layer->setVisible(data->visible);
  layer->setTag(tagOffset + data->tag);
  if (parent) parent->addChild(layer.get(), data->zOrder);
  return layer;
}

// --- showing ----------------------------------------------------------------------------

void ZVUILayer::ShowAllUiInfo() {
  // The root gets no node of its own; its children go straight onto this layer.
  if (root_) CreateChildrenNode(this, root_, {}, true, 0);
}

engine::Node* ZVUILayer::ShowChildUiByTag(int tag) { return ShowChildUiExcept(tag, {-1}); }

engine::Node* ZVUILayer::ShowChildUiExcept(int tag, std::initializer_list<int> excluded) {
  if (!root_) return nullptr;
  ZVUIFileDataLink* data = root_->GetLinkDataByTag(tag);
  if (!data || data == root_) return nullptr;
  engine::Node* parent = data->GetParent() ? data->GetParent()->showNode : nullptr;
  // The fallback serves children of the root, which has no recorded node, and elements whose
  // parent is not shown at the moment.
  if (!parent) parent = this;
  engine::RefPtr<engine::Node> node =
      CreateOneNodeAndChildren(parent, data, untilEndMarker(excluded), true, 0);
  if (!node) return nullptr;
  // An explicit request overrides the layout's visible flag for this element; its descendants keep
  // theirs. The manager of its direct buttons is made visible too.
  node->setVisible(true);
  if (data->menuManager) data->menuManager->setVisible(true);
  return node.get();
}

engine::RefPtr<engine::Node> ZVUILayer::ReCreateUiNode(int tag, bool attach, int newTag, int unused,
                                                       std::initializer_list<int> excluded) {
  if (!root_) return nullptr;
  ZVUIFileDataLink* data = root_->GetLinkDataByTag(tag);
  // A copy may start at a sprite, a button or a layer. Labels come along as descendants but cannot
  // be the top of one.
  if (!data || (data->kind != kZVUIKindSprite && data->kind != kZVUIKindButton &&
                data->kind != kZVUIKindLayer)) {
    return nullptr;
  }
  engine::Node* parent = nullptr;
  if (attach) {
    const ZVUIFileDataLink* owner = data->GetParent();
    parent = owner ? owner->showNode : nullptr;
    // Only direct children of the root fall back to this layer; with any other parent that is not
    // shown, the copy is built loose.
    if (!parent && owner && owner->kind == kZVUIKindRoot) parent = this;
  }
  // The offset shifts every tag in the copy alike: newTag 500 for an element tagged 20 gives 480,
  // so its child tagged 21 becomes 501. Passing false for record leaves the showNode entries of
  // the original alone.
  return CreateOneNodeAndChildren(parent, data, untilEndMarker(excluded), false,
                                  newTag - data->tag);
}

// --- finding ----------------------------------------------------------------------------

engine::Node* ZVUILayer::GetChildNode(int tag, const engine::Node* node) {
  // A child's subtree is searched before the next child, and the start node itself is not tested.
  // When a tag occurs twice, the first in this order wins.
  for (const auto& child : node->getChildren()) {
    if (child->getTag() == tag) return child.get();
    if (engine::Node* found = GetChildNode(tag, child.get())) return found;
  }
  return nullptr;
}

engine::Node* ZVUILayer::GetNodeByTag(int tag) const { return GetChildNode(tag, this); }

void ZVUILayer::SetZVUINodeVisiable(int tag, bool visible) {
  if (engine::Node* node = GetNodeByTag(tag)) node->setVisible(visible);
}

void ZVUILayer::SetButtonEnable(bool enable, int tag) {
  ZVUIFileDataLink* data = root_ ? root_->GetLinkDataByTag(tag) : nullptr;
  if (!data || data->kind != kZVUIKindButton) return;
  // Goes through the record, so a copy made by ReCreateUiNode is not changed.
  if (auto* item = dynamic_cast<ZVMenuItem*>(data->showNode)) item->SetEnable(enable);
}

ZVMenuManager* ZVUILayer::GetMenuManagerByMenuItemTag(int tag) const {
  ZVUIFileDataLink* data = root_ ? root_->GetLinkDataByTag(tag) : nullptr;
  if (!data || data->kind != kZVUIKindButton || !data->showNode) return nullptr;
  return dynamic_cast<ZVMenuManager*>(data->showNode->getParent());
}

void ZVUILayer::AddMenuItemToManager(ZVMenuItem* item, int itemTag, int buttonTag) {
  ZVMenuManager* manager = GetMenuManagerByMenuItemTag(buttonTag);
  if (!item || !manager) return;
  // Only an item the manager accepted reports its release to this layer.
  if (manager->AddMenuItem(item, itemTag))
    item->SetTouchEndedTarget(this, &ZVUILayer::ButtonClicked);
}

void ZVUILayer::AddButtonManager(ZVMenuManager* manager) {
  // The front place matters: forwardTouch stops at the first manager that takes a touch, so the
  // newest one is asked before older ones.
  if (manager) managers_.insert(managers_.begin(), engine::RefPtr<ZVMenuManager>(manager));
}

void ZVUILayer::AddChildToNode(engine::Node* node, engine::Node* parent, int z, int tag) {
  if (!node || !parent) return;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  // Cancels the scales that the parent chain reports: under two parents of 0.5 each, a node's
  // scale of 1 becomes 4. A product of zero cannot be divided out, so that axis keeps its scale.
  for (const engine::Node* up = parent; up; up = up->getParent()) {
    scaleX *= up->getScaleX();
    scaleY *= up->getScaleY();
  }
  if (scaleX != 0) node->setScaleX(node->getScaleX() / scaleX);
  if (scaleY != 0) node->setScaleY(node->getScaleY() / scaleY);
  parent->addChild(node, z, tag);
}

void ZVUILayer::AddChildToNode(engine::Node* node, int parentTag, int z, int tag) {
  AddChildToNode(node, GetNodeByTag(parentTag), z, tag);
}

engine::Vec2 ZVUILayer::GetNodeAbsPosition(int tag) const {
  const engine::Node* node = GetNodeByTag(tag);
  if (!node || !node->getParent()) return {};
  // A node's position is in its parent's space, so the parent does the conversion.
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

engine::Rect ZVUILayer::GetNodeAbsShowRect(int tag) const {
  const engine::Node* node = GetNodeByTag(tag);
  if (!node || !node->getParent()) return {};
  const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  // This layer's real scale is its logical scale times the base scale of its fit mode.
  for (const engine::Node* up = node; up; up = up->getParent()) {
    scaleX *= up->getScaleX();
    scaleY *= up->getScaleY();
    if (up == this) break;
  }
  const engine::Size size = node->getContentSize();
  const engine::Vec2 anchor = node->getAnchorPoint();
  // Steps back from the anchor to the lower left corner: world x 100, width 40, anchor 0.5 and
  // scale 2 give x 60 and width 80. Rotation is not counted.
  return {world.x - size.width * anchor.x * scaleX, world.y - size.height * anchor.y * scaleY,
          size.width * scaleX, size.height * scaleY};
}

engine::Vec2 ZVUILayer::GetLayoutPosition(int tag) const {
  // Read from the layout and not from a node, so it also answers for an element that is not shown
  // and ignores later moves. The cast passes a null from an unknown tag through.
  const auto* data =
      root_ ? dynamic_cast<const ZVUIFileDataBase*>(root_->GetLinkDataByTag(tag)) : nullptr;
  if (!data) return {};
  // The divisions CreateSprite, CreateButton, CreateLabel and CreateLayer apply.
  float f = 1;
  if (data->kind == kZVUIKindLabel) {
    if (!labelKeepsFileUnits(static_cast<const ZVUIFileDataLabel*>(data))) f = resolutionFactor_;
  } else if (data->kind != kZVUIKindLayer && hasQualifyingAncestor(data)) {
    f = resolutionFactor_;
  }
  return {data->position.x / f, data->position.y / f};
}

// --- removing ---------------------------------------------------------------------------

void ZVUILayer::removeManager(engine::Node* manager) {
  // Compares plain pointers, so a node that is no manager matches nothing; RemoveNoDataNodeInfo
  // relies on this and calls it for each node it visits.
  managers_.erase(std::remove_if(managers_.begin(), managers_.end(),
                                 [manager](const engine::RefPtr<ZVMenuManager>& m) {
                                   return m.get() == manager;
                                 }),
                  managers_.end());
}

// Clears the records of the whole subtree, because removing the top node takes the nodes below it
// out of the tree as well. A stale menuManager would make CreateButton add new buttons to a
// manager that is no longer shown.
void ZVUILayer::RemoveUIFileDataNodeInfo(ZVUIFileDataLink* data) {
  if (!data) return;
  if (data->menuManager) removeManager(data->menuManager);
  data->menuManager = nullptr;
  data->showNode = nullptr;
  for (int i = 0; i < data->GetChildrenCount(); ++i) RemoveUIFileDataNodeInfo(data->GetChild(i));
}

// Copies and nodes added by others have no record to follow, so their managers are looked for
// among the nodes themselves.
void ZVUILayer::RemoveNoDataNodeInfo(engine::Node* node) {
  if (!node) return;
  removeManager(node);
  for (const auto& child : node->getChildren()) RemoveNoDataNodeInfo(child.get());
}

void ZVUILayer::RemoveChildUiByTag(int tag, bool flag) {
  // The delegate may let go of this layer during its call, and members are still used after that.
  engine::RefPtr<ZVUILayer> keep(this);
  ZVUIFileDataLink* data = root_ ? root_->GetLinkDataByTag(tag) : nullptr;
  if (data) {
    // Held so that the node outlives the delegate call and its own removal.
    engine::RefPtr<engine::Node> shown = data->showNode;
    // The delegate is called while the node is still in place. For an element that the layout
    // knows but that is not shown, the node passed is null.
    if (delegate_) delegate_->ZVUINodeRemoveEnd(this, shown.get(), tag, flag);
    if (shown) shown->removeFromParent(true);
    RemoveUIFileDataNodeInfo(data);
    return;
  }
  engine::RefPtr<engine::Node> node = GetNodeByTag(tag);
  if (!node) return;
  if (delegate_) delegate_->ZVUINodeRemoveEnd(this, node.get(), tag, flag);
  RemoveNoDataNodeInfo(node.get());
  node->removeFromParent(true);
}

void ZVUILayer::RemoveChildUiWithAction(int tag, engine::RefPtr<engine::FiniteTimeAction> action) {
  if (!action) return;
  ZVUIFileDataLink* data = root_ ? root_->GetLinkDataByTag(tag) : nullptr;
  // A known element that is not shown gives null and nothing runs; the node search is just for
  // tags the layout does not know.
  engine::Node* node = data ? data->showNode : GetNodeByTag(tag);
  if (!node) return;
  // Removal runs as the last step of the sequence and finds its element by the tag the target has
  // at that time. The true is passed on to the delegate as its flag.
  auto end = engine::CallFuncN::create(
      [this](engine::Node* target) { RemoveChildUiByTag(target->getTag(), true); });
  node->runAction(engine::Sequence::create({action, end}));
}

// Takes everything off without telling the delegate, unlike RemoveChildUiByTag. The layout stays
// loaded, so the elements can be shown again.
void ZVUILayer::RemoveAllChildUi() {
  if (root_) {
    for (int i = 0; i < root_->GetChildrenCount(); ++i) {
      ZVUIFileDataLink* data = root_->GetChild(i);
      if (data->showNode) data->showNode->removeFromParent(true);
      RemoveUIFileDataNodeInfo(data);
    }
    // The loop clears the records of the root's children, not the root's own. If this manager
    // stayed recorded, the next button directly under the root would join it instead of getting a
    // new one on the layer.
    if (root_->menuManager) {
      root_->menuManager->removeFromParent(true);
      root_->menuManager = nullptr;
    }
  }
  managers_.clear();
  // Also takes off what the layout does not record, such as attached copies.
  removeAllChildren(true);
}

// --- touches ----------------------------------------------------------------------------

namespace {

template <typename Step>
bool forwardTouch(const std::vector<engine::RefPtr<ZVMenuManager>>& managers, engine::Vec2 point,
                  Step step) {
  // A manager's callback may change the list; walk a copy.
  const std::vector<engine::RefPtr<ZVMenuManager>> snapshot = managers;
  for (const auto& manager : snapshot) {
    // Each manager gets the point in its own space, and the first to answer true keeps the touch
    // from those behind it.
    if ((manager.get()->*step)(manager->convertToNodeSpace(point))) return true;
  }
  return false;
}

}  // namespace

bool ZVUILayer::ZVUITouchBegan(engine::Vec2 point) {
  return forwardTouch(managers_, point, &ZVMenuManager::touchMenuItemBeganByPoint);
}
bool ZVUILayer::ZVUITouchMoved(engine::Vec2 point) {
  return forwardTouch(managers_, point, &ZVMenuManager::touchMenuItemMovedByPoint);
}
bool ZVUILayer::ZVUITouchEnded(engine::Vec2 point) {
  return forwardTouch(managers_, point, &ZVMenuManager::touchMenuItemEndedByPoint);
}

void ZVUILayer::SetAllTouchEnabled() {
  for (const auto& manager : managers_) manager->SetEnableTouchManage(true);
}

void ZVUILayer::SetAllNoTouches() {
  for (const auto& manager : managers_) manager->SetEnableTouchManage(false);
}

void ZVUILayer::SetSelfAndChildTouchEnable(engine::Node* node, bool enable) {
  if (!node) return;
  // A node with a negative tag is not looked up, but the walk still goes on through its children.
  if (node->getTag() >= 0) {
    ZVUIFileDataLink* data = root_ ? root_->GetLinkDataByTag(node->getTag()) : nullptr;
    // A node the layout does not know ends the walk: what lies below belongs to its maker.
    if (!data) return;
    // This manager holds the buttons directly below the element, so switching a button's own tag
    // does not switch the manager it sits in.
    if (auto* manager = dynamic_cast<ZVMenuManager*>(data->menuManager)) {
      manager->SetEnableTouchManage(enable);
    }
  }
  for (const auto& child : node->getChildren()) SetSelfAndChildTouchEnable(child.get(), enable);
}

void ZVUILayer::SetOneTagToTouches(int tag) {
  ZVUIFileDataLink* data = root_ ? root_->GetLinkDataByTag(tag) : nullptr;
  if (data) SetSelfAndChildTouchEnable(data->showNode, true);
}

void ZVUILayer::SetOneTagNoTouches(int tag) {
  ZVUIFileDataLink* data = root_ ? root_->GetLinkDataByTag(tag) : nullptr;
  if (data) SetSelfAndChildTouchEnable(data->showNode, false);
}

void ZVUILayer::SetTouchEnabledByTags(std::initializer_list<int> tags) {
  // All managers go off first, so what the list then turns on is all that takes touches. {10, 20,
  // -1} leaves the managers recorded within elements 10 and 20 on; {-1} leaves none.
  SetAllNoTouches();
  for (int tag : untilEndMarker(tags)) SetOneTagToTouches(tag);
}

void ZVUILayer::ButtonClicked(ZVMenuItem* item) {
  // The tag is read from the item, so a button in a copy reports its shifted tag and not the one
  // in the layout.
  if (delegate_ && item) delegate_->ZVUIButtonCallBack(this, item, item->getTag());
}

// CreateButton passes this layer to each manager it makes, for copies too. This and the following
// callbacks hand the manager's events to the layer's delegate, naming the layer in place of the
// manager.
void ZVUILayer::ZVMenuItemBeganClicked(ZVMenuManager*, ZVMenuItem* item) {
  if (delegate_) delegate_->ZVUIMenuItemBeganClicked(this, item);
}
void ZVUILayer::ZVMenuItemMoving(ZVMenuManager*, ZVMenuItem* item, bool inside,
                                 engine::Vec2 point) {
  if (delegate_) delegate_->ZVUIMenuItemMoving(this, item, inside, point);
}
void ZVUILayer::ZVMenuItemMoveOn(ZVMenuManager*, ZVMenuItem* item) {
  if (delegate_) delegate_->ZVUIMenuItemMoveOn(this, item);
}
void ZVUILayer::ZVMenuItemMoveOut(ZVMenuManager*, ZVMenuItem* item) {
  if (delegate_) delegate_->ZVUIMenuItemMoveOut(this, item);
}
void ZVUILayer::ZVMenuItemMoveEndOn(ZVMenuManager*, ZVMenuItem* item) {
  if (delegate_) delegate_->ZVUIMenuItemMoveEndOn(this, item);
}
void ZVUILayer::ZVMenuItemMoveEndOut(ZVMenuManager*, ZVMenuItem* item) {
  if (delegate_) delegate_->ZVUIMenuItemMoveEndOut(this, item);
}
