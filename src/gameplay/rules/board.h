#pragma once
// The 7 x 8 board: cells, their colours and states, geometry and the two group searches that
// every other rule builds on. Plain data, no engine.

#include <array>
#include <cstdint>
#include <vector>

enum DiamondColorType : int {
  DiamondColorRed = 0,
  DiamondColorYellow = 1,
  DiamondColorBlue = 2,
  DiamondColorGreen = 3,
  DiamondColorPurple = 4,
};
constexpr int kDiamondColorCount = 5;

enum DiamondStatus : int {
  DiamondStatusEmpty = 0,
  DiamondStatusFalling = 1,
  DiamondStatusNormal = 2,
  DiamondStatusRemoving = 3,
  DiamondStatusArrangeWait = 4,
  DiamondStatusArrangeClaimed = 5,
  DiamondStatusArrangeFront = 6,
};

constexpr int kBoardColumns = 7;
constexpr int kBoardRows = 8;
constexpr int kBoardCells = kBoardColumns * kBoardRows;

// One cell. `sprite` is a handle the screen maps to its diamond sprite; 0 means none. The handle
// moves with the diamond when it falls into another cell.
struct GPDiamondInfo {
  DiamondColorType color = DiamondColorRed;
  int column = 0;
  int row = 0;
  int status = DiamondStatusEmpty;
  int sprite = 0;
  float fallLeft = 0.0f;  // design units still to fall
  float fallStep = 0.0f;  // design units per tick
  int targetRow = 0;
  float greyLeft = 0.0f;  // seconds the grey picture of a missed tap still shows
};

struct BoardPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// Colour of every settled cell and -1 for every other cell.
using BoardSnapshot = std::array<int, kBoardCells>;
using CellGroup = std::vector<int>;

// Side neighbours in the one order every search uses: left, up, right, down; -1 when outside.
std::array<int, 4> sideNeighbours(int cell);

class Board {
 public:
  Board();

  // Null for an index outside 0..55.
  GPDiamondInfo* cell(int index) {
    return index >= 0 && index < kBoardCells ? &cells_[index] : nullptr;
  }
  const GPDiamondInfo* cell(int index) const {
    return index >= 0 && index < kBoardCells ? &cells_[index] : nullptr;
  }

  void setGeometry(BoardPoint origin, float cellWidth, float cellHeight);
  BoardPoint origin() const { return origin_; }
  float cellWidth() const { return cellWidth_; }
  float cellHeight() const { return cellHeight_; }
  BoardPoint cellCentre(int index) const {
    return {origin_.x + static_cast<float>(index % kBoardColumns) * cellWidth_,
            origin_.y - static_cast<float>(index / kBoardColumns) * cellHeight_};
  }
  // Where the cell's sprite stands now: its centre, raised by what it still has to fall.
  BoardPoint spritePosition(int index) const {
    BoardPoint p = cellCentre(index);
    const GPDiamondInfo* info = cell(index);
    if (info && info->status == DiamondStatusFalling) p.y += info->fallLeft;
    return p;
  }
  bool checkLocationTouchDiamondRect(BoardPoint point) const;
  // Cell index under a point inside the board rectangle, else -1.
  int cellAt(BoardPoint point) const;

  BoardSnapshot settledSnapshot() const;
  // Depth-first group search from `cell` over settled cells of its colour; appends what it finds
  // to `group` (the start cell only when reached back through a neighbour).
  void getSameColorDiamondAround(CellGroup& group, int cell) const;
  // The cell and its settled group, the cell first.
  CellGroup groupOf(int cell) const;
  // groupOf(cell).size(), without making the list.
  int groupSizeOf(int cell) const;
  // The settled cells of each colour, bit i standing for cell i.
  using ColourCells = std::array<uint64_t, kDiamondColorCount>;
  // False (and `cells` of no use) when a settled cell has a colour outside the five.
  bool settledColourCells(ColourCells& cells) const;
  // groupSizeOf(cell) while `settled` holds what settledColourCells gives now.
  int groupSizeOf(int cell, const ColourCells& settled) const;
  // removableGroups().size(), without making the lists: a tap asks for it every time.
  int removableGroupCount() const;
  // Removable groups of the snapshot (kind 1), each listed once at its first cell in column-major
  // order; `values` is consumed. Any other kind yields nothing.
  std::vector<CellGroup> getDiamondsWithType(int kind, BoardSnapshot& values) const;
  // The removable groups of the settled cells as they are now. Several rules ask in every
  // tick; the list is searched again only when a settled cell's colour or state has changed
  // since. The reference stays valid until the next call.
  const std::vector<CellGroup>& removableGroups() const;
  bool checkAllDiamondsStatusNormal() const;

 private:
  // The removable groups of `values` (kind 1 of getDiamondsWithType), written over `groups`.
  static void collectRemovableGroups(BoardSnapshot& values, std::vector<CellGroup>& groups);

  std::array<GPDiamondInfo, kBoardCells> cells_;
  BoardPoint origin_;
  float cellWidth_ = 1.0f;
  float cellHeight_ = 1.0f;
  // The last search of removableGroups and the snapshot it was made from.
  mutable BoardSnapshot groupsOf_{};
  mutable std::vector<CellGroup> groups_;
  mutable bool groupsValid_ = false;
};

bool checkDiamondCountCanRemoved(int count);
bool checkArrayContainsInteger(const std::vector<int>& values, int value);
