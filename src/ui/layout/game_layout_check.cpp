/*
 * Reads a layout file into a tree and compares it with what the code expects, gathering one text
 * line per problem. While the tree is built the diagnostic sink points at the result vector, so
 * the reader's own problems come first, then missing tags and wrong kinds, then picture indexes
 * and picture files. GameLayoutFilesIn picks the files for the known layouts, and
 * CheckAllGameLayouts runs the single-file check over them and joins the lines.
 */
#include "ui/layout/game_layout_check.h"

#include <filesystem>

#include "ui/layout/layout_files.h"
#include "ui/layout/ui_file_data_root.h"

namespace {

const char* kindName(int kind) {
  switch (kind) {
    case kZVUIKindSprite:
      return "sprite";
    case kZVUIKindButton:
      return "button";
    case kZVUIKindLabel:
      return "label";
    case kZVUIKindLayer:
      return "layer";
    default:
      return "node";
  }
}

void checkPictures(const ZVUIFileDataLink* node, const ZVUIFileDataRoot& root,
                   const std::string& path, std::vector<std::string>& problems) {
  auto inList = [&](int index, int tag) {
    // With 3 images, indexes 0 to 2 pass while 3 and -1 are reported.
    if (index < 0 || index >= root.GetImageCount()) {
      problems.push_back(path + ": tag " + std::to_string(tag) + " uses image " +
                         std::to_string(index) + " of " + std::to_string(root.GetImageCount()));
    }
  };
  // The class is tested and not kind, because a root's kind is its Device type and may equal a
  // sprite's 1.
  if (const auto* sprite = dynamic_cast<const ZVUIFileDataSprite*>(node)) {
    if (!sprite->IsButtonType()) inList(sprite->imageIndex, sprite->tag);
  } else if (const auto* button = dynamic_cast<const ZVUIFileDataButton*>(node)) {
    inList(button->normal.imageIndex, button->tag);
    // An absent picture keeps index 0, which would be reported wrongly when the image list is
    // empty.
    if (button->hasSelected) inList(button->selected.imageIndex, button->tag);
    if (button->hasDisabled) inList(button->disabled.imageIndex, button->tag);
  }
  for (int i = 0; i < node->GetChildrenCount(); ++i) {
    checkPictures(node->GetChild(i), root, path, problems);
  }
}

}  // namespace

std::vector<std::string> CheckGameLayoutFile(const std::string& path, const GameLayout& expected,
                                             const std::string& assetsDir) {
  std::vector<std::string> problems;
  ui::setLayoutDiagnosticSink([&](const std::string& line) { problems.push_back(line); });
  auto* root = new ZVUIFileDataRoot(path.c_str());
  // The sink refers to the local vector, so it has to be taken out before this function returns.
  ui::setLayoutDiagnosticSink({});
  // A file that was not read has no nodes; going on would add a missing-tag line for each expected
  // node.
  if (root->IsLoaded()) {
    for (const GameLayoutNode& node : expected.nodes) {
      const ZVUIFileDataLink* data = root->GetLinkDataByTag(node.tag);
      if (!data) {
        problems.push_back(path + ": no tag " + std::to_string(node.tag) + " (" + node.role + ")");
      } else if (node.kind != 0 && data->kind != node.kind) {
        problems.push_back(path + ": tag " + std::to_string(node.tag) + " (" + node.role +
                           ") is a " + kindName(data->kind) + ", the code expects a " +
                           kindName(node.kind));
      }
    }
    checkPictures(root, *root, path, problems);
    if (!assetsDir.empty()) {
      for (int i = 0; i < root->GetImageCount(); ++i) {
        const std::string image = root->GetImage(i);
        if (!std::filesystem::is_regular_file(std::filesystem::path(assetsDir) / image)) {
          problems.push_back(path + ": picture \"" + image + "\" is not among the assets");
        }
      }
    }
  }
  root->ReleaseOnce();
  return problems;
}

std::vector<GameLayoutFile> GameLayoutFilesIn(const std::string& assetsDir) {
  std::vector<GameLayoutFile> files;
  for (const GameLayout& layout : GameLayouts()) {
    const std::string plain = layout.file;
    // Drops the five characters of ".zvui", so "TuiJian.zvui" gives "TuiJian" and a suffix can go
    // in between.
    const std::string base = plain.substr(0, plain.size() - 5);
    for (const char* suffix : {"", "-hd", "-5hd", "-ipad"}) {
      const std::string path = assetsDir + "/" + base + suffix + ".zvui";
      // Only variants are optional. The plain file is listed even when absent, so that reading it
      // later reports the problem.
      if (*suffix && !std::filesystem::is_regular_file(path)) continue;
      files.push_back({path, &layout});
    }
  }
  return files;
}

std::vector<std::string> CheckAllGameLayouts(const std::string& assetsDir) {
  std::vector<std::string> problems;
  for (const GameLayoutFile& file : GameLayoutFilesIn(assetsDir)) {
    for (std::string& line : CheckGameLayoutFile(file.path, *file.layout, assetsDir)) {
      problems.push_back(std::move(line));
    }
  }
  return problems;
}
