#pragma once
// A host for tests: records every call the game makes into the host, answers queries with
// values the test sets, and answers dialogs and text entry the way a phone host would.
// Constructing one installs it; destroying it restores the default services.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_services.h"

namespace platform {

class TestHostServices : public HostServices {
 public:
  // One recorded call: the HostServices operation's name and its arguments as text, in order.
  struct Call {
    std::string method;
    std::vector<std::string> args;
  };

  TestHostServices();
  ~TestHostServices() override;
  TestHostServices(const TestHostServices&) = delete;
  TestHostServices& operator=(const TestHostServices&) = delete;

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one operation, oldest first.
  std::vector<Call> callsTo(std::string_view method) const;
  void clearCalls() { calls_.clear(); }

  // What the host reports.
  // Until set, the frame is the engine's.
  void setFrameSize(float width, float height) { frame_ = {width, height}; }
  void setWallClock(double seconds) { wallClock_ = seconds; }
  void setLocalTimeOfDay(int hour, int minute, int second);
  void setWritableDirectory(std::string directory) { directory_ = std::move(directory); }
  void setSystemLanguage(int language) { language_ = language; }
  void setPhoneCarrier(int carrier) { carrier_ = carrier; }
  void setDeviceUdid(std::string udid) { udid_ = std::move(udid); }
  void addExistingFile(std::string path) { files_.push_back(std::move(path)); }

  // The handle of the last dialog shown, 0 before any.
  int lastDialogHandle() const { return lastDialogHandle_; }
  // The player picks a button of the dialog with this handle (nativeClickDialogBtn).
  void answerDialog(int dialogHandle, int button);
  // The player confirms text entry with this text (nativeSetEditTextFieldResult).
  void answerTextEntry(const std::string& text);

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
  void setPushAlias(const std::string& alias) override;
  std::string localIpAddress() override;
  bool startBluetooth(const std::string& device) override;
  void sendBluetoothData(const std::string& bytes) override;
  void addLocalNotification(const std::string& title, const std::string& message,
                            int64_t delaySeconds, int64_t repeatSeconds, bool repeating) override;
  void stopAllLocalNotifications() override;
  engine::Size frameSize() override;
  std::string writableDirectory() override { return directory_; }
  double wallClockSeconds() override { return wallClock_; }
  int localSecondsOfDay() override { return secondsOfDay_; }
  bool fileExists(const std::string& path) override;

 private:
  void record(std::string method, std::vector<std::string> args = {});

  std::vector<Call> calls_;
  std::optional<engine::Size> frame_;
  double wallClock_ = 1700000000.0;
  int secondsOfDay_ = 12 * 3600;
  std::string directory_ = "./";
  int language_ = 1;
  int carrier_ = 0;
  std::string udid_ = "test-device";
  std::vector<std::string> files_;
  int lastDialogHandle_ = 0;
};

}  // namespace platform
