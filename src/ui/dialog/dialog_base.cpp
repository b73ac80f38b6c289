/*
 * Passes the player's choice from a dialog record to its delegate.
 */
#include "ui/dialog/dialog_base.h"

#include "ui/dialog/dialog_delegate.h"

void ZVDialogBase::ZVDialogClickButton(int button) {
  if (delegate_) delegate_->ZVDialogShowInfo(this, button);
}
