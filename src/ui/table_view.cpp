/*
 * Shows a vertical list while keeping visible cells just for the rows near the view. Row geometry
 * comes from normalSize_ and the exceptions in special_, measured down from the content's top,
 * while cells are positioned up from its bottom. reloadTableData fills shown_ from the scroll
 * offset; later contentMoved hides a row leaving at one edge into pool_ and has
 * ShowTabelViewCellByIdex bring in the next at the other, reusing a pooled cell with the same key
 * or asking the delegate for a new one. A touch is offered to the cells before it becomes
 * scrolling or a row click.
 */
#include "ui/table_view.h"

#include <algorithm>

namespace {
constexpr float kEdgeSlack = 5.0f;
constexpr float kTouchMargin = 10.0f;
}  // namespace

engine::RefPtr<ZVTableView> ZVTableView::create(const engine::Rect& viewRect,
                                                ZVTableViewDelegate* delegate, int listType) {
  auto table = engine::makeRef<ZVTableView>();
  return table->initWithFrame(viewRect, delegate, listType) ? table : nullptr;
}

bool ZVTableView::initWithFrame(const engine::Rect& viewRect, ZVTableViewDelegate* delegate,
                                int listType) {
  // Alignment 0, 0 starts the content at the top of the view, so the total offset equals how far
  // the list has been scrolled, which rowsToShow depends on.
  if (!initView(0, 0, kZVScrollVertical, viewRect)) return false;
  listType_ = listType;
  delegate_ = delegate;
  return true;
}

int ZVTableView::rowCount() {
  // No delegate, or a negative answer from it, counts as zero rows.
  return delegate_ ? std::max(0, delegate_->ZVTableViewShowCellCount(this)) : 0;
}

float ZVTableView::rowHeight(int index) const { return rowSize(index).height; }

engine::Size ZVTableView::rowSize(int index) const {
  auto it = special_.find(index);
  return it != special_.end() ? it->second : normalSize_;
}

float ZVTableView::rowTop(int index) const {
  // With rows 50 high and row 1 at 80, row 3 starts at 150 + 30 = 180. The early break needs
  // special_ to be ordered by row.
  float top = static_cast<float>(index) * normalSize_.height;
  for (const auto& [row, size] : special_) {
    if (row >= index) break;
    top += size.height - normalSize_.height;
  }
  return top;
}

int ZVTableView::rowAtDistance(float distance, int count) const {
  // The result is -1 above the first row and count past the last. A distance exactly on a boundary
  // belongs to the lower row.
  if (distance < 0) return -1;
  for (int i = 0; i < count; ++i) {
    if (distance < rowTop(i) + rowHeight(i)) return i;
  }
  return count;
}

std::vector<int> ZVTableView::rowsToShow(int count) const {
  std::vector<int> rows;
  if (count <= 0) return rows;
  const float offset = getTotalOffset().y;
  // Clamped so that an overscrolled list still yields a row. With rows 50 high, an offset of 120
  // and a view 200 high, the first row is 2 and the limit below is 370, which gives rows 2 to 7.
  int i = std::clamp(rowAtDistance(offset, count), 0, count - 1);
  rows.push_back(i);
  const float limit = offset + getViewRect().size.height + normalSize_.height;
  while (i + 1 < count && rowTop(i + 1) < limit) rows.push_back(++i);
  return rows;
}

void ZVTableView::updateContentSize(int count) {
  float height = static_cast<float>(count) * normalSize_.height;
  for (const auto& [row, size] : special_) {
    // Sizes kept for rows past the current count add no height.
    if (row < count) height += size.height - normalSize_.height;
  }
  setContentSize({std::max(normalSize_.width, getViewRect().size.width), height});
}

void ZVTableView::setContentSize(engine::Size size) {
  // Must be read before the base call replaces the size. When the height grows from 500 to 550, a
  // cell at y 450 moves to 500 and so stays 50 below the top.
  const float change = size.height - getContentSize().height;
  for (const auto& cell : shown_) {
    cell->setPositionY(cell->getPositionY() + change);
  }
  ZVScrollView::setContentSize(size);
}

ZVTableViewCell* ZVTableView::GetShowCellByIndex(int index) const {
  for (const auto& cell : shown_) {
    if (cell->getIndex() == index) return cell.get();
  }
  return nullptr;
}

