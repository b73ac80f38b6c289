#include "ui/dialog/sys_dialog.h"

#include <map>

#include "platform/host_bridge.h"

namespace {

// Live system dialogs by handle. The host keeps a handle across frames, so an answer is
// delivered only to a dialog that still exists.
std::map<int, ZVSysDialog*>& liveDialogs() {
  static std::map<int, ZVSysDialog*> dialogs;
  return dialogs;
}

int nextHandle() {
  static int last = 0;
  if (++last <= 0) last = 1;  // 0 means "no dialog" to the bridge
  return last;
}

}  // namespace

ZVSysDialog::ZVSysDialog(const char* title, const char* message, ZVDialogDelegate* delegate,
                         int tag, const char* firstButton, const char* secondButton)
    : ZVDialogBase(tag, delegate, kDialogTypeSystem), handle_(nextHandle()) {
  liveDialogs()[handle_] = this;
  showZVDialogJNI(message, title, firstButton, secondButton, &ZVSysDialog::onHostAnswer, handle_);
}

ZVSysDialog::~ZVSysDialog() { liveDialogs().erase(handle_); }

void ZVSysDialog::CloseDialog() { dismissZVDialogJNI(handle_); }

void ZVSysDialog::onHostAnswer(int dialogHandle, int button) {
  const auto found = liveDialogs().find(dialogHandle);
  if (found == liveDialogs().end()) return;
  found->second->ZVDialogClickButton(button);
}
