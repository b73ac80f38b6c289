#include "game_rules.h"

#include <json/json.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "account_hearts.h"
#include "diagnostics.h"
#include "game_catalog.h"
#include "json_body.h"
#include "round_check.h"
#include "session_token.h"
#include "store_receipt.h"

namespace server {
namespace {

constexpr std::int64_t kWeekSeconds = 7 * 24 * 3600;
// 1970-01-01 was a Thursday; the first Monday is four days later.
constexpr std::int64_t kFirstMonday = 4 * 24 * 3600;

constexpr int kAppPageSize = 5;
constexpr int kAwardPageSize = 10;
constexpr int kNotRanked = 100000;
constexpr std::int64_t kMaxPlausibleScore = 10'000'000;
constexpr int kWelcomeDiamonds = 5;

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
  kStorageFailed = 11,
  kRoundRefused = 12,
  kOutdatedClient = 13,
  kReceiptRefused = 14,
  kNoHeart = 15,
};

std::string writeJson(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

std::string compress(const std::string& text) {
  uLongf size = compressBound(uLong(text.size()));
  std::string out(size, '\0');
  if (::compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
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
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    width += length == 1 ? 1 : 2;
    i += length;
  }
  return width;
}

// C0 controls, DEL and the C1 controls (two bytes in UTF-8): none is a printable name, and a
// NUL would cut the name short wherever it is read as a C string.
bool hasControlCharacter(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7f) return true;
    if (c == 0xc2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xa0 &&
        static_cast<unsigned char>(name[i + 1]) >= 0x80) {
      return true;
    }
  }
  return false;
}

std::int64_t upgradeExperience(int level) { return std::int64_t(level * level * level + 20); }
int upgradeDiamonds(int level) { return level > 0 && level % 2 == 1 ? level / 30 + 1 : 0; }

