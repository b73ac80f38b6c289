#pragma once
// The base of every screen the main menu shows inside itself (the three pages and the
// pop-ups): a layer holding one UI layer built from a layout. It gets touches from its owner,
// tells taps from horizontal and vertical drags, closes itself when a touch begins and ends
// outside its touchable area, and asks its owner to close it through ZVDialogFrameDelegate.

#include "engine/layer.h"
#include "ui/ui_layer.h"

class ZVDialogFrameBase;

class ZVDialogFrameDelegate {
 public:
  virtual ~ZVDialogFrameDelegate() = default;
  // The frame asks to be closed; the owner removes and releases it.
  virtual void ZVDialogClose(ZVDialogFrameBase* frame) {}
};

class ZVDialogFrameBase : public engine::Layer, public ZVUILayerProtocol {
 public:
  enum MoveStatus : int16_t { kNoDrags = 0, kUndecided = 1, kVertical = 2, kHorizontal = 3 };

  // Build the content from a layout file or a parsed (shared) layout, centred on the frame
  // and fitted to the window height. dimmed adds a black shade (170 of 255) behind it.
  virtual bool initWithFile(const char* file, bool dimmed);
  virtual bool initWithData(ZVUIFileDataRoot* root, bool dimmed);
  // Pop-in: from 0 to 1.05 in 0.25 s, to 1.0 in 0.07 s, then ShowDialogEnd.
  virtual void StartShowDialogOut();
  // Touches from the owner (world points).
  virtual void DlbTouchBegan(const engine::Vec2& point);
  virtual void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous);
  virtual void DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous);
  // The button that closes the frame (0.05 s after its release); -1: none.
  virtual void SetCloseBtnTag(int tag) { closeButtonTag_ = tag; }
  // Concrete frames call this first, then handle their own tags.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;
  virtual void ShowUiFileInfo();
  virtual void ShowDialogEnd() { opening_ = false; }
  virtual ZVDialogFrameDelegate* getDelegate() const { return delegate_; }
  virtual void setDelegate(ZVDialogFrameDelegate* delegate) { delegate_ = delegate; }
  virtual int getMoveStatus() const { return moveStatus_; }

  // The touchable area: from node tagA's absolute rectangle to node tagB's, plus a margin
  // above. A frame that never sets it counts the whole window as inside.
  void SetTouchAbleRectByTag(int tagA, int tagB);
  const engine::Rect& getTouchAbleRect() const { return touchRect_; }
  ZVUILayer* getContentLayer() const { return content_.get(); }
  bool isOpening() const { return opening_; }
  // Asks the delegate to close this frame now.
  void CloseAction();

 protected:
  // Pages set kUndecided in their own initialisation to take part in page drags.
  void setMoveStatus(int16_t status) { moveStatus_ = status; }

 private:
  bool finishInit(bool dimmed);

  engine::RefPtr<ZVUILayer> content_;
  int closeButtonTag_ = -1;
  bool opening_ = true;
  bool beganOutside_ = false;
  engine::Rect touchRect_;
  engine::Vec2 touchStart_;
  ZVDialogFrameDelegate* delegate_ = nullptr;
  int16_t moveStatus_ = kNoDrags;
};
