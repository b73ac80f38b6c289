// lumerath_layout: checks and renders the game's .zvui layouts.
//
//   lumerath_layout check [ASSETS_DIR | FILE.zvui]...  every game layout and variant in each folder
//                                                      (default assets), each file held to the
//                                                      layout of its name
//   lumerath_layout render FILE.zvui [--size WxH] [--tags] [--background PNG]
//                   [--with OTHER.zvui]... [--frame|--plain] --out OUT.png
//
// check prints one line per problem (a missing path and a file that is none of the ten layouts
// are problems too), then what it checked; it exits 1 when there is any problem.
// render prints every problem met while drawing (a skipped element, a missing picture or
// overlay), writes the picture anyway and exits 1 when there was any.

#include <algorithm>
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
      "usage: lumerath_layout check [ASSETS_DIR | FILE.zvui]...\n"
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

// "1 problem", "3 problems".
std::string counted(size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "XuanZheDaoJu, XiTongSheZhi, ..." for the message about a file that is none of them.
std::string layoutNames() {
  std::string names;
  for (const GameLayout& layout : GameLayouts()) {
    const std::string file = layout.file;
    names += (names.empty() ? "" : ", ") + file.substr(0, file.size() - 5);
  }
  return names;
}

// Checks one argument (a folder of layouts or one layout file) and counts the files read.
void checkPath(const std::string& path, std::vector<std::string>& problems, size_t& files) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    const std::vector<GameLayoutFile> found = GameLayoutFilesIn(path);
    const auto present = std::count_if(found.begin(), found.end(), [](const GameLayoutFile& f) {
      return std::filesystem::is_regular_file(f.path);
    });
    if (present == 0) {
      problems.push_back(path + ": none of the game's ten layouts is in this folder");
      return;
    }
    files += static_cast<size_t>(present);
    for (std::string& line : CheckAllGameLayouts(path)) problems.push_back(std::move(line));
    return;
  }
  if (!std::filesystem::exists(path, ec)) {
    problems.push_back(path + ": no such file or folder");
    return;
  }
  const GameLayout* layout = FindGameLayout(plainName(path));
  if (!layout) {
    problems.push_back(path + ": not one of the game's ten layouts (" + layoutNames() +
                       ", each as Name.zvui, Name-hd.zvui, Name-5hd.zvui or Name-ipad.zvui)");
    return;
  }
  ++files;
  const std::string assets = std::filesystem::path(path).parent_path().string();
  for (std::string& line : CheckGameLayoutFile(path, *layout, assets)) {
    problems.push_back(std::move(line));
  }
}

int check(const std::vector<std::string>& args) {
  std::vector<std::string> problems;
  size_t files = 0;
  for (const std::string& path : args.empty() ? std::vector<std::string>{"assets"} : args) {
    checkPath(path, problems, files);
  }
  for (const std::string& line : problems) std::printf("%s\n", line.c_str());
  std::printf("%s checked, %s\n", counted(files, "layout file").c_str(),
              problems.empty() ? "all fine" : counted(problems.size(), "problem").c_str());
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
  std::vector<std::string> problems;
  const bool drawn = renderLayout(options, error, problems);
  for (const std::string& line : problems) std::printf("%s\n", line.c_str());
  if (!drawn) {
    std::printf("%s: %s\n", options.layout.c_str(), error.c_str());
    return 1;
  }
  if (problems.empty()) {
    std::printf("%s written\n", options.out.c_str());
    return 0;
  }
  std::printf("%s written with %s\n", options.out.c_str(), counted(problems.size(), "problem").c_str());
  return 1;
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
