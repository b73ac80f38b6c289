#pragma once
// Builds a layout tree (ui/layout) into engine nodes and is the handle a screen works with
// them through: finding nodes by tag, showing, hiding, re-creating and removing parts of the
// layout, forwarding touches to the buttons' menu managers and reporting presses and removals
// to its owner (ZVUILayerProtocol). Main thread only.
//
// Scale: setScale/getScale and the X/Y forms are the caller's logical scale; the node's real
// scale is logical x the base scale of the fit mode (SetUiScaleType). They hide the engine
// node's (non-virtual) accessors, so call them through a ZVUILayer pointer; through an
// engine::Node pointer they read and write the real scale.

#include <initializer_list>
#include <vector>

#include "engine/action.h"
#include "ui/layer_clip.h"
#include "ui/layout/ui_file_data_root.h"
#include "ui/menu_manager.h"
#include "ui/zv_ui_layer_protocol.h"

class ZVUILayer : public ZVLayerClip, public ZVMenuMgrDelegate {
 public:
  static engine::RefPtr<ZVUILayer> create();
  ~ZVUILayer() override;

  // Reads the device variant of `file` and keeps the new root (this layer holds its only
  // reference); the layer's content size becomes the layout size. delegate: not owned.
  virtual bool InitWithFile(const char* file, ZVUILayerProtocol* delegate);
  // Shows a shared root: clears its run-time links and takes a reference. Null shows nothing.
  virtual bool InitWithFile(ZVUIFileDataRoot* root, ZVUILayerProtocol* delegate);
  // The variant of `file` for this device; see ZVUIFileDataRoot::LoadForDevice.
  static ZVUIFileDataRoot* LoadUiFileData(const char* file, bool* isHighResolution);

  void setDelegate(ZVUILayerProtocol* delegate) { delegate_ = delegate; }
  ZVUILayerProtocol* getDelegate() const { return delegate_; }
  ZVUIFileDataRoot* GetRoot() const { return root_; }
  bool IsRetina() const;
  // 0.5, 1 or 2: between the density the layout's pictures were made for and the device's.
  float GetResolutionFactor() const { return resolutionFactor_; }
  int GetDeviceType() const { return deviceType_; }

  // Fit modes: 1 width (with the resolution factor), 2 height, 3 stretch, other: none.
  void SetUiScaleType(int type);
  int GetUiScaleType() const { return scaleType_; }
  void setScale(float scale);
  void setScaleX(float scale);
  void setScaleY(float scale);
  float getScale() const;
  float getScaleX() const;
  float getScaleY() const;
  float GetBaseScaleX() const { return baseScaleX_; }
  float GetBaseScaleY() const { return baseScaleY_; }

  // --- creating nodes ---------------------------------------------------------------------
  // The whole tree under this layer, recording the run-time links.
  virtual void ShowAllUiInfo();
  // The element with this tag and its subtree, under its parent element's node (or this
  // layer); shown. Null when the tag names no element or its kind makes no node.
  virtual engine::Node* ShowChildUiByTag(int tag);
  // The same, skipping subtrees whose root tag is listed (-1 ends the list).
  virtual engine::Node* ShowChildUiExcept(int tag, std::initializer_list<int> excluded);
  // A fresh unrecorded copy of a sprite, button or layer element and its subtree, every tag
  // shifted by newTag - tag, excluded subtrees skipped (-1 ends the list; `unused` is not
  // read). With attach the copy goes under the parent element's node (or under this layer
  // when the parent is a root that never read a Device element); otherwise the caller adds it.
  engine::RefPtr<engine::Node> ReCreateUiNode(int tag, bool attach, int newTag, int unused,
                                              std::initializer_list<int> excluded = {-1});

  // --- finding and changing nodes ---------------------------------------------------------
  // Depth-first: each child, then its subtree, in child order.
  engine::Node* GetNodeByTag(int tag) const;
  // The same search below any node (not the node itself); null when none.
  static engine::Node* GetChildNode(int tag, const engine::Node* node);
  virtual void SetZVUINodeVisiable(int tag, bool visible);
  virtual void SetButtonEnable(bool enable, int tag);
  ZVMenuManager* GetMenuManagerByMenuItemTag(int tag) const;
  // Adds an item made by code to the manager of the button element `buttonTag`; its release
  // reaches this layer's button callback.
  void AddMenuItemToManager(ZVMenuItem* item, int itemTag, int buttonTag);
  // Asked first for touches from now on.
  void AddButtonManager(ZVMenuManager* manager);
  const std::vector<engine::RefPtr<ZVMenuManager>>& GetMenuManagers() const { return managers_; }
  // Adds node under parent keeping its size on screen (its scale divided by the parent's
  // accumulated scale).
  void AddChildToNode(engine::Node* node, engine::Node* parent, int z, int tag);
  void AddChildToNode(engine::Node* node, int parentTag, int z, int tag);
  // World position of the node; (0, 0) when missing or without a parent.
  engine::Vec2 GetNodeAbsPosition(int tag) const;
  // The node's rectangle on screen (world points); empty when missing or without a parent.
  engine::Rect GetNodeAbsShowRect(int tag) const;
  // Where the layout places element `tag` in its parent's node (by the placement rule),
  // wherever code has moved its node since; (0, 0) when the tag names no element.
  engine::Vec2 GetLayoutPosition(int tag) const;

