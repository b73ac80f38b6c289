#include "phone_autoplay.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_render_device.h"
#include "engine/diagnostics.h"
#include "platform/host_callback_queue.h"

namespace {

// How long a headless run waits for the app's answers to one frame's questions. A safety net
// only: an app that answers at all answers within milliseconds.
constexpr std::chrono::seconds kAnswerLimit{30};

}  // namespace

// The player's view of the phone: its input and screenshots go through PhoneAutoplay, and the
// app answers every question itself.
class PhoneAutoplay::Player : public AutoplayHost {
 public:
  explicit Player(PhoneAutoplay& phone) : phone_(phone) {}

  void touch(SdlEventRouter::TouchPhase phase, engine::Vec2 pixels) override {
    phone_.touches_.add(phase, pixels);
  }
  void tap(engine::Vec2 pixels) override { phone_.touches_.tap(pixels); }
  void screenshot(const std::string& name) override {
    phone_.screenshotsDue_.push_back(name);
    if (!phone_.headless_) phone_.device_.captureNextFrame();
  }
  void quit() override { phone_.quitRequested_ = true; }

  bool appAnswers() const override { return true; }
  int dialogsShown() const override { return phone_.dialogsShown_; }
  int purchasesAsked() const override { return phone_.purchasesAsked_; }

  // The app's dialogs, keyboard and store are not the player's to work.
  bool dialogOpen() const override { return false; }
  std::string dialogTitle() const override { return {}; }
  bool answerDialog(int) override { return false; }
  bool textEntryOpen() const override { return false; }
  bool submitText(const std::string&) override { return false; }
  bool purchaseOpen() const override { return false; }
  bool payPurchase() override { return false; }

 private:
  PhoneAutoplay& phone_;
};

PhoneAutoplay::PhoneAutoplay(engine::sdl::SdlRenderDevice& device, SdlEventRouter& events,
                             std::string screenshotFolder, const AutoplaySettings& settings,
                             bool headless)
    : inner_(platform::hostServices()),
      device_(device),
      events_(events),
      screenshotFolder_(std::move(screenshotFolder)),
      headless_(headless) {
  platform::installHostServices(this);
  startAutoplay(std::make_unique<Player>(*this), settings);
}

PhoneAutoplay::~PhoneAutoplay() {
  stopAutoplay();
  if (&platform::hostServices() == this) platform::installHostServices(&inner_);
}

void PhoneAutoplay::beforeFrame() { touches_.deliverDue(events_); }

void PhoneAutoplay::afterFrame() {
  if (!screenshotsDue_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(screenshotFolder_, ec);
    engine::Image frame;
    const bool haveFrame = device_.readPixels(frame);
    for (const std::string& name : screenshotsDue_) {
      const std::string path =
          (std::filesystem::path(screenshotFolder_) / (name + ".png")).string();
      std::string error;
      if (!haveFrame) {
        engine::diagnostic("screenshot " + name + ": the frame could not be read back");
      } else if (!engine::sdl::writePng(frame, path, error)) {
        engine::diagnostic("screenshot " + name + ": " + error);
      } else {
        engine::diagnostic("screenshot " + path);
      }
    }
    screenshotsDue_.clear();
  }
  if (!headless_ || answersDue_ == 0) return;
  if (!platform::waitForHostCallbacks(answersDue_, kAnswerLimit)) {
    engine::diagnostic("autoplay: the app left a question unanswered for " +
                       std::to_string(kAnswerLimit.count()) + " s; going on");
  }
  answersDue_ = 0;
}

void PhoneAutoplay::expectAnswers(int count) {
  answersDue_ = std::max(answersDue_, platform::hostCallbackCount()) + count;
}

void PhoneAutoplay::showDialog(const std::string& title, const std::string& message,
                               const std::string& firstButton, const std::string& secondButton,
                               int dialogHandle) {
  ++dialogsShown_;
  expectAnswers(1);
  inner_.showDialog(title, message, firstButton, secondButton, dialogHandle);
}

void PhoneAutoplay::dismissDialog(int dialogHandle) { inner_.dismissDialog(dialogHandle); }

void PhoneAutoplay::showTextEntry(const std::string& firstText, const std::string& secondText,
                                  int n1, int n2, int n3, int n4) {
  expectAnswers(1);
  inner_.showTextEntry(firstText, secondText, n1, n2, n3, n4);
}

void PhoneAutoplay::startShare() { inner_.startShare(); }
int PhoneAutoplay::systemLanguage() { return inner_.systemLanguage(); }
void PhoneAutoplay::sendMail(const std::string& mailto) { inner_.sendMail(mailto); }
void PhoneAutoplay::openUrl(const std::string& url) { inner_.openUrl(url); }
void PhoneAutoplay::setScreenAlwaysLit(bool lit) { inner_.setScreenAlwaysLit(lit); }
void PhoneAutoplay::exitGame() { inner_.exitGame(); }
void PhoneAutoplay::showAd() { inner_.showAd(); }
std::string PhoneAutoplay::deviceUdid() { return inner_.deviceUdid(); }
void PhoneAutoplay::startPhotoPicker() { inner_.startPhotoPicker(); }
int PhoneAutoplay::phoneCarrier() { return inner_.phoneCarrier(); }

void PhoneAutoplay::buyDiamond(int payType, int offerIndex) {
  ++purchasesAsked_;
  expectAnswers(2);
  inner_.buyDiamond(payType, offerIndex);
}

void PhoneAutoplay::confirmPurchase(const std::string& receiptToken) {
  inner_.confirmPurchase(receiptToken);
}
void PhoneAutoplay::setPushAlias(const std::string& alias) { inner_.setPushAlias(alias); }
std::string PhoneAutoplay::localIpAddress() { return inner_.localIpAddress(); }
bool PhoneAutoplay::startBluetooth(const std::string& device) {
  return inner_.startBluetooth(device);
}
void PhoneAutoplay::sendBluetoothData(const std::string& bytes) { inner_.sendBluetoothData(bytes); }
void PhoneAutoplay::addLocalNotification(const std::string& title, const std::string& message,
                                         int64_t delaySeconds, int64_t repeatSeconds,
                                         bool repeating) {
  inner_.addLocalNotification(title, message, delaySeconds, repeatSeconds, repeating);
}
void PhoneAutoplay::stopAllLocalNotifications() { inner_.stopAllLocalNotifications(); }
engine::Size PhoneAutoplay::frameSize() { return inner_.frameSize(); }
std::string PhoneAutoplay::writableDirectory() { return inner_.writableDirectory(); }
double PhoneAutoplay::wallClockSeconds() { return inner_.wallClockSeconds(); }
int PhoneAutoplay::localSecondsOfDay() { return inner_.localSecondsOfDay(); }
bool PhoneAutoplay::fileExists(const std::string& path) { return inner_.fileExists(path); }
