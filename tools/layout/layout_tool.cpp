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
// overlay), writes the picture anyway and exits 1 when there was any. A bad command line is
// one line on stderr and exit code 2; --help prints the usage.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line.h"
#include "layout_render.h"
#include "ui/layout/game_layout_check.h"

namespace {

constexpr int kMaxSide = 8192;

// "640x960": two numbers of 1 to kMaxSide pixels, nothing before, between or after them.
bool parseSize(const std::string& text, int& width, int& height) {
  const char* end = text.data() + text.size();
  const auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
  if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
  const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
  return heightError == std::errc() && afterHeight == end && width >= 1 && width <= kMaxSide &&
         height >= 1 && height <= kMaxSide;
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

int render(const LayoutRenderOptions& options) {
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
  std::printf("%s written with %s\n", options.out.c_str(),
              counted(problems.size(), "problem").c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Checks the game's .zvui layouts against what the code expects of them, and draws "
      "them offscreen as the game shows them.",
      "lumerath_layout"};
  app.require_subcommand(1);

  std::vector<std::string> paths;
  CLI::App* checkCommand =
      app.add_subcommand("check", "check every layout and variant in each folder or file");
  checkCommand->add_option("paths", paths, "folders of layouts and layout files (default: assets)");

  LayoutRenderOptions options;
  std::string size = "640x960";
  CLI::App* renderCommand = app.add_subcommand("render", "draw one layout into a PNG");
  renderCommand
      ->add_option("layout", options.layout, "the plain .zvui; its folder holds the pictures")
      ->required();
  renderCommand
      ->add_option("--size", size,
                   "window size WxH in pixels, each 1 to " + std::to_string(kMaxSide))
      ->check(CLI::Validator(
          [](const std::string& text) {
            int width = 0, height = 0;
            return parseSize(text, width, height)
                       ? std::string()
                       : text + " is not WxH (two whole numbers of 1 to " +
                             std::to_string(kMaxSide) + ")";
          },
          "WxH"))
      ->capture_default_str();
  renderCommand->add_flag("--tags", options.drawTags, "the tag of every node over it, in red");
  renderCommand->add_option("--background", options.background,
                            "a picture stretched over the window, drawn first");
  renderCommand->add_option("--with", options.overlays,
                            "another layout drawn over it as it is (a top bar)");
  const std::string frameHelp = "centred and fitted like a pop-up";
  const std::string plainHelp = "as it is (default: by the layout's name)";
  CLI::Option* frame = renderCommand->add_flag("--frame", frameHelp);
  CLI::Option* plain = renderCommand->add_flag("--plain", plainHelp);
  frame->excludes(plain);
  renderCommand->add_option("--out", options.out, "the PNG to write")
      ->required()
      ->check(command_line::kWritableFile);
  command_line::lastValueWins(*renderCommand);

  if (const int status = command_line::parse(app, argc, argv); status != command_line::kGoOn)
    return status;
  if (*checkCommand) return check(paths);
  parseSize(size, options.width, options.height);
  if (*frame) options.frameMode = 1;
  if (*plain) options.frameMode = 0;
  return render(options);
}
