#pragma once
// What the game tells the server about a store purchase the host is running.

// Announces that offer `offerIndex` of the purchase offers is about to be paid with `payType`
// (request 2019). Indexes past the table use its last offer; a negative index or an empty
// table sends nothing and prints one line.
void GC_SendBuyIapAction(int offerIndex, int payType);

// The host learned how the player pays for `offerIndex`: announces the purchase.
void nativePayTypeCallBack(int payType, int offerIndex);
