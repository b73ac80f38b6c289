#pragma once
// How the item page lays the goods out in rows of three, and what pressing an item does with
// the slot and money checks.

namespace goods_grid {

inline constexpr int kColumns = 3;

// Rows needed for `goodsCount` items: ceil(count / 3); none for a count of 0 or less.
int rowCount(int goodsCount);

// The columns (0 to 3, from the left) row `row` shows: all three in full rows, the rest of
// the goods in the last row, none past it.
int shownColumns(int row, int goodsCount);

// The column of a row's button: 16 is column 1, 34 column 2, any other tag column 0.
int columnOfButton(int buttonTag);

// What pressing an item leads to.
enum class Choice {
  kUnchoose,       // it was chosen: refund it and take it off the list
  kChoose,         // pay and put it on the list
  kSlotsFull,      // every slot is taken: the shop on item slots
  kGoldShort,      // the shop on gold
  kDiamondsShort,  // the shop on diamonds
  kRefused,        // any other shortage: nothing happens
};

// `canUse` is the data manager's answer for the item's price (0 enough, -1 gold short, -2
// diamonds short, else refused); it is only read for an item not yet chosen with a free slot.
Choice choose(bool alreadyChosen, int chosenCount, int slotMax, int canUse);

}  // namespace goods_grid