Json::Value result(int code) {
  Json::Value v(Json::objectValue);
  v["res_code"] = code;
  return v;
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

// The identities phones give their purchases and changes: letters, digits and '-', 1 to 64 of
// them.
bool isIdentity(const std::optional<std::string>& id) {
  return id && !id->empty() && id->size() <= 64 &&
         std::all_of(id->begin(), id->end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Runs `work` in one storage transaction: its writes are kept only when it returns kOk; any
// other code (a refusal, or kStorageFailed from a write that failed) undoes them all. A
// transaction that cannot begin or commit is kStorageFailed too. The phone takes every code
// but 0 as "not done": it keeps an unconfirmed store purchase and reports it after its next
// login, and a failed registration can be sent again.
int inOneTransaction(Storage& storage, int command, const std::function<int()>& work) {
  int code = kStorageFailed;
  if (!storage.transaction([&] {
        code = work();
        return code == kOk;
      }) &&
      code == kOk) {
    code = kStorageFailed;
  }
  if (code == kStorageFailed) {
    diagnostic("server: command " + std::to_string(command) +
               ": storage failed, nothing of it kept; answered " + std::to_string(kStorageFailed));
  }
  return code;
}

ResultCode savedOrFailed(bool saved) { return saved ? kOk : kStorageFailed; }

// The hearts as they stand at `now` on the server's clock, for every reply that tells the
// phone its hearts: the count and the seconds to the next refilled one (0 when full).
void putHearts(Json::Value& reply, Account account, std::int64_t now) {
  refillHearts(account, now);
  reply["hearts"] = heartCount(account);
  reply["next_heart_seconds"] = Json::Int64(secondsToNextHeart(account, now));
}

}  // namespace

GameRules::GameRules(Storage& storage, RulesSettings settings)
    : storage_(storage), settings_(std::move(settings)) {
  if (!settings_.now) settings_.now = [] { return std::int64_t(std::time(nullptr)); };
  if (!settings_.checkRound) {
    const double ahead = settings_.acceptFastRounds ? 1e9 : kRoundTimeAhead;
    settings_.checkRound = [ahead](const IssuedRound& round, const std::string& recording,
                                   std::int64_t score, std::int64_t now) {
      return server::checkRound(round, recording, score, now, ahead);
    };
  }
}

std::int64_t GameRules::contestWeek(std::int64_t now) {
  const std::int64_t since = now - kFirstMonday;
  return since >= 0 ? since / kWeekSeconds : (since - kWeekSeconds + 1) / kWeekSeconds;
}

std::int64_t GameRules::secondsToWeekEnd(std::int64_t now) {
  return (contestWeek(now) + 1) * kWeekSeconds + kFirstMonday - now;
}

void GameRules::settleFinishedWeeks(std::int64_t week) {
  if (settledBefore_ == week) return;
  for (const std::int64_t finished : storage_.unsettledWeeks(week)) {
    if (!settleWeek(finished)) return;
  }
  settledBefore_ = week;
}

bool GameRules::settleWeek(std::int64_t week) {
  // The week is marked settled together with every reward it pays: a failure on the way keeps
  // none of it, and the next request settles the week again. Another server process settling
  // the same week waits on the settled mark until this one commits and then finds it taken.
  const bool settled = storage_.transaction([&] {
    if (!storage_.markWeekSettled(week)) return false;
    const std::string when = formatDate((week + 1) * kWeekSeconds + kFirstMonday);
    for (const RankedScore& r : storage_.topScores(week, int(kWeeklyRewardDiamonds.size()))) {
      std::optional<Account> a = storage_.lockAccount(r.account.id);
      if (!a) continue;
      const int diamonds = kWeeklyRewardDiamonds[std::size_t(r.ranking - 1)];
      a->diamonds += diamonds;
      if (!storage_.saveAccount(*a) ||
          !storage_.addAward(a->id, Award{true, diamonds, r.ranking, when})) {
        return false;
      }
    }
    return true;
  });
  if (settled) return true;
  // Settled by another process meanwhile is settled too: only a week still open has failed.
  const std::vector<std::int64_t> open = storage_.unsettledWeeks(week + 1);
  return std::find(open.begin(), open.end(), week) == open.end();
}

Json::Value GameRules::changeAccount(const Call& call, std::int64_t id,
                                     const std::function<int(Account&, Json::Value&)>& change) {
  Json::Value reply;
  const int code = inOneTransaction(storage_, call.command, [&]() -> int {
    std::optional<Account> a = storage_.lockAccount(id);
    if (!a) return kStorageFailed;
    if (std::optional<Json::Value> first = firstAnswer(call, id)) {
      reply = *first;
      return kOk;
    }
    const int changed = change(*a, reply);
    return changed == kOk ? keepIdentity(call, id, reply) : changed;
  });
  return code == kOk ? reply : result(code);
}

std::optional<Json::Value> GameRules::firstAnswer(const Call& call, std::int64_t account) {
  if (!call.requestId) return std::nullopt;
  const std::optional<AppliedRequest> applied = storage_.appliedRequest(account, *call.requestId);
  if (!applied) return std::nullopt;
  Json::Value reply;
  std::string errors;
  if (applied->command != call.command || !parseBody(applied->reply, reply, errors)) {
    diagnostic("server: command " + std::to_string(call.command) + ": request " + *call.requestId +
               " was applied as command " + std::to_string(applied->command));
    return result(kBadRequest);
  }
  return reply;
}

int GameRules::keepIdentity(const Call& call, std::int64_t account, Json::Value& reply) {
  if (!call.requestId) return kOk;
  reply["request_id"] = *call.requestId;
  return savedOrFailed(
      storage_.keepAppliedRequest(account, *call.requestId, {call.command, writeJson(reply)}));
}

std::optional<Reply> GameRules::handle(const Request& request, Session& session) {
  const std::int64_t now = settings_.now();
  const std::int64_t week = contestWeek(now);
  // Weeks are settled lazily: the first request of a new week pays the rewards of every week
  // that ended since the last settlement.
  settleFinishedWeeks(week);

  Json::Value body;
  std::string errors;
  if (!request.body.empty() && !parseBody(request.body, body, errors)) {
    diagnostic("server: command " + std::to_string(request.command) +
               ": body is not JSON we take (" + errors + ")");
    return badRequest(request.command);
  }
  const std::optional<std::string> requestId = text(body, "request_id");
  if (body.isObject() && body.isMember("request_id") && !isIdentity(requestId)) {
    diagnostic("server: command " + std::to_string(request.command) +
               ": request_id is not an identity we take");
    return Reply{request.command, writeJson(result(kBadRequest))};
  }
  const Call call{request.command, body, session, now, week, requestId};
  // Every answer to a change the phone named names it too, refusals included, so the phone
  // knows which of its waiting changes is answered.
  auto reply = [&](Json::Value v) {
    if (requestId && v.isObject() && !v.isMember("request_id")) v["request_id"] = *requestId;
    return Reply{request.command, writeJson(v)};
  };
  auto compressedReply = [&](const Json::Value& v) {
    return Reply{request.command, compress(writeJson(v))};
  };

  switch (request.command) {
    case 1001:
      return reply(login(call));
    case 1003:
      return reply(registerPlayer(call));
    case 1010:
      return compressedReply(recommendedApps(call));
    case 1011:
      return reply(rewardApp(call));
    case 2004:
      return reply(buyItems(call));
    case 2005:
      return reply(offerList(kGoldOffers));
    case 2007:
      return reply(offerList(kHeartOffers));
    case 2013:
      return reply(offerList(kSlotOffers));
    case 2006:
    case 2008:
    case 2014:
      return reply(exchange(call));
    case 2009:
      return reply(reportScore(call));
    case 2010:
      return reply(contestRewards(call));
    case 2011:
      return reply(ranking(call));
    case 2012:
      return compressedReply(awardMails(call));
    case 2016:
      return reply(creditPurchase(call));
    case 2018:
      return reply(spendHearts(call));
    case 2019:
      return reply(announcePurchase(call));
    default:
      diagnostic("server: command " + std::to_string(request.command) +
                 " is not one the game sends; ignored");
      return std::nullopt;
  }
}

Reply GameRules::badRequest(int command) {
  const std::string text = writeJson(result(kBadRequest));
  // The phone inflates every reply to these two, refusals included.
  return Reply{command, command == 1010 || command == 2012 ? compress(text) : text};
}

// Requests that name an account must come from the connection that logged in as it.
std::optional<std::int64_t> GameRules::ownAccountId(const Call& call) {
  const std::optional<std::int64_t> id = integer(call.body, "account");
  if (!id || !call.session.account || *id != *call.session.account) {
    diagnostic("server: command " + std::to_string(call.command) + ": account " +
               (id ? std::to_string(*id) : "missing") + " does not match this connection's login");
    return std::nullopt;
  }
  return id;
}

std::optional<Account> GameRules::ownAccount(const Call& call) {
  const std::optional<std::int64_t> id = ownAccountId(call);
  return id ? storage_.accountById(*id) : std::nullopt;
}

Json::Value GameRules::userInfo(const Account& a) const {
  Json::Value v = result(kOk);
  v["account"] = Json::Int64(a.id);
  v["nickname"] = a.nickname;
  v["head_portrait"] =
      a.headVersion > 0 ? settings_.httpBase + "/head/" + std::to_string(a.id) + ".jpg" : "";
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
}

// Logs in by device identifier and binds the connection to the account.
Json::Value GameRules::login(const Call& call) {
  const std::optional<std::string> udid = text(call.body, "UDID");
  if (!udid || udid->empty()) return result(kBadRequest);
  // The session is kept together with reading the account: a login is one step of the storage.
  const std::string token = newSessionToken();
  bool kept = false;
  const std::optional<Account> a =
      token.empty() ? storage_.accountByUdid(*udid)
                    : storage_.accountWithNewSession(*udid, sessionTokenDigest(token),
                                                     call.now + kSessionSeconds, kept);
  if (!a) return result(kUnknownDevice);
  call.session.account = a->id;
  Json::Value v = userInfo(*a);
  putHearts(v, *a, call.now);
  if (kept) {
    v["session_token"] = token;
  } else {
    diagnostic("server: account " + std::to_string(a->id) +
               ": no session could be kept; its login goes without");
  }
  return v;
}

// A new session token for the account's HTTP requests, added to a login or registration reply.
// Only its digest is kept; without a kept digest the reply goes without one (and the phone's
// photo upload is refused until its next login).
Json::Value GameRules::withSession(Json::Value reply, std::int64_t account, std::int64_t now) {
  const std::string token = newSessionToken();
  if (!token.empty() &&
      storage_.addSession(sessionTokenDigest(token), account, now + kSessionSeconds)) {
    reply["session_token"] = token;
  } else {
    diagnostic("server: account " + std::to_string(account) +
               ": no session could be kept; its login goes without");
  }
  return reply;
}

// Creates an account with the starting purse and the welcome award.
Json::Value GameRules::registerPlayer(const Call& call) {
  const std::optional<std::string> udid = text(call.body, "UDID");
  const std::optional<std::string> nickname = text(call.body, "nickname");
  if (!udid || udid->empty() || !nickname || hasControlCharacter(*nickname))
    return result(kBadRequest);
  // The same registration again (its reply was lost): the account it made, bound once more.
  if (const std::optional<Account> made =
          call.requestId ? storage_.accountByUdid(*udid) : std::nullopt) {
    if (std::optional<Json::Value> first = firstAnswer(call, made->id)) {
      if ((*first)["res_code"] != kOk) return *first;
      call.session.account = made->id;
      return withSession(*first, made->id, call.now);
    }
  }
  const int width = nicknameWidth(*nickname);
  if (width <= 3) return result(kNicknameTooShort);
  if (width >= 13) return result(kNicknameTooLong);
  if (storage_.accountByUdid(*udid)) return result(kDeviceRegistered);
  if (storage_.nicknameTaken(*nickname)) return result(kNicknameTaken);
  Account a;
  a.udid = *udid;
  a.nickname = *nickname;
  a.gold = 2000;
  a.diamonds = 20;
  // The account, its welcome award and the registration's identity are kept together or not
  // at all, so a failed registration can simply be tried again.
  Json::Value v;
  const int code = inOneTransaction(storage_, call.command, [&]() -> int {
    if (!storage_.createAccount(a)) {
      // Another registration may have taken the name or this device since the checks above;
      // otherwise the database failed, and the player may simply try again.
      if (storage_.nicknameTaken(*nickname)) return kNicknameTaken;
      if (storage_.accountByUdid(*udid)) return kDeviceRegistered;
      return kStorageFailed;
    }
    a.diamonds += kWelcomeDiamonds;
    if (!storage_.addAward(a.id, Award{true, kWelcomeDiamonds, 0, formatDate(call.now)}) ||
        !storage_.saveAccount(a)) {
      return kStorageFailed;
    }
    v = userInfo(a);
    putHearts(v, a, call.now);
    return keepIdentity(call, a.id, v);
  });
  if (code != kOk) return result(code);
  call.session.account = a.id;
  return withSession(v, a.id, call.now);
}

// One page of the recommended apps.
Json::Value GameRules::recommendedApps(const Call& call) const {
  const std::int64_t start =
      std::max<std::int64_t>(0, integer(call.body, "start_index").value_or(0));
  // The game's language type (0 or 1 Chinese, 2 English); a client that sends none gets English.
  const std::int64_t language = integer(call.body, "language").value_or(2);
  const bool chinese = language == 0 || language == 1;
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
    item["app_name"] = chinese ? app.nameChinese : app.name;
    item["app_desc"] = chinese ? app.descriptionChinese : app.description;
    item["app_url"] = settings_.httpBase + "/app/" + std::to_string(app.id);
    values.append(item);
  }
  v["values"] = values;
  return v;
}

// Pays an app's reward in gold, once per player.
Json::Value GameRules::rewardApp(const Call& call) {
  std::optional<Account> a = ownAccount(call);
  const std::optional<std::int64_t> appId = integer(call.body, "app_id");
  if (!a || !appId) return result(kBadRequest);
  const RecommendedApp* app = findApp(*appId);
  if (!app) return result(kBadRequest);
  // The claim and the gold are kept together: a claim without its gold would refuse the retry.
  const int code = inOneTransaction(storage_, call.command, [&]() -> int {
    if (!storage_.claimAppReward(a->id, app->id)) return kAlreadyRewarded;
    if (!(a = storage_.lockAccount(a->id))) return kStorageFailed;
    a->gold += app->reward;
    return savedOrFailed(storage_.saveAccount(*a));
  });
  if (code != kOk) return result(code);
  Json::Value v = result(kOk);
  v["game_money"] = Json::Int64(a->gold);
  v["c_game_money"] = app->reward;
  return v;
}

namespace {

// The items of a 2004 ("items": distinct goods types the player's level has unlocked, no more
// than the item slots) and the costs it names must agree with the price list.
bool itemsMatchCosts(const Json::Value& list, const Account& a, std::int64_t goldChange,
                     std::int64_t diamondChange, std::vector<int>& items) {
  if (!list.isArray() || list.size() > Json::ArrayIndex(a.itemSlots)) return false;
  std::int64_t gold = 0;
  std::int64_t diamonds = 0;
  for (const Json::Value& entry : list) {
    if (!entry.isInt() || entry.asInt() < 0 || entry.asInt() >= int(kItemPrices.size()))
      return false;
    const ItemPrice& item = kItemPrices[std::size_t(entry.asInt())];
    if (item.unlockLevel > a.level ||
        std::find(items.begin(), items.end(), item.type) != items.end())
      return false;
    (item.inDiamonds ? diamonds : gold) += item.price;
    items.push_back(item.type);
  }
  return goldChange == -gold && diamondChange == -diamonds;
}

// A round identity: 128 random bits as hexadecimal text.
std::string newRoundId() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  std::string id;
  for (unsigned char b : bytes) {
    constexpr char kHex[] = "0123456789abcdef";
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

}  // namespace

// Takes the price of the items chosen for a round and hands out the round: its identity and
// the seed it is played from.
Json::Value GameRules::buyItems(const Call& call) {
  std::optional<Account> a = ownAccount(call);
  const std::optional<std::int64_t> goldChange = integer(call.body, "c_game_money");
  const std::optional<std::int64_t> diamondChange = integer(call.body, "c_diamond");
  // Buying items only ever costs: a positive change would be the client paying itself.
  if (!a || !goldChange || !diamondChange || *goldChange > 0 || *diamondChange > 0) {
    return result(kBadRequest);
  }
  if (std::optional<Json::Value> first = firstAnswer(call, a->id)) return *first;
  if (!call.body.isMember("items")) {
    diagnostic(
        "server: command 2004 without \"items\": a client too old to have its rounds verified; "
        "answered " +
        std::to_string(kOutdatedClient));
    return result(kOutdatedClient);
  }
  IssuedRound round;
  if (!itemsMatchCosts(call.body["items"], *a, *goldChange, *diamondChange, round.items)) {
    diagnostic("server: command 2004: the items and their costs do not match the price list");
    return result(kBadRequest);
  }
  unsigned char seed[4];
  round.id = newRoundId();
  if (round.id.empty() || RAND_bytes(seed, sizeof seed) != 1) return result(kStorageFailed);
  round.account = a->id;
  round.seed = std::uint32_t(seed[0]) | std::uint32_t(seed[1]) << 8 | std::uint32_t(seed[2]) << 16 |
               std::uint32_t(seed[3]) << 24;
  round.issuedAt = call.now;
  // The price, the round's heart, the round it paid for and the request's identity are kept
  // together.
  std::optional<Account> heartless;
  Json::Value v = changeAccount(call, a->id, [&](Account& now, Json::Value& v) -> int {
    // The heart is taken on the server's clock: a phone whose clock ran ahead shows hearts
    // that are not there yet, and is told so.
    if (!spendHeart(now, call.now)) {
      heartless = now;
      return kNoHeart;
    }
    if (now.gold + *goldChange < 0 || now.diamonds + *diamondChange < 0) return kNotEnoughMoney;
    if (settings_.firstRoundSeed) {
      // Counted under the account's lock: one player's rounds, served by any process, are
      // counted one after another.
      const std::int64_t before = storage_.roundCount();
      if (before < 0) return kStorageFailed;
      round.seed = std::uint32_t(*settings_.firstRoundSeed + std::uint64_t(before));
    }
    now.gold += *goldChange;
    now.diamonds += *diamondChange;
    v = result(kOk);
    v["game_money"] = Json::Int64(now.gold);
    v["diamond"] = Json::Int64(now.diamonds);
    v["round_id"] = round.id;
    v["seed"] = Json::Int64(round.seed);
    putHearts(v, now, call.now);
    return savedOrFailed(storage_.saveAccount(now) && storage_.addRound(round));
  });
  if (heartless && v["res_code"] == kNoHeart) {
    diagnostic("server: command 2004 of account " + std::to_string(a->id) +
               ": no heart to pay the round with; answered " + std::to_string(kNoHeart));
    putHearts(v, *heartless, call.now);
  }
  return v;
}

// Spends diamonds on a gold, heart or item-slot offer (2006, 2008, 2014).
Json::Value GameRules::exchange(const Call& call) {
  std::optional<Account> a = ownAccount(call);
  const std::optional<std::int64_t> id = integer(call.body, "id");
  if (!a || !id) return result(kBadRequest);
  const OfferKind kind = call.command == 2006   ? OfferKind::kGold
                         : call.command == 2008 ? OfferKind::kHearts
                                                : OfferKind::kItemSlots;
  const Offer* offer = findOffer(kind, *id);
  if (!offer) return result(kUnknownOffer);
  // The phone's own count ("hearts", sent by phones that kept the refilling hearts themselves)
  // is checked for its form only: the server counts the hearts on its own clock now.
  const std::optional<std::int64_t> phoneHearts = integer(call.body, "hearts");
  if (call.body.isMember("hearts") && (!phoneHearts || *phoneHearts < 0))
    return result(kBadRequest);
  return changeAccount(call, a->id, [&](Account& now, Json::Value& v) -> int {
    if (now.diamonds < offer->diamonds) return kNotEnoughMoney;
    // An item slot offer's quantity is the maximum it gives: only the next one up can be bought.
    if (kind == OfferKind::kItemSlots &&
        (offer->quantity != now.itemSlots + 1 || offer->quantity > kMaxItemSlots)) {
      return kBadRequest;
    }
    now.diamonds -= offer->diamonds;
    v = result(kOk);
    v["diamond"] = Json::Int64(now.diamonds);
    if (kind == OfferKind::kGold) {
      now.gold += offer->quantity;
      v["game_money"] = Json::Int64(now.gold);
    } else if (kind == OfferKind::kHearts) {
      // Bought hearts fill the refilling five first; only what lies above five is extra.
      addHearts(now, offer->quantity, call.now);
      v["life_num"] = now.extraHearts;
      putHearts(v, now, call.now);
    } else {
      now.itemSlots = offer->quantity;
      v["prop_num"] = now.itemSlots;
    }
    return savedOrFailed(storage_.saveAccount(now));
  });
}

// Books a round's score: experience, gold, levels and the contest, once the round's replay has
// shown the score was played.
Json::Value GameRules::reportScore(const Call& call) {
  // The account itself is read under its lock below, once the round has been checked.
  const std::optional<std::int64_t> me = ownAccountId(call);
  const std::optional<std::int64_t> score = integer(call.body, "score");
  if (!me || !score || *score < 0 || *score > kMaxPlausibleScore) return result(kBadRequest);
  if (std::optional<Json::Value> first = firstAnswer(call, *me)) return *first;
  const std::optional<std::string> roundId = text(call.body, "round_id");
  const std::optional<std::string> recording = text(call.body, "recording");
  if (!roundId || !recording) {
    diagnostic(
        "server: command 2009 without a round and its recording: a client too old to have its "
        "rounds "
        "verified; nothing counted, answered " +
        std::to_string(kOutdatedClient));
    return result(kOutdatedClient);
  }
  auto refuse = [&](const std::string& why) {
    diagnostic("server: command 2009: round " + roundId->substr(0, 32) + " of account " +
               std::to_string(*me) + " refused (" + why + "); nothing counted, answered " +
               std::to_string(kRoundRefused));
    return result(kRoundRefused);
  };
  const std::optional<IssuedRound> round = storage_.round(*roundId);
  if (!round || round->account != *me)
    return refuse("no such round was handed out to this account");
  if (round->reported) {
    // A phone that logs in again while its results are open sends the same report again: it
    // gets the answer it missed. Another report of the same round is refused.
    Json::Value earlier;
    std::string errors;
    if (round->recording == *recording && parseBody(round->reply, earlier, errors)) return earlier;
    return refuse("the round was reported already");
  }
  const RoundCheck check = settings_.checkRound(*round, *recording, *score, call.now);
  if (check.refusal) return refuse(*check.refusal);

  // The contest score, the round's pay, the round marked reported and the request's identity
  // are kept together; a failure answers no success, and the report counts when it comes again.
  // The same round reported through two processes at once: the second fails its mark here and
  // is answered from the round when sent again.
  return changeAccount(call, *me, [&](Account& now, Json::Value& v) -> int {
    const int gainedExperience = int(*score / 500 + 1);
    const int gainedGold = int(*score / 100);
    int gainedDiamonds = 0;
    bool levelled = false;
    now.experience += gainedExperience;
    while (now.experience >= upgradeExperience(now.level)) {
      now.experience -= int(upgradeExperience(now.level));
      ++now.level;
      levelled = true;
      gainedDiamonds += upgradeDiamonds(now.level);
    }
    now.gold += gainedGold;
    now.diamonds += gainedDiamonds;
    int scoreCode = 0;
    if (*score > now.bestScore) {
      now.bestScore = *score;
      scoreCode |= 1;
    }
    const std::optional<std::int64_t> contestBest = storage_.contestScore(call.week, now.id);
    if (*score > 0 && (!contestBest || *score > *contestBest)) scoreCode |= 2;
    v = result(kOk);
    v["level"] = now.level;
    v["c_exp"] = gainedExperience;
    v["exp"] = now.experience;
    v["score"] = Json::Int64(*score);
    v["score_code"] = scoreCode;
    v["level_code"] = !levelled ? 0 : gainedDiamonds > 0 ? 2 : 1;
    v["c_game_money"] = gainedGold;
    v["game_money"] = Json::Int64(now.gold);
    v["c_diamond"] = gainedDiamonds;
    v["diamond"] = Json::Int64(now.diamonds);
    if ((*score != 0 && !storage_.recordContestScore(call.week, now.id, *score)) ||
        !storage_.saveAccount(now) ||
        !storage_.markRoundReported(*roundId, *recording, writeJson(v))) {
      return kStorageFailed;
    }
    return kOk;
  });
}

// The countdown to the week's end and the rewards by ranking.
Json::Value GameRules::contestRewards(const Call& call) const {
  Json::Value v = result(kOk);
  v["countdown"] = Json::Int64(secondsToWeekEnd(call.now));
  Json::Value values(Json::arrayValue);
  for (std::size_t i = 0; i < kWeeklyRewardDiamonds.size(); ++i) {
    Json::Value item;
    item["ranking"] = int(i + 1);
    item["diamond"] = kWeeklyRewardDiamonds[i];
    values.append(item);
  }
  v["values"] = values;
  return v;
}

// The week's top ten and the player's own place.
Json::Value GameRules::ranking(const Call& call) {
  const std::optional<Account> a = ownAccount(call);
  if (!a) return result(kBadRequest);
  Json::Value v = result(kOk);
  v["my_ranking"] = storage_.rankOf(call.week, a->id).value_or(kNotRanked);
  v["match_score"] = Json::Int64(storage_.contestScore(call.week, a->id).value_or(0));
  Json::Value top(Json::arrayValue);
  for (const RankedScore& r : storage_.topScores(call.week, 10)) {
    Json::Value item;
    item["ranking"] = r.ranking;
    item["head_version"] = r.account.headVersion;
    item["account"] = Json::Int64(r.account.id);
    item["score"] = Json::Int64(r.score);
    item["nickname"] = r.account.nickname;
    item["head_portrait"] = r.account.headVersion > 0 ? settings_.httpBase + "/head/" +
                                                            std::to_string(r.account.id) + ".jpg"
                                                      : "";
    top.append(item);
  }
  v["top_ten"] = top;
  return v;
}

// One page of the player's award mails, newest first.
Json::Value GameRules::awardMails(const Call& call) {
  const std::optional<Account> a = ownAccount(call);
  if (!a) return result(kBadRequest);
  const int start =
      int(std::clamp<std::int64_t>(integer(call.body, "start_index").value_or(0), 0, 1 << 30));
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
  return v;
}

// Credits a store purchase against its announcement: once per identity, or one open
// announcement per report without one.
Json::Value GameRules::creditPurchase(const Call& call) {
  std::optional<Account> a = ownAccount(call);
  const std::optional<std::int64_t> id = integer(call.body, "id");
  const std::optional<std::string> purchaseId = text(call.body, "purchase_id");
  if (!a || !id || (call.body.isMember("purchase_id") && !isIdentity(purchaseId))) {
    return result(kBadRequest);
  }
  const StoreOffer* offer = findStoreOffer(*id);
  if (!offer) return result(kUnknownOffer);
  const std::optional<std::string> token = text(call.body, "receipt_token");
  const std::optional<std::string> signature = text(call.body, "receipt_signature");
  if (!token || !signature) {
    diagnostic("server: command 2016 without a store receipt: nothing credited, answered " +
               std::to_string(kOutdatedClient));
    return result(kOutdatedClient);
  }
  auto refuse = [&](const std::string& why) {
    diagnostic("server: command 2016 of account " + std::to_string(a->id) + ": " + why +
               "; nothing credited, answered " + std::to_string(kReceiptRefused));
    return result(kReceiptRefused);
  };
  if (!receiptIsValid(settings_.storePublicKey, *token, offer->id, *signature)) {
    return refuse("the receipt is not the store's for this offer");
  }
  // The receipt is marked credited together with the diamonds it pays, so a failure between the
  // two cannot leave a purchase paid for and refused on its retry.
  const int code = inOneTransaction(storage_, call.command, [&]() -> int {
    // The account's lock first: two reports of one purchase from two processes take turns.
    if (!(a = storage_.lockAccount(a->id))) return kStorageFailed;
    if (const std::optional<Storage::CreditedReceipt> credited = storage_.creditedReceipt(*token)) {
      // A report seen before (its reply lost, or sent again after a login) is answered again
      // without paying twice; another account's copy of the receipt pays nothing.
      return credited->account == a->id ? kOk : kReceiptRefused;
    }
    if (!storage_.markReceiptCredited(*token, a->id, offer->id)) return kStorageFailed;
    a->diamonds += offer->diamonds;
    return savedOrFailed(storage_.saveAccount(*a));
  });
  if (code == kReceiptRefused) return refuse("the receipt was credited to another account");
  if (code != kOk) return result(code);
  Json::Value v = result(kOk);
  if (purchaseId) v["purchase_id"] = *purchaseId;
  v["receipt_token"] = *token;
  v["diamond"] = Json::Int64(a->diamonds);
  return v;
}

// Lowers the extra hearts to what the phone reports.
Json::Value GameRules::spendHearts(const Call& call) {
  std::optional<Account> a = ownAccount(call);
  const std::optional<std::int64_t> hearts = integer(call.body, "life_num");
  if (!a || !hearts) return result(kBadRequest);
  return changeAccount(call, a->id, [&](Account& now, Json::Value& v) -> int {
    // The phone only reports spending extra hearts, never gaining them. The round's own 2004
    // has taken its heart already, so a phone in step reports what is here and changes nothing.
    if (*hearts < 0 || *hearts > now.extraHearts) return kBadRequest;
    now.extraHearts = int(*hearts);
    v = result(kOk);
    v["life_num"] = now.extraHearts;
    putHearts(v, now, call.now);
    return savedOrFailed(storage_.saveAccount(now));
  });
}

// Opens a store purchase of one of the six offers.
Json::Value GameRules::announcePurchase(const Call& call) {
  const std::optional<Account> a = ownAccount(call);
  const std::optional<std::int64_t> id = integer(call.body, "id");
  const std::optional<std::int64_t> payType = integer(call.body, "pay_type");
  const std::optional<std::string> purchaseId = text(call.body, "purchase_id");
  if (!a || !id || !payType || (call.body.isMember("purchase_id") && !isIdentity(purchaseId))) {
    return result(kBadRequest);
  }
  const StoreOffer* offer = findStoreOffer(*id);
  if (!offer) return result(kUnknownOffer);
  const bool kept =
      purchaseId ? storage_.announceIdentifiedPurchase(a->id, *purchaseId, offer->id, int(*payType))
                 : storage_.announcePurchase(a->id, offer->id, int(*payType));
  if (!kept) {
    diagnostic("server: command 2019: storage failed, nothing of it kept; answered " +
               std::to_string(kStorageFailed));
    return result(kStorageFailed);
  }
  return result(kOk);
}

}  // namespace server
