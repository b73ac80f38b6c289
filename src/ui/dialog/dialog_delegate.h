#pragma once
// Told by an open dialog which button the player chose (0 first, 1 second).

class ZVDialogBase;

class ZVDialogDelegate {
 public:
  virtual ~ZVDialogDelegate() = default;
  virtual void ZVDialogShowInfo(ZVDialogBase* dialog, int button) = 0;
};
