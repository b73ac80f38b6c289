// libFuzzer target: any bytes as a layout file. The reader must report and never crash, leak
// or read out of bounds; the tree it gives must be walkable.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ui/layout/layout_files.h"
#include "ui/layout/ui_file_data_root.h"

namespace {

int walk(const ZVUIFileDataLink* node) {
  int count = 1;
  for (int i = 0; i < node->GetChildrenCount(); ++i) {
    const ZVUIFileDataLink* child = node->GetChild(i);
    if (child->GetParent() != node) __builtin_trap();
    count += walk(child);
  }
  return count;
}

const std::string& inputPath() {
  static const std::string path =
      "/tmp/lumerath_layout_fuzz_" + std::to_string(::getpid()) + ".zvui";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ui::setLayoutDiagnosticSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  FILE* file = std::fopen(inputPath().c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  auto* root = new ZVUIFileDataRoot(inputPath().c_str());
  walk(root);
  for (int i = 0; i < root->GetImageCount(); ++i) (void)root->GetImage(i);
  root->GetLinkDataByTag(0);
  root->GetLinkDataByTag(-1);
  root->ResetAllDataShowNode();
  root->RetainOnce();
  root->ReleaseOnce();
  root->ReleaseOnce();
  return 0;
}
