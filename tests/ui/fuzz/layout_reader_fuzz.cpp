// libFuzzer target: any bytes as a layout file. The reader must report and never crash, leak
// or read out of bounds; the tree it gives must be walkable.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ui::setLayoutDiagnosticSink([](const std::string&) {});
    fuzz::silenceDiagnostics();
    return true;
  }();
  (void)quiet;
  const std::string path = fuzz::writeScratchFile("layout.zvui", data, size);
  if (path.empty()) return 0;

  auto* root = new ZVUIFileDataRoot(path.c_str());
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
