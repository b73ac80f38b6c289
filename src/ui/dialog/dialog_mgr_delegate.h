#pragma once
// Told by the dialog manager which button of which dialog the player chose: the dialog's tag
// (1 to 9) and the host's button number (0 first, 1 second). The logic manager decides what
// each answer does.

class ZVDialogMgrDelegate {
 public:
  virtual ~ZVDialogMgrDelegate() = default;
  virtual void ZVDialogClickButton(int dialogTag, int button) = 0;
};
