#pragma once
// The purchase and advertising bridge: starts a diamond purchase in the host's store and
// passes the outcome to its delegate. Main thread only (the host reports on it).

#include <string>

// How a purchase ends, reported by the purchase bridge. Every operation must be implemented.
class SimpleIAPDelegate {
 public:
  virtual ~SimpleIAPDelegate() = default;
  // A purchase completed with a receipt (not raised on this platform).
  virtual void SimpleIAPBuyScuess(int index, const void* receipt, int receiptLength) = 0;
  // A purchase completed and the host confirmed it: offer index, pay type, always 0 and an
  // empty text here.
  virtual void SimpleIAPCheckBuyScuess(int offerIndex, int payType, int unused,
                                       std::string& text) = 0;
  // The purchase failed (reason 0 from the host).
  virtual void SimpleIAPBuyFailed(int reason) = 0;
  virtual void SimpleIAPBuyCancel() = 0;
};

class SimpleIAP {
 public:
  // The one bridge, created on first use; purgeSharedIAP() deletes it.
  static SimpleIAP* sharedIAP();
  static void purgeSharedIAP();

  // Not owned; null: outcomes are dropped.
  void setDelegate(SimpleIAPDelegate* delegate) { delegate_ = delegate; }
  // Starts buying offer `index` in the host's store. Offers 0 to 2 (and a negative index) are
  // paid with pay-type flag 1, offers from 3 with flag 0.
  void requstProductData(int index);

  void ShowBuyScuess(int index, const void* receipt, int receiptLength);
  void ShowCheckBuyScuess(int offerIndex, int payType, int unused, std::string& text);
  void ShowBuyFailed(int reason);
  void ShowBuyCancel();

  void showAD();
  void closeAD() {}
  // The device identifier the login and registration send.
  std::string PlatformDeviceUDID();

  // Nothing to do or to report on this platform.
  void RequestIapCheckData(void* data, int size) {}
  void setIAPUnCheckKey(const char* key) {}
  int getGoldNumber(int index) { return 0; }
  int getBuyGoldNeedMoney(int index) { return 0; }
  int getBuyItemId(int index) { return 0; }

 private:
  SimpleIAPDelegate* delegate_ = nullptr;
};

// The host's purchase outcome: result 0 confirmed, 1 failed, 2 cancelled; other results are
// ignored (the loading overlay then ends by its own time-out).
void nativePayResultCallBack(int result, int offerIndex, int payType);
// A paid purchase with its store receipt (the purchase token and the store's signature), as a
// phone's store reports one: reported as confirmed with the text "<token> <signature>".
void nativePayReceiptCallBack(int offerIndex, int payType, const std::string& token,
                              const std::string& signature);