  // --- removing nodes ---------------------------------------------------------------------
  virtual void RemoveChildUiByTag(int tag, bool flag);
  // Runs `action` on the node, then removes it (RemoveChildUiByTag(tag, true)).
  virtual void RemoveChildUiWithAction(int tag, engine::RefPtr<engine::FiniteTimeAction> action);
  // Removes every node and clears every run-time link; the delegate is not told.
  virtual void RemoveAllChildUi();
  void RemoveUIFileDataNodeInfo(ZVUIFileDataLink* data);
  void RemoveNoDataNodeInfo(engine::Node* node);

  // --- touches (world points, from the owner's touch handlers) ----------------------------
  bool ZVUITouchBegan(engine::Vec2 point);
  bool ZVUITouchMoved(engine::Vec2 point);
  bool ZVUITouchEnded(engine::Vec2 point);
  void SetAllTouchEnabled();
  void SetAllNoTouches();
  void SetOneTagToTouches(int tag);
  void SetOneTagNoTouches(int tag);
  // Off everywhere, then on inside each listed element's node (-1 ends the list).
  void SetTouchEnabledByTags(std::initializer_list<int> tags);
  void SetTouchEnabled(int tag) { SetTouchEnabledByTags({tag, -1}); }

  // The release target of every button this layer makes.
  void ButtonClicked(ZVMenuItem* item);

  // --- ZVMenuMgrDelegate: relayed to the delegate with this layer as the sender -----------
  void ZVMenuItemBeganClicked(ZVMenuManager* manager, ZVMenuItem* item) override;
  void ZVMenuItemMoving(ZVMenuManager* manager, ZVMenuItem* item, bool inside,
                        engine::Vec2 point) override;
  void ZVMenuItemMoveOn(ZVMenuManager* manager, ZVMenuItem* item) override;
  void ZVMenuItemMoveOut(ZVMenuManager* manager, ZVMenuItem* item) override;
  void ZVMenuItemMoveEndOn(ZVMenuManager* manager, ZVMenuItem* item) override;
  void ZVMenuItemMoveEndOut(ZVMenuManager* manager, ZVMenuItem* item) override;

 protected:
  // The building steps. record: write the run-time links; tagOffset is added to every tag.
  engine::RefPtr<engine::Node> CreateNode(engine::Node* parent, ZVUIFileDataLink* data, bool record,
                                          int tagOffset);
  void CreateChildrenNode(engine::Node* parent, ZVUIFileDataLink* data,
                          const std::vector<int>& excluded, bool record, int tagOffset);
  engine::RefPtr<engine::Node> CreateOneNodeAndChildren(engine::Node* parent,
                                                        ZVUIFileDataLink* data,
                                                        const std::vector<int>& excluded,
                                                        bool record, int tagOffset);
  engine::RefPtr<engine::Node> CreateSprite(engine::Node* parent, ZVUIFileDataSprite* data,
                                            int tagOffset, bool record);
  engine::RefPtr<engine::Node> CreateButton(engine::Node* parent, ZVUIFileDataButton* data,
                                            int tagOffset, bool record);
  engine::RefPtr<engine::Node> CreateLabel(engine::Node* parent, ZVUIFileDataLabel* data,
                                           int tagOffset);
  engine::RefPtr<engine::Node> CreateLayer(engine::Node* parent, ZVUIFileDataLayer* data,
                                           int tagOffset);

 private:
  void setResolutionFactor(bool highResolution);
  bool hasQualifyingAncestor(const ZVUIFileDataLink* data) const;
  bool labelKeepsFileUnits(const ZVUIFileDataLabel* data) const;
  // Sprites and buttons: a node inside another node already carries the resolution factor,
  // so only its position is converted; a top-level one is scaled by the factor.
  void placeAndScale(engine::Node* node, const ZVUIFileDataBase* data) const;
  void applyCommon(engine::Node* node, const ZVUIFileDataBase* data, int tagOffset);
  void removeManager(engine::Node* manager);
  void SetSelfAndChildTouchEnable(engine::Node* node, bool enable);

  ZVUILayerProtocol* delegate_ = nullptr;
  std::vector<engine::RefPtr<ZVMenuManager>> managers_;
  ZVUIFileDataRoot* root_ = nullptr;
  float resolutionFactor_ = 1.0f;
  int deviceType_ = 3;
  int scaleType_ = 0;
  float baseScaleX_ = 1.0f;
  float baseScaleY_ = 1.0f;
};
