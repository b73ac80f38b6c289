/*
 * Turns typed arguments into the text of one request: a function fills a Json::Value and
 * net_json::writeCompact flattens it. Three private helpers put in the fields that several
 * requests share, and shorter overloads either pass an empty value to a longer one or are extended
 * by it. The functions keep no state of their own, so calls need no order; the upload record alone
 * reads a setting, the photo address, when it is built. NewBody then wraps the finished text in a
 * buffer for sending. Json::Value keeps object members sorted by key, so the order of the
 * assignments does not affect the text.
 */
#include "net/net_requests.h"

#include <json/value.h>

#include "data/mutable_data.h"
#include "net/json_read.h"
#include "net/net_settings.h"

namespace NetRequests {

namespace {

// Base of the requests that name both account and package. Ranking and RecommendPage build their
// own object because they send no package.
Json::Value withAccount(long long account) {
  Json::Value body(Json::objectValue);
  // The cast selects the 64-bit constructor; where Json::Int64 is `long`, a bare long long would
  // be ambiguous among the overloads.
  body["account"] = Json::Int64(account);
  body["package"] = kPackage;
  return body;
}

// Shared by PurchaseStart and PurchaseReport, so both name a purchase with the same keys. An empty
// identity adds no key at all, which is not the same as sending an empty string.
Json::Value purchase(long long account, int productId, int payType,
                     std::string const& purchaseId = {}) {
  Json::Value body = withAccount(account);
  body["id"] = productId;
  body["pay_type"] = payType;
  if (!purchaseId.empty()) body["purchase_id"] = purchaseId;
  return body;
}

// Login and Register identify the device, not an account, so this does not build on withAccount.
Json::Value device(std::string const& udid, int osType, int carrier) {
  Json::Value body(Json::objectValue);
  body["UDID"] = udid;
  body["package"] = kPackage;
  body["version"] = kVersion;
  body["os_type"] = osType;
  body["ur_type"] = carrier;
  return body;
}

}  // namespace

std::string Login(std::string const& udid, int osType, int carrier) {
  return net_json::writeCompact(device(udid, osType, carrier));
}

std::string Register(std::string const& udid, std::string const& nickname, int osType,
                     int carrier) {
  Json::Value body = device(udid, osType, carrier);
  body["nickname"] = nickname;
  return net_json::writeCompact(body);
}

std::string RecommendPage(long long account, int startIndex, int osType, int language) {
  Json::Value body(Json::objectValue);
  body["account"] = Json::Int64(account);
  body["start_index"] = startIndex;
  body["os_type"] = osType;
  body["language"] = language;
  return net_json::writeCompact(body);
}

std::string RecommendReport(long long account, int downloadCode, int appId) {
  Json::Value body = withAccount(account);
  body["recommended_code"] = downloadCode;
  body["app_id"] = appId;
  return net_json::writeCompact(body);
}

// The sign is flipped here: a cost of 300 travels as -300 and 0 stays 0. A caller that passes an
// already negative cost would send a gain.
std::string BuyItems(long long account, int goldCost, int diamondCost) {
  Json::Value body = withAccount(account);
  body["c_game_money"] = -goldCost;
  body["c_diamond"] = -diamondCost;
  return net_json::writeCompact(body);
}

std::string BuyItems(long long account, int goldCost, int diamondCost,
                     std::vector<int> const& items) {
  Json::Value body = withAccount(account);
  body["c_game_money"] = -goldCost;
  body["c_diamond"] = -diamondCost;
  // Set before the loop so that an empty selection still travels as [] instead of leaving the key
  // out.
  body["items"] = Json::Value(Json::arrayValue);
  for (int item : items) body["items"].append(item);
  return net_json::writeCompact(body);
}

std::string ExchangeOffer(long long account, int offerId) {
  Json::Value body = withAccount(account);
  body["id"] = offerId;
  return net_json::writeCompact(body);
}

std::string HeartOffer(long long account, int offerId, int hearts) {
  Json::Value body = withAccount(account);
  body["id"] = offerId;
  body["hearts"] = hearts;
  return net_json::writeCompact(body);
}

std::string ReportScore(long long account, long long score) {
  Json::Value body = withAccount(account);
  body["score"] = Json::Int64(score);
  return net_json::writeCompact(body);
}

std::string ReportScore(long long account, long long score, std::string const& roundId,
                        std::string const& recording) {
  Json::Value body = withAccount(account);
  body["score"] = Json::Int64(score);
  body["round_id"] = roundId;
  body["recording"] = recording;
  return net_json::writeCompact(body);
}

// A default Json::Value is null, so the text is the word null and not empty; NewBody therefore
// still makes a buffer for it.
std::string ContestRewards() { return net_json::writeCompact(Json::Value()); }

std::string Ranking(long long account) {
  Json::Value body(Json::objectValue);
  body["account"] = Json::Int64(account);
  return net_json::writeCompact(body);
}

std::string AwardPage(long long account, int startIndex) {
  Json::Value body = withAccount(account);
  body["start_index"] = startIndex;
  return net_json::writeCompact(body);
}

std::string PurchaseReport(long long account, int productId, int payType) {
  // The braces become an empty string, which makes purchase() leave out the identity.
  return PurchaseReport(account, productId, payType, {});
}

std::string PurchaseReport(long long account, int productId, int payType,
                           std::string const& purchaseId) {
  Json::Value body = purchase(account, productId, payType, purchaseId);
  body["pay_success"] = 0;
  return net_json::writeCompact(body);
}

std::string PurchaseReport(long long account, int productId, int payType,
                           std::string const& purchaseId, std::string const& receiptToken,
                           std::string const& receiptSignature) {
  Json::Value body = purchase(account, productId, payType, purchaseId);
  body["pay_success"] = 0;
  // The token alone decides for both keys: a signature without a token is dropped, while a token
  // with an empty signature sends both.
  if (!receiptToken.empty()) {
    body["receipt_token"] = receiptToken;
    body["receipt_signature"] = receiptSignature;
  }
  return net_json::writeCompact(body);
}

// The count goes out as given; nothing is subtracted or clamped here, so the caller works out the
// excess.
std::string HeartCount(long long account, int heartsAboveFive) {
  Json::Value body = withAccount(account);
  body["life_num"] = heartsAboveFive;
  return net_json::writeCompact(body);
}

std::string PurchaseStart(long long account, int productId, int payType) {
  return PurchaseStart(account, productId, payType, {});
}

// Differs from the four-argument PurchaseReport only in having no "pay_success".
std::string PurchaseStart(long long account, int productId, int payType,
                          std::string const& purchaseId) {
  return net_json::writeCompact(purchase(account, productId, payType, purchaseId));
}

std::string IconDownload(std::string const& address, int appId) {
  Json::Value record(Json::objectValue);
  record["httpType"] = 0;
  record["url"] = address;
  record["appID"] = appId;
  return net_json::writeCompact(record);
}

std::string PhotoUpload(long long account, std::string const& photoPath) {
  Json::Value record(Json::objectValue);
  record["httpType"] = 2;
  record["url"] = NetPhotoUploadAddress();
  record["waitTime"] = 20;
  record["UpFileName"] = "data";
  record["UpFilePath"] = photoPath;
  // Form fields are numbered name and value pairs whose values are text, hence to_string for the
  // account below. The separate "account" key holds the same number as an integer of the record
  // itself.
  record["UpParamName1"] = "isDefault";
  record["UpParamValue1"] = "0";
  record["UpParamName2"] = "account";
  record["UpParamValue2"] = std::to_string(account);
  record["account"] = Json::Int64(account);
  return net_json::writeCompact(record);
}

std::string PhotoUpload(long long account, std::string const& photoPath,
                        std::string const& sessionToken) {
  Json::Value record;
  // Reads the shorter overload's text back so the common keys are written in one place. The
  // session takes pair 3, the next free number; a third pair added to that overload would be
  // overwritten here.
  net_json::parse(PhotoUpload(account, photoPath), record);
  record["UpParamName3"] = "session";
  record["UpParamValue3"] = sessionToken;
  return net_json::writeCompact(record);
}

std::string PhotoDownload(std::string const& address, long long uid, int version, bool self) {
  // An address of 10 characters yields empty text, one of 11 a record. NewBody turns the empty
  // text into null, so callers have to check before sending.
  if (address.size() <= 10) return {};
  Json::Value record(Json::objectValue);
  record["httpType"] = 0;
  record["url"] = address;
  record["uid"] = Json::Int64(uid);
  record["ver"] = version;
  record["self"] = self;
  return net_json::writeCompact(record);
}

ZVMutableData* NewBody(std::string const& text) {
  if (text.empty()) return nullptr;
  auto* body = new ZVMutableData;
  body->AppenString(text);
  return body;
}

}  // namespace NetRequests
