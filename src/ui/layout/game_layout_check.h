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
// Every game layout in assetsDir: the plain file must exist; each device variant found
// ("-hd", "-5hd", "-ipad") is checked too.
std::vector<std::string> CheckAllGameLayouts(const std::string& assetsDir);
