#pragma once
// The nine system dialogs of the game by number, shown through the host and answered to the
// delegate (the logic manager). At most one dialog per tag is open; a record lives from its
// showing until the player answers or it is closed. A process-wide layer, added by the logic
// manager at z 999. Main thread only.
//
// Tags: 1 quit the game?, 2 not enough diamonds, 3 not enough gold, 4 not enough lives, 5 item
// slots full (each with cancel/confirm), 6-8 nickname rejected (one button), 9 network fault
// with retry (one button). Buttons are reported as 0 for the first and 1 for the second.

#include <initializer_list>
#include <map>

#include "engine/layer.h"
#include "ui/dialog/dialog_delegate.h"

class ZVDialogBase;
class ZVDialogMgrDelegate;

class ZVDialogManager : public engine::Layer, public ZVDialogDelegate {
 public:
  // The one manager, created on first use and not initialised; ReleaseDialogMgr() drops it.
  static ZVDialogManager* shareDialogMgr();
  static void ReleaseDialogMgr();
  ~ZVDialogManager() override;

  using engine::Layer::init;
  // Initialises the layer and keeps the delegate (not owned).
  virtual bool init(ZVDialogMgrDelegate* delegate);

  // Shows dialog `tag` (1 to 9) with its dictionary texts unless one with this tag is open.
  void ShowDialog(int tag);
  void ShowDialogWithData(int tag, void* data);
  // The data pointers are accepted for dialogs that need them; the nine dialogs use none.
  void ShowDialogWithDatas(int tag, std::initializer_list<void*> data);
  // Shows a host alert as dialog `tag` and records it.
  void ShowSystemDialog(const char* title, const char* message, const char* firstButton,
                        const char* secondButton, int tag);

  // Records `dialog` (owned from now on) under its tag, replacing (and deleting) a record
  // already there. Null is ignored.
  void AddDialog(ZVDialogBase* dialog);
  // The open dialog with this tag, or null.
  ZVDialogBase* GetDialog(int tag) const;
  // Takes the dialog down without an answer and forgets it.
  void CloseDialog(int tag);
  // Forgets the record and deletes it unless it is of the kept type.
  void RemoveDialog(int tag);

  // A dialog reports the player's choice: the delegate hears (tag, button), and a system
  // dialog's record is removed.
  void ZVDialogShowInfo(ZVDialogBase* dialog, int button) override;

 private:
  static void deleteRecord(ZVDialogBase* dialog);

  ZVDialogMgrDelegate* delegate_ = nullptr;
  std::map<int, ZVDialogBase*> dialogs_;  // owned, by tag
};
