/*
 * Sits between the purchase bridge and whoever calls SetDelegate(). Constructing the relay
 * registers it with SimpleIAP::sharedIAP(), so the bridge's outcomes arrive at the four SimpleIAP
 * methods here, which repeat them with the same arguments or drop them while no delegate is set.
 * The destructor takes the registration back.
 */
#include "platform/shop_mgr.h"

namespace {
ZVShopMgr* g_shared = nullptr;
}  // namespace

ZVShopMgr* ZVShopMgr::shareShopMgr() {
  if (!g_shared) {
    g_shared = new ZVShopMgr();
    g_shared->retain();
    g_shared->init();
  }
  return g_shared;
}

void ZVShopMgr::RemoveShareShopMgr() {
  if (!g_shared) return;
  ZVShopMgr* shared = g_shared;
  // Cleared before the release, so shareShopMgr() can't return a relay that is already being
  // destroyed.
  g_shared = nullptr;
  shared->release();
}

ZVShopMgr::ZVShopMgr() { SimpleIAP::sharedIAP()->setDelegate(this); }

ZVShopMgr::~ZVShopMgr() {
  // The bridge must not report to a relay that is gone.
  SimpleIAP::sharedIAP()->setDelegate(nullptr);
}

void ZVShopMgr::setIAPUnCheckKey(const char* key) { SimpleIAP::sharedIAP()->setIAPUnCheckKey(key); }

void ZVShopMgr::SimpleIAPBuyScuess(int index, const void* receipt, int receiptLength) {
  if (delegate_) delegate_->SimpleIAPBuyScuess(index, receipt, receiptLength);
}

void ZVShopMgr::SimpleIAPCheckBuyScuess(int offerIndex, int payType, int unused,
                                        std::string& text) {
  if (delegate_) delegate_->SimpleIAPCheckBuyScuess(offerIndex, payType, unused, text);
}

void ZVShopMgr::SimpleIAPBuyFailed(int reason) {
  if (delegate_) delegate_->SimpleIAPBuyFailed(reason);
}

void ZVShopMgr::SimpleIAPBuyCancel() {
  if (delegate_) delegate_->SimpleIAPBuyCancel();
}
