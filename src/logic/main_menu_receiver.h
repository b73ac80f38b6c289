#pragma once
// What the logic manager passes on to the main menu logic while it exists. LogicMainMenu
// implements it; the logic manager finds it on its menu logic and skips the call otherwise.

class UserInfo;

class MainMenuReceiver {
 public:
  virtual ~MainMenuReceiver() = default;
  // The login reply, after the logic manager has stored the account (result 0 is success).
  virtual void ReceiveLoginResult(int result, UserInfo* userInfo) {}
  // Shop list `type` (0, 1 or 2) has been stored in the data manager.
  virtual void ReceiveShopListScuess(int type) {}
  // The recommended-apps list has been stored.
  virtual void ReceiveRecommendListEnd() {}
  // The connection came back: log in again with the device identifier.
  virtual void SendLoginByUserUDID() {}
  // Loading overlay `loadingType` ran out of time; the network dialog is already up and the
  // overlay gone. The screen that waited makes itself usable again.
  virtual void LoadingTimedOut(int loadingType) {}
  // A heart purchase was confirmed and the count changed: the hearts shown follow it.
  virtual void HeartsChanged() {}
};
