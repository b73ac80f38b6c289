#include "game_rules.h"

#include <json/json.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace server {
namespace {

constexpr std::int64_t kWeekSeconds = 7 * 24 * 3600;
// 1970-01-01 was a Thursday; the first Monday is four days later.
constexpr std::int64_t kFirstMonday = 4 * 24 * 3600;

constexpr int kAppPageSize = 5;
constexpr int kAwardPageSize = 10;
constexpr int kNotRanked = 100000;
constexpr std::int64_t kMaxPlausibleScore = 10'000'000;

// Result codes of ours beyond 0 (success) and 2 (unknown device), listed in README.md.
enum ResultCode {
  kOk = 0,
  kBadRequest = 1,
  kUnknownDevice = 2,
  kNicknameTooShort = 3,
  kNicknameTooLong = 4,
  kNicknameTaken = 5,
  kDeviceRegistered = 6,
  kAlreadyRewarded = 7,
  kNotEnoughMoney = 8,
  kUnknownOffer = 9,
  kPurchaseNotAnnounced = 10,
};

struct Offer {
  int id;
  int quantity;
  int diamonds;
};

// Sent in this order on purpose: the client sorts offers by quantity itself.
constexpr std::array<Offer, 4> kGoldOffers{{{101, 5000, 20}, {102, 1000, 5}, {103, 12000, 45}, {104, 2500, 11}}};
constexpr std::array<Offer, 3> kHeartOffers{{{201, 5, 8}, {202, 1, 2}, {203, 3, 5}}};
// An item slot offer's quantity is the new slot maximum it gives; only the next one up can be
// bought, one slot at a time, as the phone's shop offers it.
constexpr std::array<Offer, 3> kSlotOffers{{{301, 4, 30}, {302, 5, 55}, {303, 6, 75}}};
constexpr int kMaxItemSlots = 6;

struct StoreOffer {
  int id;
  int diamonds;
};
constexpr std::array<StoreOffer, 6> kStoreOffers{{{1, 10}, {2, 55}, {3, 130}, {4, 300}, {5, 800}, {6, 1850}}};

struct RecommendedApp {
  int id;
  int level;
  int downloads;
  int reward;
  const char* name;
  const char* description;
};
constexpr std::array<RecommendedApp, 12> kApps{{
    {1, 5, 120400, 200, "Pebble Garden", "Grow a tiny garden one stone at a time."},
    {2, 4, 88210, 150, "Harbor Lights", "Guide the night ferries home."},
    {3, 5, 230050, 300, "Comet Courier", "Deliver parcels across the solar system."},
    {4, 3, 40300, 100, "Tea Shop Tycoon", "Brew, serve and expand your tea house."},
    {5, 4, 67890, 150, "Maple Run", "An endless run through autumn woods."},
    {6, 5, 150000, 250, "Word Lantern", "Light the lanterns by finding words."},
    {7, 3, 21000, 100, "Sky Kite", "Keep your kite aloft in changing winds."},
    {8, 4, 99000, 200, "Paper Fleet", "Fold boats and race them down the river."},
    {9, 5, 310000, 300, "Orbit Chef", "Cook in zero gravity for hungry astronauts."},
    {10, 3, 18000, 100, "Quiet Pond", "Catch fish and listen to the rain."},
    {11, 4, 54000, 150, "Clockwork Zoo", "Wind up the animals before the gates open."},
    {12, 5, 175000, 250, "Star Baker", "Bake the cakes the constellations order."},
}};

// Contest rewards by ranking, paid as award mails when a week ends.
constexpr std::array<int, 10> kWeeklyRewardDiamonds{50, 30, 20, 10, 10, 10, 10, 10, 10, 10};

std::string writeJson(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

std::string compress(const std::string& text) {
  uLongf size = compressBound(uLong(text.size()));
  std::string out(size, '\0');
  if (::compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  uLong(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

// Checked reads: a missing key or a value of the wrong type is no value.
std::optional<std::int64_t> integer(const Json::Value& body, const char* key) {
  if (!body.isObject() || !body.isMember(key)) return std::nullopt;
  const Json::Value& v = body[key];
  if (v.isInt64()) return v.asInt64();
  return std::nullopt;
}

std::optional<std::string> text(const Json::Value& body, const char* key) {
  if (!body.isObject() || !body.isMember(key) || !body[key].isString()) return std::nullopt;
  return body[key].asString();
}

// Display width as the game measures nicknames: one unit per single-byte character, two per
// multi-byte one.
int nicknameWidth(const std::string& name) {
  int width = 0;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    width += length == 1 ? 1 : 2;
    i += length;
  }
  return width;
}

std::int64_t upgradeExperience(int level) { return std::int64_t(level * level * level + 20); }
int upgradeDiamonds(int level) { return level > 0 && level % 2 == 1 ? level / 30 + 1 : 0; }

Json::Value result(int code) {
  Json::Value v(Json::objectValue);
  v["res_code"] = code;
  return v;
}

const Offer* findOffer(int listType, std::int64_t id) {
  auto find = [id](const auto& list) -> const Offer* {
    for (const Offer& o : list)
      if (o.id == id) return &o;
    return nullptr;
  };
  switch (listType) {
    case 0: return find(kGoldOffers);
    case 1: return find(kHeartOffers);
    default: return find(kSlotOffers);
  }
}

template <std::size_t N>
Json::Value offerList(const std::array<Offer, N>& offers) {
  Json::Value v = result(kOk);
  Json::Value values(Json::arrayValue);
  for (const Offer& o : offers) {
    Json::Value item;
    item["id"] = o.id;
    item["several"] = o.quantity;
    item["diamond"] = o.diamonds;
    values.append(item);
  }
  v["values"] = values;
  return v;
}

std::string formatDate(std::int64_t seconds) {
  std::time_t t = std::time_t(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &tm);
  return buffer;
}

// The identities phones give their purchases: letters, digits and '-', 1 to 64 of them.
bool isPurchaseId(const std::optional<std::string>& id) {
  return id && !id->empty() && id->size() <= 64 &&
         std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

}  // namespace

GameRules::GameRules(Storage& storage, RulesSettings settings) : storage_(storage), settings_(std::move(settings)) {
  if (!settings_.now) settings_.now = [] { return std::int64_t(std::time(nullptr)); };
}

std::int64_t GameRules::contestWeek(std::int64_t now) {
  const std::int64_t since = now - kFirstMonday;
  return since >= 0 ? since / kWeekSeconds : (since - kWeekSeconds + 1) / kWeekSeconds;
}

std::int64_t GameRules::secondsToWeekEnd(std::int64_t now) {
  return (contestWeek(now) + 1) * kWeekSeconds + kFirstMonday - now;
}

Json::Value GameRules::creditStorePurchase(Account& account, int offerId, int diamonds,
                                           const std::optional<std::string>& purchaseId) {
  Json::Value v;
  if (purchaseId) {
    // A report seen before (its reply lost, or sent again after a login) is answered again
    // without paying twice.
    const std::optional<IdentifiedPurchase> known = storage_.identifiedPurchase(account.id, *purchaseId);
    if (!known || known->offerId != offerId) return result(kPurchaseNotAnnounced);
    if (storage_.markPurchaseCredited(account.id, *purchaseId)) {
      account.diamonds += diamonds;
      storage_.saveAccount(account);
    }
    v = result(kOk);
    v["purchase_id"] = *purchaseId;
  } else {
    // Without an identity one announcement pays one report, whichever it is.
    if (!storage_.consumeAnnouncedPurchase(account.id, offerId)) return result(kPurchaseNotAnnounced);
    account.diamonds += diamonds;
    storage_.saveAccount(account);
    v = result(kOk);
  }
  v["diamond"] = Json::Int64(account.diamonds);
  return v;
}

void GameRules::settleFinishedWeek(std::int64_t week) {
  if (!storage_.markWeekSettled(week)) return;
  const std::string when = formatDate((week + 1) * kWeekSeconds + kFirstMonday);
  for (const RankedScore& r : storage_.topScores(week, int(kWeeklyRewardDiamonds.size()))) {
    std::optional<Account> a = storage_.accountById(r.account.id);
    if (!a) continue;
    const int diamonds = kWeeklyRewardDiamonds[std::size_t(r.ranking - 1)];
    a->diamonds += diamonds;
    storage_.saveAccount(*a);
    storage_.addAward(a->id, Award{true, diamonds, r.ranking, when});
  }
}

std::optional<Reply> GameRules::handle(const Request& request, Session& session) {
  const std::int64_t now = settings_.now();
  const std::int64_t week = contestWeek(now);
  // Weeks are settled lazily: the first request of a new week pays the last one's rewards.
  settleFinishedWeek(week - 1);

  Json::Value body;
  if (!request.body.empty()) {
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(request.body.data(), request.body.data() + request.body.size(), &body, &errors)) {
      std::printf("server: command %d: body is not JSON (%s)\n", request.command, errors.c_str());
      return Reply{request.command, writeJson(result(kBadRequest))};
    }
  }

  auto reply = [&](const Json::Value& v) { return Reply{request.command, writeJson(v)}; };
  auto compressedReply = [&](const Json::Value& v) { return Reply{request.command, compress(writeJson(v))}; };

  auto userReply = [&](const Account& a) {
    Json::Value v = result(kOk);
    v["account"] = Json::Int64(a.id);
    v["nickname"] = a.nickname;
    v["head_portrait"] = a.headVersion > 0 ? settings_.httpBase + "/head/" + std::to_string(a.id) + ".jpg" : "";
    v["head_version"] = a.headVersion;
    v["app_version"] = settings_.appVersion;
    Json::Value base;
    base["game_money"] = Json::Int64(a.gold);
    base["diamond"] = Json::Int64(a.diamonds);
    base["top_score"] = Json::Int64(a.bestScore);
    base["exp"] = a.experience;
    base["level"] = a.level;
    base["prop_num"] = a.itemSlots;
    base["life_num"] = a.extraHearts;
    base["ad_block"] = a.adFree;
    v["body_msg"] = writeJson(base);
    return v;
  };

  // Requests that name an account must come from the connection that logged in as it.
  auto ownAccount = [&]() -> std::optional<Account> {
    const std::optional<std::int64_t> id = integer(body, "account");
    if (!id || !session.account || *id != *session.account) {
      std::printf("server: command %d: account %s does not match this connection's login\n", request.command,
                  id ? std::to_string(*id).c_str() : "missing");
      return std::nullopt;
    }
    return storage_.accountById(*id);
  };

  switch (request.command) {
    case 1001: {
      const std::optional<std::string> udid = text(body, "UDID");
      if (!udid || udid->empty()) return reply(result(kBadRequest));
      const std::optional<Account> a = storage_.accountByUdid(*udid);
      if (!a) return reply(result(kUnknownDevice));
      session.account = a->id;
      if (auto last = lastReports_.find(a->id); last != lastReports_.end()) last->second.loggedInSince = true;
      return reply(userReply(*a));
    }
    case 1003: {
      const std::optional<std::string> udid = text(body, "UDID");
      const std::optional<std::string> nickname = text(body, "nickname");
      if (!udid || udid->empty() || !nickname) return reply(result(kBadRequest));
      const int width = nicknameWidth(*nickname);
      if (width <= 3) return reply(result(kNicknameTooShort));
      if (width >= 13) return reply(result(kNicknameTooLong));
      if (storage_.accountByUdid(*udid)) return reply(result(kDeviceRegistered));
      if (storage_.nicknameTaken(*nickname)) return reply(result(kNicknameTaken));
      Account a;
      a.udid = *udid;
      a.nickname = *nickname;
      a.gold = 2000;
      a.diamonds = 20;
      if (!storage_.createAccount(a)) return reply(result(kNicknameTaken));
      storage_.addAward(a.id, Award{true, 5, 0, formatDate(now)});
      a.diamonds += 5;
      storage_.saveAccount(a);
      session.account = a.id;
      return reply(userReply(a));
    }
    case 1010: {
      const std::int64_t start = std::max<std::int64_t>(0, integer(body, "start_index").value_or(0));
      Json::Value v(Json::objectValue);
      v["total"] = int(kApps.size());
      Json::Value values(Json::arrayValue);
      for (std::int64_t i = start; i < std::int64_t(kApps.size()) && i < start + kAppPageSize; ++i) {
        const RecommendedApp& app = kApps[std::size_t(i)];
        Json::Value item;
        item["app_id"] = app.id;
        item["app_level"] = app.level;
        item["app_downloads"] = app.downloads;
        item["app_reward"] = app.reward;
        item["app_icon"] = settings_.httpBase + "/icon/" + std::to_string(app.id) + ".png";
        item["app_name"] = app.name;
        item["app_desc"] = app.description;
        item["app_url"] = settings_.httpBase + "/app/" + std::to_string(app.id);
        values.append(item);
      }
      v["values"] = values;
      return compressedReply(v);
    }
    case 1011: {
      std::optional<Account> a = ownAccount();
      const std::optional<std::int64_t> appId = integer(body, "app_id");
      if (!a || !appId) return reply(result(kBadRequest));
      const auto app = std::find_if(kApps.begin(), kApps.end(), [&](const RecommendedApp& r) { return r.id == *appId; });
      if (app == kApps.end()) return reply(result(kBadRequest));
      if (!storage_.claimAppReward(a->id, app->id)) return reply(result(kAlreadyRewarded));
      a->gold += app->reward;
      storage_.saveAccount(*a);
      Json::Value v = result(kOk);
      v["game_money"] = Json::Int64(a->gold);
      v["c_game_money"] = app->reward;
      return reply(v);
    }
    case 2004: {
      std::optional<Account> a = ownAccount();
      const std::optional<std::int64_t> goldChange = integer(body, "c_game_money");
      const std::optional<std::int64_t> diamondChange = integer(body, "c_diamond");
      // Buying items only ever costs: a positive change would be the client paying itself.
      if (!a || !goldChange || !diamondChange || *goldChange > 0 || *diamondChange > 0) {
        return reply(result(kBadRequest));
      }
      if (a->gold + *goldChange < 0 || a->diamonds + *diamondChange < 0) return reply(result(kNotEnoughMoney));
      a->gold += *goldChange;
      a->diamonds += *diamondChange;
      storage_.saveAccount(*a);
      lastReports_.erase(a->id);  // a new round: its report counts
      Json::Value v = result(kOk);
      v["game_money"] = Json::Int64(a->gold);
      v["diamond"] = Json::Int64(a->diamonds);
      return reply(v);
    }
    case 2005: return reply(offerList(kGoldOffers));
    case 2007: return reply(offerList(kHeartOffers));
    case 2013: return reply(offerList(kSlotOffers));
    case 2006:
    case 2008:
    case 2014: {
      std::optional<Account> a = ownAccount();
      const std::optional<std::int64_t> id = integer(body, "id");
      if (!a || !id) return reply(result(kBadRequest));
      const int listType = request.command == 2006 ? 0 : request.command == 2008 ? 1 : 2;
      const Offer* offer = findOffer(listType, *id);
      if (!offer) return reply(result(kUnknownOffer));
      if (a->diamonds < offer->diamonds) return reply(result(kNotEnoughMoney));
      if (listType == 2 && (offer->quantity != a->itemSlots + 1 || offer->quantity > kMaxItemSlots)) {
        return reply(result(kBadRequest));
      }
      a->diamonds -= offer->diamonds;
      Json::Value v = result(kOk);
      v["diamond"] = Json::Int64(a->diamonds);
      if (listType == 0) {
        a->gold += offer->quantity;
        v["game_money"] = Json::Int64(a->gold);
      } else if (listType == 1) {
        a->extraHearts += offer->quantity;
        v["life_num"] = a->extraHearts;
      } else {
        a->itemSlots = offer->quantity;
        v["prop_num"] = a->itemSlots;
      }
      storage_.saveAccount(*a);
      return reply(v);
    }
    case 2009: {
      std::optional<Account> a = ownAccount();
      const std::optional<std::int64_t> score = integer(body, "score");
      if (!a || !score || *score < 0 || *score > kMaxPlausibleScore) return reply(result(kBadRequest));
      // A phone that logs in again while its results are open sends the same report again.
      if (auto last = lastReports_.find(a->id);
          last != lastReports_.end() && last->second.loggedInSince && last->second.score == *score) {
        return reply(last->second.reply);
      }
      const int gainedExperience = int(*score / 500 + 1);
      const int gainedGold = int(*score / 100);
      int gainedDiamonds = 0;
      bool levelled = false;
      a->experience += gainedExperience;
      while (a->experience >= upgradeExperience(a->level)) {
        a->experience -= int(upgradeExperience(a->level));
        ++a->level;
        levelled = true;
        gainedDiamonds += upgradeDiamonds(a->level);
      }
      a->gold += gainedGold;
      a->diamonds += gainedDiamonds;
      int scoreCode = 0;
      if (*score > a->bestScore) {
        a->bestScore = *score;
        scoreCode |= 1;
      }
      const std::optional<std::int64_t> contestBest = storage_.contestScore(week, a->id);
      if (*score > 0 && (!contestBest || *score > *contestBest)) scoreCode |= 2;
      if (*score > 0) storage_.recordContestScore(week, a->id, *score);
      storage_.saveAccount(*a);
      Json::Value v = result(kOk);
      v["level"] = a->level;
      v["c_exp"] = gainedExperience;
      v["exp"] = a->experience;
      v["score"] = Json::Int64(*score);
      v["score_code"] = scoreCode;
      v["level_code"] = !levelled ? 0 : gainedDiamonds > 0 ? 2 : 1;
      v["c_game_money"] = gainedGold;
      v["game_money"] = Json::Int64(a->gold);
      v["c_diamond"] = gainedDiamonds;
      v["diamond"] = Json::Int64(a->diamonds);
      lastReports_[a->id] = LastReport{*score, v, false};
      return reply(v);
    }
    case 2010: {
      Json::Value v = result(kOk);
      v["countdown"] = Json::Int64(secondsToWeekEnd(now));
      Json::Value values(Json::arrayValue);
      for (std::size_t i = 0; i < kWeeklyRewardDiamonds.size(); ++i) {
        Json::Value item;
        item["ranking"] = int(i + 1);
        item["diamond"] = kWeeklyRewardDiamonds[i];
        values.append(item);
      }
      v["values"] = values;
      return reply(v);
    }
    case 2011: {
      const std::optional<Account> a = ownAccount();
      if (!a) return reply(result(kBadRequest));
      Json::Value v = result(kOk);
      v["my_ranking"] = storage_.rankOf(week, a->id).value_or(kNotRanked);
      v["match_score"] = Json::Int64(storage_.contestScore(week, a->id).value_or(0));
      Json::Value top(Json::arrayValue);
      for (const RankedScore& r : storage_.topScores(week, 10)) {
        Json::Value item;
        item["ranking"] = r.ranking;
        item["head_version"] = r.account.headVersion;
        item["account"] = Json::Int64(r.account.id);
        item["score"] = Json::Int64(r.score);
        item["nickname"] = r.account.nickname;
        item["head_portrait"] =
            r.account.headVersion > 0 ? settings_.httpBase + "/head/" + std::to_string(r.account.id) + ".jpg" : "";
        top.append(item);
      }
      v["top_ten"] = top;
      return reply(v);
    }
    case 2012: {
      const std::optional<Account> a = ownAccount();
      if (!a) return compressedReply(result(kBadRequest));
      const int start = int(std::clamp<std::int64_t>(integer(body, "start_index").value_or(0), 0, 1 << 30));
      Json::Value v = result(kOk);
      v["total"] = storage_.awardCount(a->id);
      Json::Value values(Json::arrayValue);
      for (const Award& award : storage_.awards(a->id, start, kAwardPageSize)) {
        Json::Value item;
        item["c_diamond"] = Json::Int64(award.diamonds ? award.amount : 0);
        item["c_game_money"] = Json::Int64(award.diamonds ? 0 : award.amount);
        item["ranking"] = award.ranking;
        item["itime"] = award.timeText;
        values.append(item);
      }
      v["values"] = values;
      return compressedReply(v);
    }
    case 2016: {
      std::optional<Account> a = ownAccount();
      const std::optional<std::int64_t> id = integer(body, "id");
      const std::optional<std::string> purchaseId = text(body, "purchase_id");
      if (!a || !id || (body.isMember("purchase_id") && !isPurchaseId(purchaseId))) {
        return reply(result(kBadRequest));
      }
      const auto offer = std::find_if(kStoreOffers.begin(), kStoreOffers.end(),
                                      [&](const StoreOffer& o) { return o.id == *id; });
      if (offer == kStoreOffers.end()) return reply(result(kUnknownOffer));
      return reply(creditStorePurchase(*a, offer->id, offer->diamonds, purchaseId));
    }
    case 2018: {
      std::optional<Account> a = ownAccount();
      const std::optional<std::int64_t> hearts = integer(body, "life_num");
      if (!a || !hearts || *hearts < 0 || *hearts > a->extraHearts) return reply(result(kBadRequest));
      // The phone only reports spending extra hearts, never gaining them.
      a->extraHearts = int(*hearts);
      storage_.saveAccount(*a);
      return reply(result(kOk));
    }
    case 2019: {
      const std::optional<Account> a = ownAccount();
      const std::optional<std::int64_t> id = integer(body, "id");
      const std::optional<std::int64_t> payType = integer(body, "pay_type");
      const std::optional<std::string> purchaseId = text(body, "purchase_id");
      if (!a || !id || !payType || (body.isMember("purchase_id") && !isPurchaseId(purchaseId))) {
        return reply(result(kBadRequest));
      }
      if (purchaseId) {
        storage_.announceIdentifiedPurchase(a->id, *purchaseId, int(*id), int(*payType));
      } else {
        storage_.announcePurchase(a->id, int(*id), int(*payType));
      }
      return reply(result(kOk));
    }
    default:
      std::printf("server: command %d is not one the game sends; ignored\n", request.command);
      return std::nullopt;
  }
}

}  // namespace server
