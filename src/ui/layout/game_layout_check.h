#pragma once
// Holds layout files to what the code expects of them (game_layouts.h): the file reads without
// a problem, every expected tag is there with its kind, every picture index is in the image
// list and every picture is among the assets. One line per problem; none means the file is
// fine. Replaces the layout diagnostic sink while it reads (and restores the default after).

#include <string>
#include <vector>

#include "ui/layout/game_layouts.h"

// One file against one layout's list; assetsDir holds the pictures ("" skips that check).
std::vector<std::string> CheckGameLayoutFile(const std::string& path, const GameLayout& expected,
                                             const std::string& assetsDir);
// A file CheckAllGameLayouts holds to its layout.
struct GameLayoutFile {
  std::string path;
  const GameLayout* layout;
};
// The files of every game layout in assetsDir: each plain file, there or not, and the device
// variants ("-hd", "-5hd", "-ipad") found beside it.
std::vector<GameLayoutFile> GameLayoutFilesIn(const std::string& assetsDir);
// Every file GameLayoutFilesIn lists, checked against its layout; a missing plain file is a
// problem.
std::vector<std::string> CheckAllGameLayouts(const std::string& assetsDir);
