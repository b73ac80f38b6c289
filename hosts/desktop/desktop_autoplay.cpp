/*
 * Connects the shared autoplay player to the running desktop host. Touches and taps become script
 * verbs, while dialogs, text entry and purchases are queried and answered directly on the host's
 * own objects. setUpAutoplay turns the command-line options into the player's settings and hands
 * it the adapter.
 */
#include "desktop_autoplay.h"

#include <memory>
#include <string>
#include <vector>

#include "autoplay_player.h"
#include "desktop_host.h"

namespace {

// Keeps only a reference, so the DesktopHost has to outlive the player that owns this adapter.
class DesktopAutoplayHost : public AutoplayHost {
 public:
  explicit DesktopAutoplayHost(DesktopHost& host) : host_(host) {}

  void touch(SdlEventRouter::TouchPhase phase, engine::Vec2 pixels) override {
    switch (phase) {
      case SdlEventRouter::TouchPhase::kDown:
        verb("down", pixels);
        break;
      case SdlEventRouter::TouchPhase::kMove:
        verb("move", pixels);
        break;
      case SdlEventRouter::TouchPhase::kUp:
        verb("up", pixels);
        break;
    }
  }
  void tap(engine::Vec2 pixels) override { verb("tap", pixels); }
  void screenshot(const std::string& name) override { host_.requestScreenshot(name); }
  void quit() override { host_.quit(); }

  bool appAnswers() const override { return false; }
  int dialogsShown() const override { return host_.dialogs().shownCount(); }
  int purchasesAsked() const override { return host_.store().purchaseCount(); }

  bool dialogOpen() const override { return host_.dialogs().isOpen(); }
  std::string dialogTitle() const override { return host_.dialogs().topTitle(); }
  bool answerDialog(int button) override { return host_.dialogs().answer(button); }
  bool textEntryOpen() const override { return host_.textEntry().isActive(); }
  bool submitText(const std::string& text) override { return host_.textEntry().submit(text); }
  bool purchaseOpen() const override { return host_.store().hasOpenPurchase(); }
  bool payPurchase() override { return host_.store().answer(DesktopStore::Outcome::kSucceed); }

 private:
  // The script's own verbs, so the player's input is exactly what a script's would be.
  void verb(const char* name, engine::Vec2 pixels) {
    // Verbs take their arguments as text, so the pixel position goes through to_string, which
    // writes six decimals: 320 becomes "320.000000".
    host_.scriptVerbs().run({0, name, {std::to_string(pixels.x), std::to_string(pixels.y)}, 0});
  }

  DesktopHost& host_;
};

}  // namespace

bool setUpAutoplay(const HostOptions& options) {
  if (!options.hasExtra("autoplay")) return false;
  // The desktop host must already be running; without one nothing is started and the result is
  // false, the same as when the option is absent.
  DesktopHost* host = DesktopHost::running();
  if (!host) return false;
  AutoplaySettings settings;
  if (options.hasExtra("nickname")) settings.nickname = options.extra.at("nickname");
  settings.frameWidth = options.width;
  settings.frameHeight = options.height;
  // Without a given seed every run uses 1, so repeated runs start from the same seed.
  settings.seed = options.seed.value_or(1);
  settings.photo = options.hasExtra("photo");
  // Ownership of the adapter passes to the player here.
  startAutoplay(std::make_unique<DesktopAutoplayHost>(*host), settings);
  return true;
}
