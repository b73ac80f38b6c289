#pragma once
// A vertical list on a scroll view. Rows are made and refilled by a delegate; only the rows
// near the viewport exist as nodes; rows that scroll out wait in a pool and are reused for
// rows with the same key. A tap on a row and a release of a button in a row are reported.

#include <map>
#include <string>
#include <vector>

#include "ui/scroll_view.h"
#include "ui/table_view_cell.h"

class ZVTableView;

// Every operation has a harmless default (no row, no rows).
class ZVTableViewDelegate {
 public:
  virtual ~ZVTableViewDelegate() = default;
  virtual engine::RefPtr<ZVTableViewCell> ZVTableViewCreateNewCellByIdx(ZVTableView* table,
                                                                        int index) {
    return nullptr;
  }
  // A pooled row now shows another index (cell->getIndex()).
  virtual void ZVTableViewShowToExistCellByIdx(ZVTableView* table, ZVTableViewCell* cell) {}
  // The reuse key of a row.
  virtual void ZVTableViewCellByIdx(ZVTableView* table, int index, std::string& key) {}
  virtual int ZVTableViewShowCellCount(ZVTableView* table) { return 0; }
  virtual void ZVTableViewClickCell(ZVTableView* table, ZVTableViewCell* cell) {}
  virtual void ZVTableViewClickCellButtonByIdx(ZVTableView* table, int index, int buttonTag) {}
  virtual void ZVTableViewChangeSize(ZVTableView* table, ZVTableViewCell* cell, engine::Size size) {
  }
};

class ZVTableView : public ZVScrollView, public ZVTableViewCellDelegate {
 public:
  static constexpr int kVerticalList = 2;

  static engine::RefPtr<ZVTableView> create(const engine::Rect& viewRect,
                                            ZVTableViewDelegate* delegate, int listType);
  // delegate: not owned. listType 2 is a vertical list; any other lays out nothing.
  virtual bool initWithFrame(const engine::Rect& viewRect, ZVTableViewDelegate* delegate,
                             int listType);

  void SetNormalCellSize(engine::Size size) { normalSize_ = size; }
  engine::Size GetNormalCellSize() const { return normalSize_; }
  ZVTableViewCell* GetShowCellByIndex(int index) const;
  const std::vector<engine::RefPtr<ZVTableViewCell>>& GetShownCells() const { return shown_; }
  size_t GetPooledCellCount() const { return pool_.size(); }
  // Rebuilds the rows from the current offset; dropSizes forgets the special row sizes.
  void reloadTableData(bool dropSizes);
  void AddSpecialSizeCell(engine::Size size, int index);
  void RemoveSpecialSizeCell(int index);

  // Content size changes move the shown rows with the top edge.
  void setContentSize(engine::Size size) override;

  bool ZvScrollViewTouchBegan(engine::Vec2 point) override;
  void ZvScrollViewTouchMoved(engine::Vec2 now, engine::Vec2 before) override;
  void ZvScrollViewTouchEnded(engine::Vec2 now, engine::Vec2 before) override;

  void cellButtonReleased(ZVTableViewCell* cell, ZVMenuItem* button) override;

 protected:
  void contentMoved(engine::Vec2 delta) override;

 private:
  int rowCount();
  float rowHeight(int index) const;
  engine::Size rowSize(int index) const;
  // Distance from the content's top edge to the top of row `index`.
  float rowTop(int index) const;
  // The row whose span holds a distance from the top: -1 above, the count below the last.
  int rowAtDistance(float distance, int count) const;
  std::vector<int> rowsToShow(int count) const;
  void updateContentSize(int count);
  void ShowTabelViewCellByIdex(int index, bool searchFromFront);
  void insertShown(engine::RefPtr<ZVTableViewCell> cell);
  // Row edges in the view's coordinates.
  float cellTopInView(const ZVTableViewCell& cell) const;
  float cellBottomInView(const ZVTableViewCell& cell) const;

  int listType_ = kVerticalList;
  ZVTableViewDelegate* delegate_ = nullptr;
  engine::Size normalSize_;
  std::map<int, engine::Size> special_;
  std::vector<engine::RefPtr<ZVTableViewCell>> shown_;
  std::vector<engine::RefPtr<ZVTableViewCell>> pool_;
  engine::RefPtr<ZVTableViewCell> touchedCell_;
  int touchedIndex_ = -1;
};
