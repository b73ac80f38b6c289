/*
 * Forwards the game's requests to the installed HostServices and carries the host's answers back
 * to whoever waits for them. A request for a dialog or a text entry first stores its callback in a
 * file-level variable, then calls the host; the matching answer function copies that variable,
 * clears it and only then runs the copy. No lock guards these variables, so requests and answers
 * have to run on one thread. A null text is either sent as an empty one or stops the call before
 * the host is reached.
 */
#include "platform/host_bridge.h"

#include "platform/host_services.h"

namespace {

// One dialog and one text entry can wait for the host at a time; a new request replaces the
// old one and every answer clears it.
ZVDialogCallback g_dialogCallback = nullptr;
ZVTextEntryCallback g_textEntryCallback = nullptr;
// Handed back to the callback as it came and compared in cancelTextFieldJNI, but not dereferenced
// here.
void* g_textEntryField = nullptr;
ZVBlueToothHandler* g_blueToothHandler = nullptr;

// Building a std::string from a null pointer is undefined behaviour, so null has to be caught
// before the conversion.
std::string textOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

void showZVDialogJNI(const char* message, const char* title, const char* firstButton,
                     const char* secondButton, ZVDialogCallback callback, int dialogHandle) {
  if (!message) return;
  // Stored before the host is called, so a host that answers from inside showDialog already finds
  // the callback.
  g_dialogCallback = callback;
  platform::hostServices().showDialog(textOrEmpty(title), message, textOrEmpty(firstButton),
                                      textOrEmpty(secondButton), dialogHandle);
}

void dismissZVDialogJNI(int dialogHandle) {
  // Cleared before the host call, so an answer given during the dismissal finds no callback and is
  // dropped.
  g_dialogCallback = nullptr;
  platform::hostServices().dismissDialog(dialogHandle);
}

void showTextFieldJNI(const char* firstText, const char* secondText, int n1, int n2, int n3, int n4,
                      ZVTextEntryCallback callback, void* textField) {
  if (!secondText) return;
  g_textEntryCallback = callback;
  g_textEntryField = textField;
  platform::hostServices().showTextEntry(textOrEmpty(firstText), secondText, n1, n2, n3, n4);
}

void cancelTextFieldJNI(void* textField) {
  // Only the field that is waiting can cancel: if field B's request has replaced field A's, a late
  // cancel from A leaves B's entry in place. The host is not told, so its later answer simply
  // finds no callback.
  if (textField && textField == g_textEntryField) {
    g_textEntryCallback = nullptr;
    g_textEntryField = nullptr;
  }
}

void StartToShowUMengSharedJNI() { platform::hostServices().startShare(); }
int GetAndroidLanguageJNI() { return platform::hostServices().systemLanguage(); }

void simpleSendMailJNIWithMailtoJNI(const char* mailto) {
  if (mailto) platform::hostServices().sendMail(mailto);
}

void openUrlJNI(const char* url) {
  if (url) platform::hostServices().openUrl(url);
}

void SetScreenAlwaysLightingJNI(bool lit) { platform::hostServices().setScreenAlwaysLit(lit); }
void ExitAndroidGameJNI() { platform::hostServices().exitGame(); }
void showAdJNI() { platform::hostServices().showAd(); }
std::string getDeviceUDIDJNI() { return platform::hostServices().deviceUdid(); }
void showPhotoActionJNI() { platform::hostServices().startPhotoPicker(); }
int GetAndroidPhoneProviderJNI() { return platform::hostServices().phoneCarrier(); }

void OpenIAPPayJNI(int payType, int offerIndex) {
  platform::hostServices().buyDiamond(payType, offerIndex);
}

void SetJpushAliasNameJNI(const char* alias) {
  if (alias) platform::hostServices().setPushAlias(alias);
}

void StartToAddLocalPushJNI(const char* title, const char* message, int64_t delaySeconds,
                            int64_t repeatSeconds, bool repeating) {
  platform::hostServices().addLocalNotification(textOrEmpty(title), textOrEmpty(message),
                                                delaySeconds, repeatSeconds, repeating);
}

void StopAllLocalPushJNI() { platform::hostServices().stopAllLocalNotifications(); }
std::string getLocalIpCallFunJNI() { return platform::hostServices().localIpAddress(); }

bool startConnectBluetoothJNI(const char* device) {
  return device && platform::hostServices().startBluetooth(device);
}

void sendMessageByBlueToothJNI(const void* bytes, int length) {
  if (!bytes || length < 0) return;
  // The length is passed explicitly, so zero bytes inside the data are kept; a length of 0 sends
  // an empty string.
  platform::hostServices().sendBluetoothData(
      std::string(static_cast<const char*>(bytes), static_cast<size_t>(length)));
}

void nativeClickDialogBtn(int dialogHandle, int button) {
  const ZVDialogCallback callback = g_dialogCallback;
  g_dialogCallback = nullptr;
  if (callback && dialogHandle != 0) callback(dialogHandle, button);
}

void nativeSetEditTextFieldResult(const std::string& text) {
  // Both values are copied before the clearing, so a callback that opens another text entry sets a
  // new pending pair which this answer does not wipe.
  const ZVTextEntryCallback callback = g_textEntryCallback;
  void* field = g_textEntryField;
  g_textEntryCallback = nullptr;
  g_textEntryField = nullptr;
  if (callback) callback(text, field);
}

void setBlueToothHandler(ZVBlueToothHandler* handler) { g_blueToothHandler = handler; }

void nativeCancelOpenBlueTooth(int reason) {
  if (g_blueToothHandler) g_blueToothHandler->blueToothOpenCancelled(reason);
}

void nativeCloseBlueTooth(int reason) {
  if (g_blueToothHandler) g_blueToothHandler->blueToothClosed(reason);
}

void nativeConnectedOneDevice(int device) {
  if (g_blueToothHandler) g_blueToothHandler->blueToothConnected(device);
}

void nativeReceiveMessageFromeOneDevice(const void* bytes, int length) {
  // A length of 0 passes this check, so the handler has to cope with an empty message.
  if (g_blueToothHandler && bytes && length >= 0)
    g_blueToothHandler->blueToothMessage(bytes, length);
}
