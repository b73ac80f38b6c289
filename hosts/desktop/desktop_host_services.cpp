/*
 * Turns the game's requests for platform services into calls on the running desktop host, or into
 * a line on standard output where a desktop has nothing to offer. Dialogs, text entry and
 * purchases finish later: the request returns at once, and the answer goes back to the game
 * through the native... functions from a callback handed to the host. Dialogs need a map between
 * the game's handles and the host's own, which showDialog fills and an answer or dismissDialog
 * clears. The constructor hooks this object into the game, the store and the engine's message box,
 * and the destructor undoes those hooks.
 */
#include "desktop_host_services.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "desktop_host.h"
#include "logic/photo_upload.h"
#include "logic/purchase_requests.h"
#include "platform/host_bridge.h"
#include "platform/platform_services.h"
#include "platform/simple_iap.h"

namespace {

constexpr int kLanguageChinese = 1;
constexpr int kLanguageEnglish = 2;

}  // namespace

DesktopHostServices::DesktopHostServices(DesktopHost& host) : host_(host) {
  platform::installHostServices(this);
  // As a phone's store does: how the player pays, then how the purchase ended.
  host_.store().setReport(
      [](int payType, int offerIndex, DesktopStore::Outcome outcome, const StoreReceipt* receipt) {
        nativePayTypeCallBack(payType, offerIndex);
        // A receipt replaces the outcome code, which is then not passed on. Both calls below take
        // the offer before the pay type, the reverse of the call above; both are ints, so a swap
        // would compile unnoticed.
        if (receipt) {
          nativePayReceiptCallBack(offerIndex, payType, receipt->token, receipt->signature);
        } else {
          nativePayResultCallBack(static_cast<int>(outcome), offerIndex, payType);
        }
      });
  // A notice with one button that answers nobody, like a phone's message box.
  previousMessageBox_ =
      engine::setMessageBoxHandler([this](const std::string& message, const std::string& title) {
        host_.dialogs().show(title, message, {"OK"}, {});
      });
}

DesktopHostServices::~DesktopHostServices() {
  // A last try for an identifier the disk had no room for.
  if (deviceId_) deviceId_->keep();
  host_.store().setReport({});
  // The handler set in the constructor captures this, so it must not outlive the object.
  engine::setMessageBoxHandler(previousMessageBox_);
  // Services installed later by another object stay in place.
  if (&platform::hostServices() == this) platform::installHostServices(nullptr);
}

void DesktopHostServices::showDialog(const std::string& title, const std::string& message,
                                     const std::string& firstButton,
                                     const std::string& secondButton, int dialogHandle) {
  std::vector<std::string> buttons{firstButton};
  if (!secondButton.empty()) buttons.push_back(secondButton);
  // Example: the game's handle 7 shown as desktop dialog 3 is stored as 7 -> 3, and a press on the
  // second button reports (7, 1).
  const int desktopHandle =
      host_.dialogs().show(title, message, buttons, [this, dialogHandle](int button) {
        // Erased before the game is told, since its reaction may open a dialog under the same
        // handle and a later erase would drop that new entry.
        desktopDialogs_.erase(dialogHandle);
        nativeClickDialogBtn(dialogHandle, button);
      });
  desktopDialogs_[dialogHandle] = desktopHandle;
}

void DesktopHostServices::confirmPurchase(const std::string& receiptToken) {
  host_.store().confirm(receiptToken);
}

// The game gets no button report for a dialog closed this way. A handle already answered has left
// the map and is ignored.
void DesktopHostServices::dismissDialog(int dialogHandle) {
  const auto found = desktopDialogs_.find(dialogHandle);
  if (found == desktopDialogs_.end()) return;
  host_.dialogs().dismiss(found->second);
  desktopDialogs_.erase(found);
}

// A text field sends its current text first and its placeholder second: the placeholder is the
// prompt, and editing starts from the current text (it is not part of what the player types).
void DesktopHostServices::showTextEntry(const std::string& firstText, const std::string& secondText,
                                        int, int, int, int) {
  host_.textEntry().begin(
      secondText, firstText, [](const std::string& text) { nativeSetEditTextFieldResult(text); },
      !host_.isHeadless());
}

// The option wins when it is "en" or "ch"; otherwise LANG decides: zh_CN.UTF-8 gives 1, while
// de_DE.UTF-8 or an unset variable gives 2.
int DesktopHostServices::systemLanguage() {
  const std::string& lang = host_.options().lang;
  if (lang == "en") return kLanguageEnglish;
  if (lang == "ch") return kLanguageChinese;
  const char* locale = std::getenv("LANG");
  return locale && std::string(locale).rfind("zh", 0) == 0 ? kLanguageChinese : kLanguageEnglish;
}

void DesktopHostServices::exitGame() {
  std::printf("desktop host: the game asked to exit\n");
  // Sets a flag and returns, so the calling game code runs on until the main loop next checks it.
  // Unlike terminate(), this does not call applicationWillTerminate.
  host_.quit();
}

std::string DesktopHostServices::deviceUdid() {
  if (!deviceId_) deviceId_.emplace(GetDocumentDiretory() + "desktop_device_id");
  return deviceId_->get();
}

void DesktopHostServices::buyDiamond(int payType, int offerIndex) {
  // The outcome arrives through the report set in the constructor, when the main loop calls the
  // store's deliverDue().
  host_.store().buy(payType, offerIndex);
}

void DesktopHostServices::addLocalNotification(const std::string& title, const std::string& message,
                                               int64_t delaySeconds, int64_t repeatSeconds,
                                               bool repeating) {
  if (repeating) {
    std::printf("desktop host: notification in %lld s, every %lld s: %s: %s\n",
                static_cast<long long>(delaySeconds), static_cast<long long>(repeatSeconds),
                title.c_str(), message.c_str());
  } else {
    std::printf("desktop host: notification in %lld s: %s: %s\n",
                static_cast<long long>(delaySeconds), title.c_str(), message.c_str());
  }
}

void DesktopHostServices::stopAllLocalNotifications() {
  std::printf("desktop host: all notifications cancelled\n");
}

void DesktopHostServices::startShare() { std::printf("desktop host: no share panel here\n"); }

void DesktopHostServices::sendMail(const std::string& mailto) {
  std::printf("desktop host: mail %s\n", mailto.c_str());
}

void DesktopHostServices::openUrl(const std::string& url) {
  std::printf("desktop host: open %s\n", url.c_str());
}

void DesktopHostServices::showAd() { std::printf("desktop host: advertisement shown\n"); }

void DesktopHostServices::startPhotoPicker() {
  if (!host_.options().hasExtra("photo")) {
    std::printf("desktop host: no photo picker here (name a picture with --photo FILE)\n");
    return;
  }
  // The picture named on the command line stands for the one a phone's picker would crop.
  const std::string& file = host_.options().extra.at("photo");
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  // A file that did not open stops here. The iterators read the stream's buffer directly, so
  // reaching the end does not change the state tested.
  if (!in.good() && !in.eof()) {
    std::printf("desktop host: cannot read the photo %s\n", file.c_str());
    return;
  }
  if (bytes.empty()) {
    std::printf("desktop host: the photo %s is empty or missing\n", file.c_str());
    return;
  }
  std::printf("desktop host: photo %s picked (%zu bytes)\n", file.c_str(), bytes.size());
  // The bytes are freed when this function returns, so the pointer is valid during the call only.
  nativeUploadPhoto(bytes.data(), static_cast<int>(bytes.size()));
}

void DesktopHostServices::setPushAlias(const std::string& alias) {
  std::printf("desktop host: push alias %s\n", alias.c_str());
}
