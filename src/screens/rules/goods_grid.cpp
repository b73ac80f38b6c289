/*
 * Does the row and column arithmetic of the goods grid and ranks the checks made when an item is
 * pressed.
 */
#include "screens/rules/goods_grid.h"

namespace goods_grid {

// Adding kColumns - 1 rounds up: 7 goods give 9 / 3 = 3 rows.
int rowCount(int goodsCount) { return goodsCount > 0 ? (goodsCount + kColumns - 1) / kColumns : 0; }

int shownColumns(int row, int goodsCount) {
  if (row < 0 || goodsCount <= 0) return 0;
  if (row < goodsCount / kColumns) return kColumns;
  // Of 7 goods, row 2 shows 1; of 6, row 2 is already past the end and the remainder is 0.
  if (row == goodsCount / kColumns) return goodsCount % kColumns;
  return 0;
}

int columnOfButton(int buttonTag) {
  if (buttonTag == 16) return 1;
  if (buttonTag == 34) return 2;
  return 0;
}

Choice choose(bool alreadyChosen, int chosenCount, int slotMax, int canUse) {
  // Comes first so that a chosen item can be taken off even when the slots are full.
  if (alreadyChosen) return Choice::kUnchoose;
  if (chosenCount >= slotMax) return Choice::kSlotsFull;
  switch (canUse) {
    case 0:
      return Choice::kChoose;
    case -1:
      return Choice::kGoldShort;
    case -2:
      return Choice::kDiamondsShort;
    default:
      return Choice::kRefused;
  }
}

}  // namespace goods_grid
