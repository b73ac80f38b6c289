#pragma once
// The record of an open dialog: its tag (the dialog's number), its kind and whom to tell about
// the player's choice. Plain object owned by the dialog manager, which deletes it when the
// dialog goes, except records of type kDialogTypeKept.

class ZVDialogDelegate;

inline constexpr int kDialogTypeBase = 0;
inline constexpr int kDialogTypeSystem = 1;
inline constexpr int kDialogTypeKept = 2;  // never deleted by the manager

class ZVDialogBase {
 public:
  ZVDialogBase(int tag, ZVDialogDelegate* delegate, int type = kDialogTypeBase)
      : tag_(tag), type_(type), delegate_(delegate) {}
  virtual ~ZVDialogBase() = default;
  ZVDialogBase(const ZVDialogBase&) = delete;
  ZVDialogBase& operator=(const ZVDialogBase&) = delete;

  // The player chose `button`: tells the delegate, if one is set. The delegate may delete this
  // record, so nothing of it is used afterwards.
  virtual void ZVDialogClickButton(int button);
  virtual void ShowDialog() {}
  virtual void CloseDialog() {}

  int GetDialogTag() const { return tag_; }
  int GetDialogType() const { return type_; }

 private:
  int tag_;
  int type_;
  ZVDialogDelegate* delegate_;  // not owned
};