void ZVTableView::insertShown(engine::RefPtr<ZVTableViewCell> cell) {
  // Keeps shown_ in row order, since contentMoved takes its front and back as the top and bottom
  // rows.
  auto at = std::find_if(shown_.begin(), shown_.end(),
                         [&](const auto& c) { return c->getIndex() > cell->getIndex(); });
  shown_.insert(at, std::move(cell));
}

void ZVTableView::ShowTabelViewCellByIdex(int index, bool searchFromFront) {
  if (!delegate_) return;
  std::string key;
  delegate_->ZVTableViewCellByIdx(this, index, key);
  // The y axis points up: in content 500 high, a row starting 100 down gets y 400, and the cell's
  // (0, 1) anchor lets it hang below that.
  const float startY = getContentSize().height - rowTop(index);
  engine::RefPtr<ZVTableViewCell> cell;
  auto matches = [&](const engine::RefPtr<ZVTableViewCell>& c) { return c->getKey() == key; };
  // contentMoved searches from the end opposite to where it has just put a hidden cell, so that
  // cell is the last candidate.
  if (searchFromFront) {
    auto it = std::find_if(pool_.begin(), pool_.end(), matches);
    if (it != pool_.end()) {
      cell = *it;
      pool_.erase(it);
    }
  } else {
    auto it = std::find_if(pool_.rbegin(), pool_.rend(), matches);
    if (it != pool_.rend()) {
      cell = *it;
      // A reverse iterator's base() lies one element further on, so it is advanced first to make
      // erase hit the cell that was found.
      pool_.erase(std::next(it).base());
    }
  }
  if (cell) {
    // A pooled cell is still a child of the content layer and isn't added again. Index, place and
    // size are set before the delegate fills it.
    cell->setIndex(index);
    cell->setVisible(true);
    cell->setPosition(0, startY);
    cell->setRowSize(rowSize(index));
    delegate_->ZVTableViewShowToExistCellByIdx(this, cell.get());
  } else {
    cell = delegate_->ZVTableViewCreateNewCellByIdx(this, index);
    // The row stays without a cell when the delegate supplies none.
    if (!cell) return;
    cell->setIndex(index);
    cell->setPosition(0, startY);
    cell->setAnchorPoint({0, 1});
    cell->setKey(key);
    cell->setContentSize(normalSize_);
    cell->setRowSize(rowSize(index));
    cell->setOwner(this);
    addChild(cell.get());
  }
  // Read back from the cell because the delegate may have resized it; a size other than the normal
  // one is recorded so that rowTop counts it.
  const engine::Size size = cell->getRowSize();
  insertShown(cell);
  if (size.width != normalSize_.width || size.height != normalSize_.height) {
    special_[index] = size;
  }
}

void ZVTableView::reloadTableData(bool dropSizes) {
  for (const auto& cell : shown_) cell->removeFromParent(true);
  for (const auto& cell : pool_) cell->removeFromParent(true);
  shown_.clear();
  pool_.clear();
  touchedCell_ = nullptr;
  if (dropSizes) special_.clear();
  if (listType_ != kVerticalList) return;
  const int count = rowCount();
  const std::vector<int> rows = rowsToShow(count);
  // Has to come before the cells are shown, as their positions are worked out from the content
  // height.
  updateContentSize(count);
  for (int row : rows) ShowTabelViewCellByIdex(row, true);
  // The new list may be shorter than the old offset, and setContentSize checks the borders only
  // when the view was at rest.
  MoveBackToBorderLine();
}

void ZVTableView::AddSpecialSizeCell(engine::Size size, int index) {
  special_[index] = size;
  updateContentSize(rowCount());
}

void ZVTableView::RemoveSpecialSizeCell(int index) {
  special_.erase(index);
  if (ZVTableViewCell* cell = GetShowCellByIndex(index)) {
    if (delegate_) delegate_->ZVTableViewChangeSize(this, cell, normalSize_);
  }
  updateContentSize(rowCount());
}

float ZVTableView::cellTopInView(const ZVTableViewCell& cell) const {
  // Content with its top at 400 and a height of 1000 has its bottom at -600, so a cell at y 950
  // has its top at 350.
  return contentTopLeft().y - getContentSize().height + cell.getPositionY();
}

float ZVTableView::cellBottomInView(const ZVTableViewCell& cell) const {
  return cellTopInView(cell) - cell.getRowSize().height;
}

