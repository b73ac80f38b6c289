#pragma once
// The shop's rules with numbers: whether the player's diamonds pay an exchange, and which item
// slot offers may be bought. Plain functions of their arguments, driven by the shop pop-up.

class ShopRules {
 public:
  // Whether `diamondsHeld` pay `price`: holding exactly the price is enough (and leaves 0).
  // When they do not, the shop opens its diamond face instead of exchanging.
  static bool diamondsPay(long long diamondsHeld, int price) { return diamondsHeld >= price; }

  // An item slot offer gives a new slot maximum; only the next one up from the player's
  // current maximum can be bought, one slot at a time.
  static bool slotOfferOpen(long long offerMaximum, int currentMaximum) {
    return offerMaximum == static_cast<long long>(currentMaximum) + 1;
  }

  // After the slot offer in `row` of `rowCount` rows was bought, the row whose buy button
  // opens next: the following one, or -1 when the bought row is the last.
  static int slotRowToOpenAfter(int row, int rowCount) {
    return row >= 0 && row + 1 < rowCount ? row + 1 : -1;
  }
};
