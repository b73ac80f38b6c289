/*
 * Implements child ownership and the clearing of run-time links in the layout tree.
 */
#include "ui/layout/ui_file_data.h"

#include <cassert>

ZVUIFileDataLink::~ZVUIFileDataLink() = default;

ZVUIFileDataLink* ZVUIFileDataLink::GetChild(int index) const {
  assert(index >= 0 && index < GetChildrenCount() && "GetChild: index outside the children");
  if (index < 0 || index >= GetChildrenCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

void ZVUIFileDataLink::AddChildData(ZVUIFileDataLink* child) {
  if (!child) return;
  // The parent link is set before ownership passes to the list, which later deletes the child.
  child->parent_ = this;
  children_.emplace_back(child);
}

void ZVUIFileDataLink::ResetOneDataNode() {
  menuManager = nullptr;
  showNode = nullptr;
  for (auto& child : children_) child->ResetOneDataNode();
}