void ZVTableView::contentMoved(engine::Vec2 delta) {
  if (listType_ != kVerticalList || shown_.empty() || delta.y == 0) return;
  const engine::Rect& view = getViewRect();
  const int count = rowCount();
  if (delta.y > 0) {
    engine::RefPtr<ZVTableViewCell> first = shown_.front();
    // With the view's top at 400, the row is hidden once its bottom passes 405. One cell must
    // remain, because the code below and the next call read the ends of shown_.
    if (cellBottomInView(*first) > view.maxY() + kEdgeSlack && shown_.size() > 1) {
      first->setVisible(false);
      shown_.erase(shown_.begin());
      pool_.insert(pool_.begin(), first);
    }
    const ZVTableViewCell& last = *shown_.back();
    // The next row is fetched when the last one's top comes within 5 points of the bottom edge,
    // before the new row itself is in view.
    if (cellTopInView(last) > view.minY() - kEdgeSlack && last.getIndex() + 1 < count) {
      ShowTabelViewCellByIdex(last.getIndex() + 1, false);
    }
  } else {
    engine::RefPtr<ZVTableViewCell> last = shown_.back();
    if (cellTopInView(*last) < view.minY() - kEdgeSlack && shown_.size() > 1) {
      last->setVisible(false);
      shown_.pop_back();
      pool_.push_back(last);
    }
    const ZVTableViewCell& first = *shown_.front();
    if (cellBottomInView(first) < view.maxY() + kEdgeSlack && first.getIndex() > 0) {
      ShowTabelViewCellByIdex(first.getIndex() - 1, true);
    }
  }
}

bool ZVTableView::ZvScrollViewTouchBegan(engine::Vec2 point) {
  touchedCell_ = nullptr;
  touchedIndex_ = -1;
  const engine::Vec2 local = convertToNodeSpace(point);
  const engine::Rect& view = getViewRect();
  if (!getScrollTouchAble() || !view.containsPoint(local)) return false;
  // A touch on moving content is not offered to the cells; it goes on to catch the content
  // instead.
  if (state_ != kInertia && state_ != kGlidingBack) {
    for (const auto& cell : shown_) {
      // In a view from 0 to 400, a cell whose top is below 10 or whose bottom is above 390 barely
      // shows, so it gets no touch.
      if (cellTopInView(*cell) < view.minY() + kTouchMargin ||
          cellBottomInView(*cell) > view.maxY() - kTouchMargin) {
        continue;
      }
      if (cell->cellTouchBegan(point)) {
        touchedCell_ = cell;
        break;
      }
    }
  }
  if (!touchedCell_) {
    const int count = rowCount();
    const int row = rowAtDistance(contentTopLeft().y - local.y, count);
    // Both results of rowAtDistance that mean no row end up as -1, so a release there clicks
    // nothing.
    touchedIndex_ = row < count ? row : -1;
  }
  // With move type 0 the cell keeps the touch to itself and the view never enters the held state;
  // other types let the list scroll as well.
  if (touchedCell_ && touchedCell_->getButtonMoveType() == 0) return true;
  return ZVScrollView::ZvScrollViewTouchBegan(point);
}

void ZVTableView::ZvScrollViewTouchMoved(engine::Vec2 now, engine::Vec2 before) {
  // Any move cancels the row click, which leaves it to touches that stay put.
  touchedIndex_ = -1;
  if (touchedCell_) {
    touchedCell_->cellTouchMoved(now, before);
    if (touchedCell_->getButtonMoveType() == 0) return;
  }
  ZVScrollView::ZvScrollViewTouchMoved(now, before);
}

void ZVTableView::ZvScrollViewTouchEnded(engine::Vec2 now, engine::Vec2 before) {
  // The local reference keeps the cell alive if its callback reloads the table, which would drop
  // the other references.
  engine::RefPtr<ZVTableViewCell> cell = touchedCell_;
  touchedCell_ = nullptr;
  if (cell) cell->cellTouchEnded(now);
  if (!cell || cell->getButtonMoveType() != 0) ZVScrollView::ZvScrollViewTouchEnded(now, before);
  if (touchedIndex_ >= 0 && delegate_) {
    // Looked up again at the release, since the row may have lost its cell since the touch began.
    if (ZVTableViewCell* row = GetShowCellByIndex(touchedIndex_)) {
      delegate_->ZVTableViewClickCell(this, row);
    }
  }
  touchedIndex_ = -1;
}

void ZVTableView::cellButtonReleased(ZVTableViewCell* cell, ZVMenuItem* button) {
  // Tells the delegate the row by the cell's index and the button by its tag; a null cell or
  // button is ignored.
  if (delegate_ && cell && button) {
    delegate_->ZVTableViewClickCellButtonByIdx(this, cell->getIndex(), button->getTag());
  }
}
