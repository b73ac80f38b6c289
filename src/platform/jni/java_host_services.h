#pragma once
// The host services of a phone: every operation calls its method on the Java host, found by
// class, name and signature at the time of the call. A host that lacks a class or a method
// gets the operation's default (nothing happens; language 1, carrier 0, empty texts), exactly
// as the HostServices defaults promise.
//
// Classes the host must declare:
//   com/quentorfall/Lumerath/Lumerath   static getSupportObject "()Ljava/lang/Object;"
//   com/zorvelink/support/ZVSupport     the support object; static GetPushMgr and
//                                       getBlueToothObject, both "()Ljava/lang/Object;"
//   com/zorvelink/support/ZVPushMgr     local notifications
//   com/zorvelink/support/ZVBlueTooth   the Bluetooth link
// The method of each operation and its signature are named beside it in host_services.h.

#include <jni.h>

#include "platform/host_services.h"

namespace platform::jni {

inline constexpr const char* kActivityClass = "com/quentorfall/Lumerath/Lumerath";
inline constexpr const char* kSupportClass = "com/zorvelink/support/ZVSupport";

// Looks the host's classes up while the thread that loads the library can still see the
// app's class loader (a thread attached later finds only system classes). Called by
// JNI_OnLoad; a class missing then is looked up again at each call.
void rememberHostClasses(JNIEnv* env);

class JavaHostServices final : public HostServices {
 public:
  void showDialog(const std::string& title, const std::string& message,
                  const std::string& firstButton, const std::string& secondButton,
                  int dialogHandle) override;
  void dismissDialog(int dialogHandle) override;
  void showTextEntry(const std::string& firstText, const std::string& secondText, int n1, int n2,
                     int n3, int n4) override;
  void startShare() override;
  int systemLanguage() override;
  void sendMail(const std::string& mailto) override;
  void openUrl(const std::string& url) override;
  void setScreenAlwaysLit(bool lit) override;
  void exitGame() override;
  void showAd() override;
  std::string deviceUdid() override;
  void startPhotoPicker() override;
  int phoneCarrier() override;
  void buyDiamond(int payType, int offerIndex) override;
  void confirmPurchase(const std::string& receiptToken) override;
  void setPushAlias(const std::string& alias) override;
  std::string localIpAddress() override;
  bool startBluetooth(const std::string& device) override;
  void sendBluetoothData(const std::string& bytes) override;
  void addLocalNotification(const std::string& title, const std::string& message,
                            int64_t delaySeconds, int64_t repeatSeconds, bool repeating) override;
  void stopAllLocalNotifications() override;
};

}  // namespace platform::jni
