#pragma once
// The game's calls into the host and the host's answers. The ...JNI functions are what a phone
// build implements with Java calls; here they reach the installed HostServices. The native...
// functions are the host's answers (exported on a phone as
// Java_com_zorvelink_support_ZVSupport_native...); hosts call them on the thread that runs the
// game's tick, and they run game code directly.
//
// Dialog answer contract: nativeClickDialogBtn(dialogHandle, button), the handle first. The
// answer is delivered whenever a callback is pending and the handle is not 0, whatever the
// button: one-button dialogs report button 0 and that choice must reach the game.

#include <cstdint>
#include <string>

// Called with (dialog handle, button) when the host reports a choice.
using ZVDialogCallback = void (*)(int dialogHandle, int button);
// Called with the entered text and the text field that asked for it.
using ZVTextEntryCallback = void (*)(const std::string& text, void* textField);

// Shows a host alert. Nothing happens without a message; a null title or button text is sent
// empty (a null secondButton makes a one-button dialog). The callback replaces any pending one.
void showZVDialogJNI(const char* message, const char* title, const char* firstButton,
                     const char* secondButton, ZVDialogCallback callback, int dialogHandle);
// Takes the dialog down and forgets the pending dialog callback.
void dismissZVDialogJNI(int dialogHandle);

// Opens the host's text input for textField (not owned). secondText is required; nothing
// happens without it. The callback and field replace any pending ones.
void showTextFieldJNI(const char* firstText, const char* secondText, int n1, int n2, int n3, int n4,
                      ZVTextEntryCallback callback, void* textField);
// A text field that goes away before its answer calls this so the answer is not delivered to it.
void cancelTextFieldJNI(void* textField);

void StartToShowUMengSharedJNI();
int GetAndroidLanguageJNI();                              // 0 or 1 Chinese, 2 English
void simpleSendMailJNIWithMailtoJNI(const char* mailto);  // null does nothing
void openUrlJNI(const char* url);                         // null does nothing
void SetScreenAlwaysLightingJNI(bool lit);
void ExitAndroidGameJNI();
void showAdJNI();
std::string getDeviceUDIDJNI();
void showPhotoActionJNI();
int GetAndroidPhoneProviderJNI();
void OpenIAPPayJNI(int payType, int offerIndex);
void SetJpushAliasNameJNI(const char* alias);  // null does nothing
void StartToAddLocalPushJNI(const char* title, const char* message, int64_t delaySeconds,
                            int64_t repeatSeconds, bool repeating);
void StopAllLocalPushJNI();
std::string getLocalIpCallFunJNI();
// The Bluetooth link; no part of the game uses it. Null or a negative length does nothing.
bool startConnectBluetoothJNI(const char* device);
void sendMessageByBlueToothJNI(const void* bytes, int length);

// Host answers.
// A dialog button was chosen: runs the pending callback when one is set and dialogHandle is not
// 0, and always clears it. The callback is cleared before it runs, so a dialog that the answer
// opens keeps its own callback.
void nativeClickDialogBtn(int dialogHandle, int button);
// The entered text (UTF-8, maybe empty) for the pending text field; clears the pending entry.
void nativeSetEditTextFieldResult(const std::string& text);

// Receives the host's Bluetooth events. The game never installs one, so they are dropped;
// the host contract (ZVBlueTooth's native... methods) is one int for the first three events,
// and the bytes with their count for a message.
class ZVBlueToothHandler {
 public:
  virtual ~ZVBlueToothHandler() = default;
  virtual void blueToothOpenCancelled(int reason) = 0;
  virtual void blueToothClosed(int reason) = 0;
  virtual void blueToothConnected(int device) = 0;
  virtual void blueToothMessage(const void* bytes, int length) = 0;
};
// Not owned; null drops the events.
void setBlueToothHandler(ZVBlueToothHandler* handler);

void nativeCancelOpenBlueTooth(int reason);
void nativeCloseBlueTooth(int reason);
void nativeConnectedOneDevice(int device);
// `length` bytes at `bytes`; nothing for null or a negative length.
void nativeReceiveMessageFromeOneDevice(const void* bytes, int length);
