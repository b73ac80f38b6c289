// The phone's side of the headless player: it sits between the game and the app's services,
// passes every call on, and a headless run waits after a frame until the app has answered what
// that frame asked, however long the app's threads take.

#include "phone_autoplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "logic/scratch_dir.h"
#include "platform/host_callback_queue.h"
#include "platform/host_services.h"

namespace {

// An app that records what it is asked and answers each question from a thread of its own,
// as a phone's UI and store do: once `gate` lets it, and after a pause, so that a host that
// does not wait for it would look before the answer is there.
class AnsweringApp : public platform::HostServices {
 public:
  ~AnsweringApp() override {
    for (std::thread& t : threads_) t.join();
  }

  void showDialog(const std::string& title, const std::string&, const std::string&,
                  const std::string&, int handle) override {
    note("showDialog " + title + " " + std::to_string(handle));
    answer({"dialog"});
  }
  void showTextEntry(const std::string&, const std::string& prompt, int, int, int, int) override {
    note("showTextEntry " + prompt);
    answer({"text"});
  }
  void buyDiamond(int payType, int offerIndex) override {
    note("buyDiamond " + std::to_string(payType) + " " + std::to_string(offerIndex));
    answer({"pay type", "pay result"});
  }
  std::string deviceUdid() override { return "the app's device"; }
  void confirmPurchase(const std::string& token) override { note("confirmPurchase " + token); }
  void addLocalNotification(const std::string& title, const std::string& message, int64_t delay,
                            int64_t repeat, bool repeating) override {
    note("addLocalNotification " + title + " " + message + " " + std::to_string(delay) + " " +
         std::to_string(repeat) + " " + (repeating ? "repeating" : "once"));
  }
  int phoneCarrier() override { return 3; }

  void open() { opened_.set_value(); }
  std::vector<std::string> asked;
  std::vector<std::string> ran;  // the answers as the game ran them

 private:
  void note(const std::string& line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    asked.push_back(line);
  }
  void answer(std::vector<std::string> answers) {
    threads_.emplace_back([this, answers, gate = gate] {
      gate.wait();
      for (const std::string& a : answers) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        platform::runOnGameThread([this, a] { ran.push_back(a); });
      }
    });
  }
  std::promise<void> opened_;
  std::shared_future<void> gate = opened_.get_future().share();
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

class PhoneAutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = engine::sdl::SdlBackend::createOffscreen(64, 96, false, error);
    ASSERT_TRUE(backend_) << error;
    events_.setFrame(64, 96, nullptr);
    platform::installHostServices(&app_);
    platform::setGameThread();
  }
  void TearDown() override {
    platform::clearGameThread();
    platform::installHostServices(nullptr);
  }
  std::unique_ptr<PhoneAutoplay> start(bool headless) {
    return std::make_unique<PhoneAutoplay>(backend_->renderDevice(), events_,
                                           scratch_.path() + "shots", AutoplaySettings{}, headless);
  }

  ScratchDir scratch_;
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  SdlEventRouter events_;
  AnsweringApp app_;
};

TEST_F(PhoneAutoplayTest, EveryCallReachesTheAppsServicesAndTheyComeBackAfterwards) {
  {
    const auto autoplay = start(true);
    platform::HostServices& services = platform::hostServices();
    ASSERT_NE(&services, &app_) << "the player's services stand in front of the app's";
    EXPECT_EQ(services.deviceUdid(), "the app's device");
    EXPECT_EQ(services.phoneCarrier(), 3);
    services.buyDiamond(1, 2);
    services.confirmPurchase("token");
    services.showDialog("Quit?", "message", "OK", "", 4);
    services.showTextEntry("", "Nickname", 1, 2, 3, 4);
    services.addLocalNotification("title", "hearts", 60, 0, false);
    app_.open();
    autoplay->afterFrame();
  }
  EXPECT_EQ(app_.asked, (std::vector<std::string>{"buyDiamond 1 2", "confirmPurchase token",
                                                  "showDialog Quit? 4", "showTextEntry Nickname",
                                                  "addLocalNotification title hearts 60 0 once"}));
  EXPECT_EQ(&platform::hostServices(), &app_);
}

TEST_F(PhoneAutoplayTest, AHeadlessRunWaitsAfterAFrameForEveryAnswerTheAppOwes) {
  const auto autoplay = start(true);
  app_.open();
  const uint64_t before = platform::hostCallbackCount();
  // A purchase is owed two answers, how the player paid and the outcome.
  platform::hostServices().buyDiamond(1, 1);
  autoplay->afterFrame();
  EXPECT_EQ(platform::hostCallbackCount(), before + 2);
  platform::runQueuedHostCallbacks();
  EXPECT_EQ(app_.ran, (std::vector<std::string>{"pay type", "pay result"}));

  // A dialog and a text entry in the same frame: one answer each.
  platform::hostServices().showDialog("Bought", "55 diamonds", "OK", "", 900);
  platform::hostServices().showTextEntry("", "Nickname", 0, 0, 0, 0);
  autoplay->afterFrame();
  EXPECT_EQ(platform::hostCallbackCount(), before + 4);
  platform::runQueuedHostCallbacks();
  EXPECT_EQ(app_.ran.size(), 4u);

  // Nothing asked, nothing owed: the frame goes on.
  autoplay->afterFrame();
  EXPECT_EQ(platform::hostCallbackCount(), before + 4);
}

TEST_F(PhoneAutoplayTest, AWindowedRunDoesNotWaitForTheApp) {
  const auto autoplay = start(false);
  std::vector<std::string> lines;
  const engine::DiagnosticSink previous =
      engine::setDiagnosticSink([&](const std::string& line) { lines.push_back(line); });
  const uint64_t before = platform::hostCallbackCount();
  platform::hostServices().buyDiamond(1, 1);
  // The app answers only once the frame is over: a run that waited would wait in vain and
  // say so.
  autoplay->afterFrame();
  engine::setDiagnosticSink(previous);
  EXPECT_EQ(platform::hostCallbackCount(), before);
  EXPECT_TRUE(lines.empty()) << lines.front();
  app_.open();
  EXPECT_TRUE(platform::waitForHostCallbacks(before + 2, std::chrono::seconds(60)));
}

}  // namespace
