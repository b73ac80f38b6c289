// lumerath_layout: checks and renders the game's .zvui layouts.
//
//   lumerath_layout check [ASSETS_DIR]              every game layout and variant (default assets)
//   lumerath_layout check FILE.zvui...              files, held to the layout of their name
//   lumerath_layout render FILE.zvui [--size WxH] [--tags] [--background PNG]
//                   [--with OTHER.zvui]... [--frame|--plain] --out OUT.png
//
// check prints one line per problem and exits 1 when there is any.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "layout_render.h"
#include "ui/layout/game_layout_check.h"

namespace {

int usage() {
  std::printf(
      "usage: lumerath_layout check [ASSETS_DIR | FILE.zvui...]\n"
      "       lumerath_layout render FILE.zvui [--size WxH] [--tags] [--background PNG]\n"
      "                       [--with OTHER.zvui]... [--frame|--plain] --out OUT.png\n");
  return 2;
}

// "XuanZheDaoJu-5hd.zvui" -> "XuanZheDaoJu.zvui".
std::string plainName(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  for (const char* suffix : {"-hd.zvui", "-5hd.zvui", "-ipad.zvui"}) {
    const std::string s = suffix;
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
      return name.substr(0, name.size() - s.size()) + ".zvui";
    }
  }
  return name;
}

int check(const std::vector<std::string>& args) {
  std::vector<std::string> problems;
  if (args.empty() || std::filesystem::is_directory(args[0])) {
    problems = CheckAllGameLayouts(args.empty() ? "assets" : args[0]);
  } else {
    for (const std::string& file : args) {
      const GameLayout* layout = FindGameLayout(plainName(file));
      if (!layout) {
        problems.push_back(file + ": not one of the game's layouts");
        continue;
      }
      const std::string assets = std::filesystem::path(file).parent_path().string();
      for (std::string& line : CheckGameLayoutFile(file, *layout, assets)) {
        problems.push_back(std::move(line));
      }
    }
  }
  for (const std::string& line : problems) std::printf("%s\n", line.c_str());
  if (problems.empty()) std::printf("layouts fine\n");
  return problems.empty() ? 0 : 1;
}

int render(const std::vector<std::string>& args) {
  LayoutRenderOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : ""; };
    if (a == "--size") {
      if (std::sscanf(value().c_str(), "%dx%d", &options.width, &options.height) != 2) {
        return usage();
      }
    } else if (a == "--tags") {
      options.drawTags = true;
    } else if (a == "--background") {
      options.background = value();
    } else if (a == "--with") {
      options.overlays.push_back(value());
    } else if (a == "--frame") {
      options.frameMode = 1;
    } else if (a == "--plain") {
      options.frameMode = 0;
    } else if (a == "--out") {
      options.out = value();
    } else if (options.layout.empty() && a[0] != '-') {
      options.layout = a;
    } else {
      return usage();
    }
  }
  if (options.layout.empty() || options.out.empty() || options.width <= 0 ||
      options.height <= 0) {
    return usage();
  }
  std::string error;
  if (!renderLayout(options, error)) {
    std::printf("%s: %s\n", options.layout.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "check") return check(args);
  if (command == "render") return render(args);
  return usage();
}
