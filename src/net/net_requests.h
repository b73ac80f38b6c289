#pragma once
// The JSON bodies of the game's requests, each as the compact one-line text (ending in a
// line feed) that travels in the frame. Screens copy the text into a ZVMutableData and send
// it through the shared controller.
#include <string>
#include <vector>

class ZVMutableData;

namespace NetRequests {

inline constexpr char kPackage[] = "com.quentorfall.Lumerath";
inline constexpr char kVersion[] = "1";

std::string Login(std::string const& udid, int osType, int carrier);  // 1001
std::string Register(std::string const& udid, std::string const& nickname, int osType,
                     int carrier);  // 1003
// `language`: the game's language type (0 or 1 Chinese, 2 English), for the apps' names and
// descriptions; a server that does not know the field answers in its own language.
std::string RecommendPage(long long account, int startIndex, int osType, int language);  // 1010
std::string RecommendReport(long long account, int downloadCode, int appId);             // 1011
// Costs are positive; the request carries them as negative changes.
std::string BuyItems(long long account, int goldCost, int diamondCost);  // 2004
// The same naming the items bought ("items", their goods types in the order chosen), which the
// server checks the costs and the round's replay against.
std::string BuyItems(long long account, int goldCost, int diamondCost,
                     std::vector<int> const& items);  // 2004
// An offer of one of the diamond exchanges: 2006 gold, 2008 hearts, 2014 item slots.
std::string ExchangeOffer(long long account, int offerId);  // 2006, 2008, 2014
// A heart offer with the hearts the phone holds when the player buys ("hearts"): the server
// keeps only the bought hearts that end above five.
std::string HeartOffer(long long account, int offerId, int hearts);  // 2008
std::string ReportScore(long long account, long long score);         // 2009
// The same with the round the server handed out ("round_id") and the round's compact
// recording ("recording"), which the server replays before it counts the score.
std::string ReportScore(long long account, long long score, std::string const& roundId,
                        std::string const& recording);                      // 2009
std::string ContestRewards();                                               // 2010: "null\n"
std::string Ranking(long long account);                                     // 2011
std::string AwardPage(long long account, int startIndex);                   // 2012
std::string PurchaseReport(long long account, int productId, int payType);  // 2016
// The same with the purchase's identity under "purchase_id" (the server credits each identity
// once); an empty identity leaves the key out.
std::string PurchaseReport(long long account, int productId, int payType,
                           std::string const& purchaseId);  // 2016
// The same with the store's receipt ("receipt_token", "receipt_signature"), without which the
// server credits nothing; an empty token leaves both keys out.
std::string PurchaseReport(long long account, int productId, int payType,
                           std::string const& purchaseId, std::string const& receiptToken,
                           std::string const& receiptSignature);           // 2016
std::string HeartCount(long long account, int heartsAboveFive);            // 2018
std::string PurchaseStart(long long account, int productId, int payType);  // 2019
std::string PurchaseStart(long long account, int productId, int payType,
                          std::string const& purchaseId);  // 2019

// HTTP request records.
std::string IconDownload(std::string const& address, int appId);  // 9000
// Upload to the configured game server (NetPhotoUploadAddress).
std::string PhotoUpload(long long account, std::string const& photoPath);  // 9001
// The same with the login's session token as the form field "session", which the server needs
// to take the photo for this account.
std::string PhotoUpload(long long account, std::string const& photoPath,
                        std::string const& sessionToken);  // 9001
// Empty when the address is too short to be one (10 characters or fewer): nothing is sent.
std::string PhotoDownload(std::string const& address, long long uid, int version,
                          bool self);  // 9002

// A new buffer holding `text` (the caller deletes it); null for an empty text.
ZVMutableData* NewBody(std::string const& text);

}  // namespace NetRequests
