/*
 * Joins the game to the host's store in both directions. A purchase goes out through
 * requstProductData(), and its outcome comes back later through one of the two native callbacks,
 * which find the shared bridge and call the Show method that matches. Each of these tells the
 * delegate, if one is set.
 */
#include "platform/simple_iap.h"

#include "platform/host_bridge.h"

namespace {
SimpleIAP* g_shared = nullptr;
}  // namespace

SimpleIAP* SimpleIAP::sharedIAP() {
  if (!g_shared) g_shared = new SimpleIAP();
  return g_shared;
}

void SimpleIAP::purgeSharedIAP() {
  delete g_shared;
  g_shared = nullptr;
}

void SimpleIAP::requstProductData(int index) { OpenIAPPayJNI(index <= 2 ? 1 : 0, index); }

void SimpleIAP::ShowBuyScuess(int index, const void* receipt, int receiptLength) {
  if (delegate_) delegate_->SimpleIAPBuyScuess(index, receipt, receiptLength);
}

void SimpleIAP::ShowCheckBuyScuess(int offerIndex, int payType, int unused, std::string& text) {
  if (delegate_) delegate_->SimpleIAPCheckBuyScuess(offerIndex, payType, unused, text);
}

void SimpleIAP::ShowBuyFailed(int reason) {
  if (delegate_) delegate_->SimpleIAPBuyFailed(reason);
}

void SimpleIAP::ShowBuyCancel() {
  if (delegate_) delegate_->SimpleIAPBuyCancel();
}

void SimpleIAP::showAD() { showAdJNI(); }

std::string SimpleIAP::PlatformDeviceUDID() { return getDeviceUDIDJNI(); }

void nativePayResultCallBack(int result, int offerIndex, int payType) {
  SimpleIAP* iap = SimpleIAP::sharedIAP();
  switch (result) {
    case 0: {
      // A named string, since the delegate takes the text by non-const reference and a temporary
      // wouldn't bind to it.
      std::string text;
      iap->ShowCheckBuyScuess(offerIndex, payType, 0, text);
      break;
    }
    case 1:
      iap->ShowBuyFailed(0);
      break;
    case 2:
      iap->ShowBuyCancel();
      break;
    default:
      break;
  }
}

void nativePayReceiptCallBack(int offerIndex, int payType, const std::string& token,
                              const std::string& signature) {
  // Token "abc" and signature "xyz" arrive as "abc xyz"; the space is what separates the two
  // parts.
  std::string receipt = token + " " + signature;
  SimpleIAP::sharedIAP()->ShowCheckBuyScuess(offerIndex, payType, 0, receipt);
}
