#pragma once
// What SDL's activity may hand SDL_main (its getArguments()): nothing on a player's phone. Tests
// and developers pass a headless run against a given server. Every argument is optional.
//
//   --resources DIR      the app's files (default: the APK's assets, i.e. relative paths)
//   --writable DIR       the player's files (default: the app's internal storage)
//   --size WxH           the frame of a headless run (default 640x960)
//   --headless           no window and no sound; every frame steps by the animation interval
//   --frames N           stop after N frames
//   --seed N             the game's random seed (default: from the clock; headless: 1)
//   --server HOST:PORT   the game server, --http HOST:PORT its photo upload
//   --screenshot FILE    writes the last frame to FILE (PNG) when the run ends
//   --autoplay           plays the whole game by itself (registration, menu, shop, two rounds,
//                        results) while the app answers its dialogs, text entry and store;
//                        ends the run when done, with code 1 when it stopped short
//   --screenshots DIR    the autoplay's screenshots, one per screen (default: the writable
//                        folder's "screenshots")

#include <cstdint>
#include <optional>
#include <string>

struct PhoneArguments {
  std::string resources;
  std::string writable;
  int width = 640;
  int height = 960;
  bool headless = false;
  int frames = 0;
  std::optional<uint32_t> seed;
  std::string serverHost;
  unsigned short serverPort = 0;
  std::string httpHost;
  unsigned short httpPort = 0;
  std::string screenshot;
  bool autoplay = false;
  std::string screenshots;
};

// False with one line in `error` for an unknown argument or a bad value.
bool readPhoneArguments(int argc, const char* const* argv, PhoneArguments& out, std::string& error);
