#pragma once
// The headless player (hosts/shared/autoplay_player.h) on a phone, for --autoplay: a developer
// build or a test plays the whole game through the library the app ships. The app answers
// dialogs, text entry and the store by itself (on a phone its own UI, in tests the Java test
// host), through the library's exported callbacks; the player only taps and waits.
//
// It sits between the game and the host services already installed (the Java bridge's) and
// passes every call on, noting those the app owes an answer to: each dialog and text entry one,
// each purchase two (how the player paid, then the outcome). A headless run waits after a
// frame until the app's answers to that frame's questions have arrived, so that the game hears
// them at its next tick however long the app's threads take: the run repeats exactly.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoplay_player.h"
#include "platform/host_services.h"
#include "queued_touches.h"
#include "sdl_event_router.h"

namespace engine::sdl {
class SdlRenderDevice;
}

class PhoneAutoplay : public platform::HostServices {
 public:
  // Installs itself over the services in place and starts the player. Screenshots go into
  // `screenshotFolder` as <name>.png. `device` and `events` must outlive this.
  PhoneAutoplay(engine::sdl::SdlRenderDevice& device, SdlEventRouter& events,
                std::string screenshotFolder, const AutoplaySettings& settings, bool headless);
  // Stops the player and puts the previous services back.
  ~PhoneAutoplay() override;
  PhoneAutoplay(const PhoneAutoplay&) = delete;
  PhoneAutoplay& operator=(const PhoneAutoplay&) = delete;

  // Hands the player's input due to the engine; before each frame.
  void beforeFrame();
  // Writes the screenshots asked for, then (headless) waits for the app's answers; after each
  // frame.
  void afterFrame();
  bool quitRequested() const { return quitRequested_; }

  // The services, passed on to the ones this replaced.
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
  engine::Size frameSize() override;
  std::string writableDirectory() override;
  double wallClockSeconds() override;
  int localSecondsOfDay() override;
  bool fileExists(const std::string& path) override;

 private:
  class Player;
  // The app owes `count` more answers.
  void expectAnswers(int count);

  platform::HostServices& inner_;
  engine::sdl::SdlRenderDevice& device_;
  SdlEventRouter& events_;
  std::string screenshotFolder_;
  bool headless_;
  QueuedTouches touches_;
  std::vector<std::string> screenshotsDue_;
  bool quitRequested_ = false;
  int dialogsShown_ = 0;
  int purchasesAsked_ = 0;
  // The host callback count the app's answers bring the run to; 0 when none is owed.
  uint64_t answersDue_ = 0;
};
