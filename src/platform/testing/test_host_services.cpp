/*
 * Stands in for a phone during tests. Its life is its installation: the constructor makes it the
 * current host, and the destructor withdraws it. Calls from the game end in record(), which keeps
 * the name and the arguments as text, while queries also return the value stored by the matching
 * setter. The answer methods go the other way and enter the game through the native callbacks a
 * host would use.
 */
#include "platform/testing/test_host_services.h"

#include <algorithm>

#include "platform/host_bridge.h"

namespace platform {

TestHostServices::TestHostServices() { installHostServices(this); }

TestHostServices::~TestHostServices() {
  // Only the host that is still installed uninstalls itself; if a second one was constructed
  // later, destroying this one leaves that one in place.
  if (&hostServices() == this) installHostServices(nullptr);
}

// Returns copies, so the result stays usable after clearCalls() or further recording. An operation
// that was not called gives an empty list.
std::vector<TestHostServices::Call> TestHostServices::callsTo(std::string_view method) const {
  std::vector<Call> found;
  for (const Call& call : calls_) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

void TestHostServices::setLocalTimeOfDay(int hour, int minute, int second) {
  // Seconds since midnight: 13:30:05 becomes 46800 + 1800 + 5 = 48605. The parts are not
  // range-checked.
  secondsOfDay_ = hour * 3600 + minute * 60 + second;
}

void TestHostServices::answerDialog(int dialogHandle, int button) {
  nativeClickDialogBtn(dialogHandle, button);
}

void TestHostServices::answerTextEntry(const std::string& text) {
  nativeSetEditTextFieldResult(text);
}

void TestHostServices::record(std::string method, std::vector<std::string> args) {
  calls_.push_back({std::move(method), std::move(args)});
}

void TestHostServices::showDialog(const std::string& title, const std::string& message,
                                  const std::string& firstButton, const std::string& secondButton,
                                  int dialogHandle) {
  // Kept so that a test can pass lastDialogHandle() to answerDialog(); a newer dialog overwrites
  // it, and dismissing one does not reset it.
  lastDialogHandle_ = dialogHandle;
  record("showDialog", {title, message, firstButton, secondButton, std::to_string(dialogHandle)});
}

void TestHostServices::dismissDialog(int dialogHandle) {
  record("dismissDialog", {std::to_string(dialogHandle)});
}

void TestHostServices::showTextEntry(const std::string& firstText, const std::string& secondText,
                                     int n1, int n2, int n3, int n4) {
  record("showTextEntry", {firstText, secondText, std::to_string(n1), std::to_string(n2),
                           std::to_string(n3), std::to_string(n4)});
}

void TestHostServices::startShare() { record("startShare"); }

int TestHostServices::systemLanguage() {
  // Queries are recorded as well, so a test that compares the whole of calls() has to expect them.
  record("systemLanguage");
  return language_;
}

void TestHostServices::sendMail(const std::string& mailto) { record("sendMail", {mailto}); }
void TestHostServices::openUrl(const std::string& url) { record("openUrl", {url}); }

void TestHostServices::setScreenAlwaysLit(bool lit) {
  // Flags are recorded as the words "true" and "false", not as 1 and 0.
  record("setScreenAlwaysLit", {lit ? "true" : "false"});
}

void TestHostServices::exitGame() { record("exitGame"); }
void TestHostServices::showAd() { record("showAd"); }

std::string TestHostServices::deviceUdid() {
  record("deviceUdid");
  return udid_;
}

void TestHostServices::startPhotoPicker() { record("startPhotoPicker"); }

int TestHostServices::phoneCarrier() {
  record("phoneCarrier");
  return carrier_;
}

void TestHostServices::buyDiamond(int payType, int offerIndex) {
  record("buyDiamond", {std::to_string(payType), std::to_string(offerIndex)});
}

void TestHostServices::setPushAlias(const std::string& alias) { record("setPushAlias", {alias}); }

std::string TestHostServices::localIpAddress() {
  record("localIpAddress");
  return "127.0.0.1";
}

void TestHostServices::addLocalNotification(const std::string& title, const std::string& message,
                                            int64_t delaySeconds, int64_t repeatSeconds,
                                            bool repeating) {
  record("addLocalNotification", {title, message, std::to_string(delaySeconds),
                                  std::to_string(repeatSeconds), repeating ? "true" : "false"});
}

void TestHostServices::stopAllLocalNotifications() { record("stopAllLocalNotifications"); }

bool TestHostServices::startBluetooth(const std::string& device) {
  record("startBluetooth", {device});
  // Starting succeeds whatever the device text is.
  return true;
}

void TestHostServices::sendBluetoothData(const std::string& bytes) {
  record("sendBluetoothData", {bytes});
}

// Not recorded, and read afresh on each call, so setFrameSize() takes effect from the next query.
engine::Size TestHostServices::frameSize() { return frame_ ? *frame_ : HostServices::frameSize(); }

bool TestHostServices::fileExists(const std::string& path) {
  // An exact text comparison with the paths given to addExistingFile(); the disk is not consulted,
  // and "./a" does not match "a".
  return std::find(files_.begin(), files_.end(), path) != files_.end();
}

}  // namespace platform
