#pragma once
// The services a host (the Java activity on a phone, the desktop program, a test) gives the
// game. The game never calls a host directly: it calls the free Platform.../GC_... functions
// (platform_services.h) and the bridge functions (host_bridge.h), which reach the installed
// HostServices. Every operation has a harmless default, the same as a host that lacks the
// method: nothing happens, and queries answer language 1, carrier 0 and empty texts.
//
// Phone host contract: each operation below names the method of the Java support object
// (com/zorvelink/support/ZVSupport) or of its notification manager (ZVPushMgr) that a Java
// bridge calls for it, with its JNI signature. The host answers through host_bridge.h's
// native... functions, on the thread that runs the game's tick.

#include <cstdint>
#include <string>

#include "engine/geometry.h"

namespace platform {

class HostServices {
 public:
  virtual ~HostServices() = default;

  // showZVDialog "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V":
  // an alert with a title, a message and one or two buttons (an empty secondButton means one
  // button). dialogHandle is never 0; the host reports the choice with
  // nativeClickDialogBtn(dialogHandle, button), button 0 for the first and 1 for the second.
  virtual void showDialog(const std::string& title, const std::string& message,
                          const std::string& firstButton, const std::string& secondButton,
                          int dialogHandle) {}
  // dismissZVDialog "(I)V": take down the dialog with this handle without an answer.
  virtual void dismissDialog(int dialogHandle) {}

  // showZVEditText "(Ljava/lang/String;Ljava/lang/String;IIII)V": open text input. firstText may
  // be empty; secondText is always given; the four numbers are the text field's own choice and
  // are passed through unchanged. The host answers with nativeSetEditTextFieldResult.
  virtual void showTextEntry(const std::string& firstText, const std::string& secondText, int n1,
                             int n2, int n3, int n4) {}

  virtual void startShare() {}                             // StartToShowUMengShared "()V"
  virtual int systemLanguage() { return 1; }               // getCurSystemLanguage "()I"
  virtual void sendMail(const std::string& mailto) {}      // SendEMail "(Ljava/lang/String;)V"
  virtual void openUrl(const std::string& url) {}          // OpenURL "(Ljava/lang/String;)V"
  virtual void setScreenAlwaysLit(bool lit) {}             // SetScreenAlwaysLighting "(Z)V"
  virtual void exitGame() {}                               // ExitCurGame "()V"
  virtual void showAd() {}                                 // showAd "()V"
  virtual std::string deviceUdid() { return {}; }          // getDeviceUDID "()Ljava/lang/String;"
  virtual void startPhotoPicker() {}                       // StartToShowClipImage "()V"
  virtual int phoneCarrier() { return 0; }                 // getProvidersType "()I"
  virtual void buyDiamond(int payType, int offerIndex) {}  // buyDiamond "(II)V"
  // The game has recorded the purchase with this receipt token: the store may forget it.
  virtual void confirmPurchase(const std::string& receiptToken) {}
  virtual void setPushAlias(const std::string& alias) {
  }                                                    // SetJpushAliasName "(Ljava/lang/String;)V"
  virtual std::string localIpAddress() { return {}; }  // getLocalIpAddress "()Ljava/lang/String;"

  // The Bluetooth object (ZVSupport.getBlueToothObject); the game itself never uses it.
  // startConnectBluetooth "(Ljava/lang/String;)Z": whether the link to this device started.
  virtual bool startBluetooth(const std::string& device) { return false; }
  // SendBlueDataData "([B)V": raw bytes to the connected device.
  virtual void sendBluetoothData(const std::string& bytes) {}

  // ZVPushMgr.StartToAddShowNotice "(Ljava/lang/String;Ljava/lang/String;JJZ)V": delays in seconds.
  virtual void addLocalNotification(const std::string& title, const std::string& message,
                                    int64_t delaySeconds, int64_t repeatSeconds, bool repeating) {}
  virtual void stopAllLocalNotifications() {}  // ZVPushMgr.StopAllNotifications "()V"

  // What the engine and the operating system give on a phone. Defaults ask the engine's
  // director and file access and the real clock.

  // The window's frame size in pixels, in whatever orientation the host reports it; by default
  // the engine's.
  virtual engine::Size frameSize();
  // The app's writable directory; file names are appended to it directly.
  virtual std::string writableDirectory();
  // Wall-clock seconds since the Unix epoch, with microseconds.
  virtual double wallClockSeconds();
  // Seconds since local midnight, 0 to 86399.
  virtual int localSecondsOfDay();
  // Whether the engine's file access finds this file (a full path or a resource name).
  virtual bool fileExists(const std::string& path);
};

// Installs the host's services (not owned; they must outlive their use). Null restores the
// defaults. Main thread only.
void installHostServices(HostServices* services);
// The installed services, or the defaults; never null.
HostServices& hostServices();

}  // namespace platform
