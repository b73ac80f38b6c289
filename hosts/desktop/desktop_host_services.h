#pragma once
// The platform services of the desktop program: system dialogs, the engine's message box and
// text entry drawn by the desktop host over the scene (answered with the mouse or, headless,
// by the run's script) and reported back as a phone host would; notifications and the
// phone-only services are logged as one line each. The device class follows the window's size.

#include <map>
#include <optional>
#include <string>

#include "device_id.h"
#include "engine/message_box.h"
#include "platform/host_services.h"

class DesktopHost;

class DesktopHostServices : public platform::HostServices {
 public:
  // Installs itself as the game's host services and message box; `host` must outlive this.
  explicit DesktopHostServices(DesktopHost& host);
  ~DesktopHostServices() override;
  DesktopHostServices(const DesktopHostServices&) = delete;
  DesktopHostServices& operator=(const DesktopHostServices&) = delete;

  void showDialog(const std::string& title, const std::string& message,
                  const std::string& firstButton, const std::string& secondButton,
                  int dialogHandle) override;
  void dismissDialog(int dialogHandle) override;
  void confirmPurchase(const std::string& receiptToken) override;
  void showTextEntry(const std::string& firstText, const std::string& secondText, int n1, int n2,
                     int n3, int n4) override;
  int systemLanguage() override;
  void exitGame() override;
  std::string deviceUdid() override;
  // Opens the desktop's test store (DesktopStore).
  void buyDiamond(int payType, int offerIndex) override;
  void addLocalNotification(const std::string& title, const std::string& message,
                            int64_t delaySeconds, int64_t repeatSeconds, bool repeating) override;
  void stopAllLocalNotifications() override;
  void startShare() override;
  void sendMail(const std::string& mailto) override;
  void openUrl(const std::string& url) override;
  void showAd() override;
  void startPhotoPicker() override;
  void setPushAlias(const std::string& alias) override;

 private:
  DesktopHost& host_;
  std::map<int, int> desktopDialogs_;  // game's dialog handle -> desktop dialog handle
  std::optional<DeviceId> deviceId_;   // made on first use, once the writable folder is known
  engine::MessageBoxHandler previousMessageBox_;
};
