#pragma once
// A dialog shown by the host as the platform's own alert. Constructing it shows it; the host's
// answer comes back through the platform bridge with this dialog's handle, which finds the
// dialog again only while it lives.

#include "ui/dialog/dialog_base.h"

class ZVSysDialog : public ZVDialogBase {
 public:
  // Asks the host to show the alert at once. A null title or button text is shown empty; a
  // null secondButton makes a one-button dialog; without a message nothing is shown.
  ZVSysDialog(const char* title, const char* message, ZVDialogDelegate* delegate, int tag,
              const char* firstButton, const char* secondButton);
  ~ZVSysDialog() override;

  // Asks the host to take the alert down (no answer follows).
  void CloseDialog() override;

  // The handle the host reports back; never 0, unique in the process.
  int GetDialogHandle() const { return handle_; }

 private:
  static void onHostAnswer(int dialogHandle, int button);

  int handle_;
};
