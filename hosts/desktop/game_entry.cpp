#include "game_entry.h"

#include <filesystem>

#include "app/app_delegate.h"
#include "demo_scene.h"
#include "desktop_autoplay.h"
#include "desktop_host.h"
#include "desktop_host_services.h"
#include "net/net_settings.h"
#include "round_dev_player.h"
#include "ui/layout/game_layouts.h"

namespace {

// The game with the desktop's platform services installed before it starts.
class DesktopGameApplication : public AppDelegate {
 public:
  DesktopGameApplication(DesktopHost& host, Options options)
      : AppDelegate(options), services_(host) {}

 private:
  DesktopHostServices services_;
};

bool startsInRound(const HostOptions& options) { return options.hasExtra("dev-round"); }

// --server and --http replace the built-in addresses of the game server.
void useServerAddresses(const HostOptions& options) {
  NetServerSettings& settings = sharedNetServerSettings();
  std::string host;
  unsigned short port = 0;
  if (options.hasExtra("server") && parseHostAndPort(options.extra.at("server"), host, port)) {
    settings.host = host;
    settings.port = port;
  }
  if (options.hasExtra("http") && parseHostAndPort(options.extra.at("http"), host, port)) {
    settings.httpHost = host;
    settings.httpPort = port;
  }
}

}  // namespace

std::unique_ptr<engine::Application> createApplication(const HostOptions& options) {
  if (options.demo) return std::make_unique<DemoApplication>();
  DesktopHost* host = DesktopHost::running();
  if (!host) return nullptr;
  useServerAddresses(options);
  if (!setUpAutoplay(options) && !setUpDevRounds(options)) return nullptr;
  AppDelegate::Options game;
  game.startInRound = startsInRound(options);
  return std::make_unique<DesktopGameApplication>(*host, game);
}

std::string defaultHeadlessScript(const HostOptions& options) {
  if (options.demo) {
    return "at 0.5 screenshot demo-1\n"
           "at 1.5 screenshot demo-2\n"
           "at 3 screenshot demo-3\n"
           "at 3 quit\n";
  }
  if (options.hasExtra("autoplay")) {
    // The player ends the run itself; this is only a safety net far beyond its two rounds.
    return "at 7200 quit\n";
  }
  if (startsInRound(options) && wantsDevRounds(options)) {
    // The developer round quits by itself when the round has ended.
    return "at 300 quit\n";
  }
  if (startsInRound(options)) {
    return "at 1 screenshot round\n"
           "at 1 quit\n";
  }
  return "at 1 screenshot menu\n"
         "at 1 quit\n";
}

std::string resourceFolderProblem(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return folder + ": no such folder";
  std::vector<std::string> files = {"DiTu.png", "LanguageInfoCH", "LanguageInfoEN"};
  for (const GameLayout& layout : GameLayouts()) files.push_back(layout.file);
  for (const std::string& file : files) {
    if (std::filesystem::exists(std::filesystem::path(folder) / file, ec)) return "";
  }
  return folder + ": none of the game's files is here (looked for " + files.front() + ", " +
         files[2] + " and the layouts such as " + files[3] + ")";
}
