#include "host_options.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "command_line.h"
#include "screens/nickname_rule.h"

namespace {

// The frame sizes the game has layouts and resolution profiles for; the first is the default.
const std::vector<std::string> kFrameSizes = {"640x960", "720x1280", "768x1024"};

// An option of another layer, kept in `extra` under its name without the dashes.
CLI::Option* addExtra(CLI::App& app, HostOptions& o, const std::string& name,
                      const std::string& help) {
  return app.add_option_function<std::string>(
      "--" + name, [&o, name](const std::string& value) { o.extra[name] = value; }, help);
}

// A flag of another layer, kept in `extra` as "1".
void addExtraFlag(CLI::App& app, HostOptions& o, const std::string& name, const std::string& help) {
  app.add_flag_callback(
         "--" + name, [&o, name] { o.extra[name] = "1"; }, help)
      ->disable_flag_override();
}

const CLI::Validator kNickname(
    [](const std::string& name) -> std::string {
      switch (CheckNickname(name)) {
        case NicknameVerdict::kTooShort:
          return name +
                 " is too short: a nickname is 4 to 12 columns wide (two per Chinese character)";
        case NicknameVerdict::kTooLong:
          return name +
                 " is too long: a nickname is 4 to 12 columns wide (two per Chinese character)";
        case NicknameVerdict::kAccepted:
          break;
      }
      return {};
    },
    "NAME");

}  // namespace

bool parseHostAndPort(const std::string& text, std::string& host, unsigned short& port) {
  command_line::HostPort parsed;
  if (!command_line::parseHostPort(text, parsed)) return false;
  host = parsed.host;
  port = static_cast<unsigned short>(parsed.port);
  return true;
}

int parseHostOptions(int argc, const char* const* argv, HostOptions& o) {
  CLI::App app{"The game in a window, or headless with screenshots.", "lumerath"};
  app.add_option("--resources", o.resources, "folder of the app's files")->capture_default_str();
  app.add_option("--writable", o.writable,
                 "folder for the player's files (default: a per-user data folder)")
      ->check(command_line::kWritableFolder);
  std::string size = kFrameSizes[0];
  app.add_option("--size", size, "frame size in pixels")
      ->check(CLI::IsMember(kFrameSizes))
      ->capture_default_str();
  app.add_flag("--headless", o.headless, "no window and no sound; a fixed time step per frame")
      ->disable_flag_override();
  app.add_flag("--draw-only-screenshots", o.drawOnlyScreenshots,
               "headless: draw only the frames a screenshot is taken of (the game runs the same)")
      ->disable_flag_override();
  app.add_option("--speed", o.speed,
                 "headless: game time runs at most N times as fast as real time, so that a "
                 "server's replies keep up with it (default: as fast as the machine goes)")
      ->check(CLI::Range(1, 100'000));
  app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::Range(1, 100'000'000));
  app.add_option("--screenshots", o.screenshots,
                 "folder the screenshots are written to (default: screenshots)")
      ->check(command_line::kWritableFolder);
  app.add_option("--script", o.script,
                 "timed commands: taps, keys, text, dialog answers, screenshots")
      ->check(CLI::ExistingFile);
  app.add_option_function<uint32_t>(
         "--seed", [&o](uint32_t seed) { o.seed = seed; }, "seed of the random source")
      ->check(CLI::Range(0u, 2'147'483'647u));
  app.add_option("--lang", o.lang, "language of the texts")->check(CLI::IsMember({"ch", "en"}));
  app.add_flag("--demo", o.demo, "run the engine demo scene")->disable_flag_override();
  // Flags of the game layers, read through HostOptions::extra.
  addExtraFlag(app, o, "dev-round", "start straight in a round");
  addExtra(app, o, "record", "record the run's input to FILE")->check(command_line::kWritableFile);
  addExtra(app, o, "replay", "replay the input recorded in FILE")->check(CLI::ExistingFile);
  addExtra(app, o, "random-taps", "tap N random places over the run")
      ->check(CLI::Range(1, 1'000'000));
  addExtra(app, o, "store", "answer every test-store purchase this way, without its dialog")
      ->check(CLI::IsMember({"succeed", "fail", "cancel"}));
  addExtra(app, o, "store-key",
           "the test store's Ed25519 private key that signs receipts (default: the test key)")
      ->check(CLI::Validator(
          [](const std::string& key) {
            const bool hex = key.size() == 64 &&
                             key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            return hex ? std::string() : "the key is 64 hexadecimal digits";
          },
          "HEX"));
  addExtra(app, o, "server", "the game server (default: the built-in setting)")
      ->check(command_line::kHostPort);
  addExtra(app, o, "http", "the game server's photo upload (default: the built-in setting)")
      ->check(command_line::kHostPort);
  addExtraFlag(app, o, "autoplay", "play the whole game by itself: registration, menu, two rounds");
  addExtra(app, o, "nickname", "the nickname --autoplay registers a new player with")
      ->check(kNickname);
  addExtra(app, o, "photo", "the picture the photo picker hands the game (a JPEG or PNG)")
      ->check(CLI::ExistingFile);
  command_line::lastValueWins(app);

  const int status = command_line::parse(app, argc, argv);
  if (status != command_line::kGoOn) return status;
  const size_t x = size.find('x');
  o.width = std::stoi(size.substr(0, x));
  o.height = std::stoi(size.substr(x + 1));
  return kRunHost;
}

std::string defaultWritableDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/lumerath";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/lumerath";
  }
  return "writable";
}
