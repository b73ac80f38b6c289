#pragma once
// The settings pop-up (detail status 11, opened from the item page), built from
// "XiTongSheZhi.zvui": the volume slider, the notification switch, the language switch, the
// version with a button to a newer one, and the contact line. A language change is handed to
// the menu, which rebuilds its pages. Main thread only.

#include "screens/pop_up_frame.h"

class DataManager;

class ZVPopSettingDelegate {
 public:
  virtual ~ZVPopSettingDelegate() = default;
  // The player switched the language (already stored in the player's record).
  virtual void ReloadDataWithChangeLanguageType() {}
};

class ZVPopSetting : public ZVDialogFrameBase {
 public:
  // Builds the pop-up from the data manager's settings layout (not owned; it must outlive
  // the pop-up). False when the layout cannot be shown.
  virtual bool initWithDataMgr(DataManager* dataManager);
  // Not owned; null: a language change reaches no one.
  void setSettingDelegate(ZVPopSettingDelegate* delegate) { settingDelegate_ = delegate; }

  // Writes every text and control from the record and the dictionary (again after a
  // language change).
  void loadPopOtherDataShow();
  // The notification button shows on or off and the record's switch follows it.
  void setNoticeBtnOnOrOff(bool on);
  // The language button shows the language a press switches to: "YinWenSheZhi.png"
  // (English) while Chinese is chosen, "ZhongWenSheZhi.png" (Chinese) while English is.
  void setLanguageZhOrEn();
  // Enables or disables the new-version button.
  void setCanDownloadNewVersionCode(bool enabled);

  // The knob drags along the bar while a touch that began on it moves.
  void DlbTouchBegan(const engine::Vec2& point) override;
  void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) override;
  void DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) override;
  // Buttons: 10 notifications, 13 new version, 6 language, 3 close.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;

  bool isDraggingKnob() const { return dragging_; }

 private:
  // The bar's full width in its parent's coordinates: its whole texture, at its scale.
  float barFullWidth() const;
  // Shows `volume` (0..1) on the bar and puts the knob there.
  void showVolume(float volume);

  DataManager* dataManager_ = nullptr;
  ZVPopSettingDelegate* settingDelegate_ = nullptr;
  bool dragging_ = false;
};
