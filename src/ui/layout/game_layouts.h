#pragma once
// The game's ten layouts and the nodes the code relies on in each: tag, kind and role. Screens
// find their nodes by these tags; the layout check (game_layout_check.h) and its test hold the
// files to this list, so a tag or kind changed on one side only is caught.

#include <string>
#include <vector>

// kind: 1 sprite, 2 button, 3 label, 8 layer; 0 when any kind of node will do.
struct GameLayoutNode {
  int tag;
  int kind;
  const char* role;
};

struct GameLayout {
  const char* file;
  const char* screen;
  std::vector<GameLayoutNode> nodes;
};

const std::vector<GameLayout>& GameLayouts();
// The layout of this file name, or null.
const GameLayout* FindGameLayout(const std::string& file);
