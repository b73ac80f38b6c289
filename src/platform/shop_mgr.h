#pragma once
// The relay between the purchase bridge and the logic manager: it is the bridge's delegate and
// passes every outcome on unchanged to its own delegate.

#include "engine/node.h"
#include "platform/simple_iap.h"

class ZVShopMgr : public engine::Node, public SimpleIAPDelegate {
 public:
  // The one relay, created on first use; RemoveShareShopMgr() drops it.
  static ZVShopMgr* shareShopMgr();
  static void RemoveShareShopMgr();
  // Makes itself the purchase bridge's delegate.
  ZVShopMgr();
  ~ZVShopMgr() override;

  // Not owned; null: outcomes are dropped.
  void SetDelegate(SimpleIAPDelegate* delegate) { delegate_ = delegate; }
  // Passes the account id text on to the purchase bridge.
  void setIAPUnCheckKey(const char* key);

  void SimpleIAPBuyScuess(int index, const void* receipt, int receiptLength) override;
  void SimpleIAPCheckBuyScuess(int offerIndex, int payType, int unused, std::string& text) override;
  void SimpleIAPBuyFailed(int reason) override;
  void SimpleIAPBuyCancel() override;

 private:
  SimpleIAPDelegate* delegate_ = nullptr;
};
