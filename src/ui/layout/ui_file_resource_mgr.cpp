/*
 * Holds the name lists behind a layout file's resources: names are appended in order and later
 * read back by index. The three getters share one bounds check, which reports a bad index and
 * answers with an empty string instead of failing.
 */
#include "ui/layout/ui_file_resource_mgr.h"

#include "ui/layout/layout_files.h"

namespace {

// The result points into the stored string, so it must not be kept across a later add to the same
// list or a change of that entry.
const char* nameAt(const std::vector<std::string>& list, int index, const char* listName) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    ui::reportLayoutProblem(std::string("layout resources: no ") + listName + " at index " +
                            std::to_string(index) + " (the list has " +
                            std::to_string(list.size()) + ")");
    return "";
  }
  return list[static_cast<size_t>(index)].c_str();
}

}  // namespace

void ZVUIFileResourceMgr::AddImage(const char* name) { images_.emplace_back(name ? name : ""); }
void ZVUIFileResourceMgr::AddFrame(const char* name) { frames_.emplace_back(name ? name : ""); }
void ZVUIFileResourceMgr::AddFont(const char* name) { fonts_.emplace_back(name ? name : ""); }

const char* ZVUIFileResourceMgr::GetImage(int index) const {
  return nameAt(images_, index, "image");
}
const char* ZVUIFileResourceMgr::GetFrame(int index) const {
  return nameAt(frames_, index, "frame");
}
const char* ZVUIFileResourceMgr::GetFont(int index) const { return nameAt(fonts_, index, "font"); }

int ZVUIFileResourceMgr::ChangeImage(int index, const char* name) {
  // A refusal is told only by the 0 returned; unlike the getters, nothing is reported.
  if (!name || index < 0 || index >= GetImageCount()) return 0;
  images_[static_cast<size_t>(index)] = name;
  return 1;
}
