// Reply handlers of the content layer: a good, an error and a malformed body for each, and
// the routing of requests.
#include "net/net_data_manager.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/mutable_data.h"
#include "logic/scratch_dir.h"
#include "net/frame_builder.h"
#include "net/inflate.h"
#include "net/loopback_peer.h"
#include "net/net_manager.h"
#include "net/net_settings.h"
#include "net/recording_receivers.h"
#include "net/reply_bounds.h"
#include "platform/testing/test_host_services.h"

namespace {

using net_test::RecordingLogic;
using Calls = std::vector<std::string>;

// compressBound gives the largest size the packed text can take, so the buffer is large enough;
// compress then writes the real length into `size`, and resize cuts the rest off.
std::string compressed(std::string const& text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<Bytef const*>(text.data()),
           text.size());
  out.resize(size);
  return out;
}

// The value of body_msg is itself JSON held in a string, so its quotes are escaped and the handler
// has to parse it a second time. No comma follows, so it must be the last member of a body.
char const* const kAccountNumbers =
    R"("body_msg":"{\"game_money\":1500,\"diamond\":20,\"top_score\":9000,\"exp\":12,\"level\":3,\"prop_num\":4,\"life_num\":2,\"ad_block\":true}")";

// `extra` lands between two members, so it must be empty or end with a comma. It carries the
// optional fields: without head_version the expected call shows version 0, as in RegisterGood.
std::string accountReply(std::string const& extra) {
  return R"({"res_code":0,"account":77,"nickname":"Mia","head_portrait":"http://h/77.jpg","app_version":"1.2",)" +
         extra + kAccountNumbers + "}";
}

// One row of the table: a reply body and the exact menu calls, in order, that it must lead to. An
// empty list means that the menu hears nothing.
struct ReplyCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  char const* name;
  int command;
  std::string body;  // JSON text; compressed here for 1010 and 2012
  Calls expected;
  bool diagnostic = false;  // one line expected
};

// googletest finds this overload through the namespace of ReplyCase; without it a failure would
// print the raw bytes of the struct.
void PrintTo(ReplyCase const& c, std::ostream* out) { *out << c.name; }

// Replies to login, register, item purchase, score, reward list, ranking, awards and diamond
// purchase pass the server's error code on, and report -1 when a needed field is missing or
// mistyped. App rewards report 0 and 0 in both cases, while app lists, shop lists and exchanges
// report nothing. A mistyped field also costs one printed line, except for purchase_id, which is
// skipped silently while the diamonds are still delivered.
std::vector<ReplyCase> replyCases() {
  // The recorded form has its own order: id, level, downloads, reward and "new", so this entry
  // starts 5:2:900:300:new, followed by icon address, name, description and app address.
  std::string app =
      R"({"app_id":5,"app_level":2,"app_downloads":900,"app_reward":300,"app_icon":"http://i/5.png","app_name":"Sky","app_desc":"fly","app_url":"http://s/5"})";
  std::string player =
      R"({"ranking":1,"head_version":3,"account":42,"score":12000,"nickname":"Ann","head_portrait":"http://h/42.jpg"})";
  // Some expectations need working out. Offers are ordered by `several`, ties in the order sent:
  // ids 1, 2, 3, 4 with 5, 1, 5, 3 come out as 2, 4, 1, 3. An award becomes kind, amount, ranking
  // and date: 5 diamonds give 1:5:0, 400 game money at rank 3 gives 0:400:3. A ranking that fails
  // reports 100000 as the player's own place. Server hearts follow the main call and need both
  // fields; 200 seconds are accepted, while 481 seconds or a count of -1 are refused.
  return {
      {"LoginGood",
       1001,
       accountReply(R"("head_version":2,)"),
       {"Login(0,77/Mia/http://h/77.jpg/2/1.2/1500/20/9000/12/3/4/2/1)"}},
      {"LoginUnknownDevice", 1001, R"({"res_code":2})", {"Login(2,null)"}},
      {"LoginMistypedAccount",
       1001,
       R"({"res_code":0,"account":"77","nickname":"Mia","head_portrait":"","head_version":0,"app_version":"1",)" +
           std::string(kAccountNumbers) + "}",
       {"Login(-1,null)"},
       true},
      {"LoginMistypedNestedNumbers",
       1001,
       R"({"res_code":0,"account":77,"nickname":"Mia","head_portrait":"","head_version":0,"app_version":"1","body_msg":"{\"game_money\":\"lots\"}"})",
       {"Login(-1,null)"},
       true},
      {"LoginWithoutResultCode", 1001, R"({"account":77})", {"Login(-1,null)"}, true},
      {"RegisterGood",
       1003,
       accountReply(""),
       {"Register(0,77/Mia/http://h/77.jpg/0/1.2/1500/20/9000/12/3/4/2/1)"}},
      {"RegisterNameTaken", 1003, R"({"res_code":5})", {"Register(5,null)"}},
      {"RegisterMissingNickname",
       1003,
       R"({"res_code":0,"account":77,"head_portrait":"","app_version":"1",)" +
           std::string(kAccountNumbers) + "}",
       {"Register(-1,null)"},
       true},
      {"AppsGood",
       1010,
       R"({"total":12,"values":[)" + app + "]}",
       {"Apps([5:2:900:300:new:http://i/5.png:Sky:fly:http://s/5],12)"}},
      {"AppsWithoutValues", 1010, R"({"total":12})", {}},
      {"AppsMistypedEntry", 1010, R"({"total":12,"values":[{"app_id":"5"}]})", {}, true},
      {"AppRewardGood",
       1011,
       R"({"res_code":0,"game_money":5000,"c_game_money":300})",
       {"AppReward(5000,300)"}},
      {"AppRewardAlreadyPaid", 1011, R"({"res_code":7})", {"AppReward(0,0)"}},
      {"AppRewardMistyped",
       1011,
       R"({"res_code":0,"game_money":"x","c_game_money":300})",
       {"AppReward(0,0)"},
       true},
      {"BuyItemsGood",
       2004,
       R"({"res_code":0,"game_money":900,"diamond":15})",
       {"GameStart(0,900,15)"}},
      {"BuyItemsTooPoor", 2004, R"({"res_code":8})", {"GameStart(8,0,0)"}},
      {"BuyItemsMissingDiamonds",
       2004,
       R"({"res_code":0,"game_money":900})",
       {"GameStart(-1,0,0)"},
       true},
      {"ShopSortedStably",
       2005,
       R"({"res_code":0,"values":[{"id":1,"several":5,"diamond":9},{"id":2,"several":1,"diamond":2},{"id":3,"several":5,"diamond":8},{"id":4,"several":3,"diamond":5}]})",
       {"Shop(0,[2:1:2][4:3:5][1:5:9][3:5:8])"}},
      {"ShopListOne",
       2007,
       R"({"res_code":0,"values":[{"id":7,"several":1,"diamond":3}]})",
       {"Shop(1,[7:1:3])"}},
      {"ShopListTwo", 2013, R"({"res_code":0,"values":[]})", {"Shop(2,)"}},
      {"ShopError", 2005, R"({"res_code":1})", {}},
      {"ShopMistypedOffer",
       2007,
       R"({"res_code":0,"values":[{"id":7,"several":"one","diamond":3}]})",
       {},
       true},
      {"ExchangeGoldGood",
       2006,
       R"({"res_code":0,"diamond":10,"game_money":6000})",
       {"ExchangeGold(10,6000)"}},
      {"ExchangeGoldError", 2006, R"({"res_code":8})", {}},
      {"ExchangeGoldNotAnObject", 2006, R"([1,2])", {}, true},
      {"ExchangeHeartGood",
       2008,
       R"({"res_code":0,"diamond":8,"life_num":3})",
       {"ExchangeHeart(8,3)"}},
      {"ExchangeHeartError", 2008, R"({"res_code":8})", {}},
      {"ExchangeHeartMissingHearts", 2008, R"({"res_code":0,"diamond":8})", {}, true},
      {"ScoreGood",
       2009,
       R"({"res_code":0,"level":4,"c_exp":25,"exp":60,"score":12000,"score_code":3,"level_code":2,"c_game_money":120,"game_money":2120,"c_diamond":1,"diamond":21})",
       {"ReportScore(0,4,25,60,12000,3,2,120,2120,1,21)"}},
      {"ScoreError", 2009, R"({"res_code":1})", {"ReportScore(1,0,0,0,0,0,0,0,0,0,0)"}},
      {"ScoreMistyped",
       2009,
       R"({"res_code":0,"level":4.5,"c_exp":25,"exp":60,"score":1,"score_code":3,"level_code":2,"c_game_money":1,"game_money":2,"c_diamond":1,"diamond":21})",
       {"ReportScore(-1,0,0,0,0,0,0,0,0,0,0)"},
       true},
      {"RewardsGood",
       2010,
       R"({"res_code":0,"countdown":3600,"values":[{"ranking":1,"diamond":50},{"ranking":2,"diamond":30}]})",
       {"Rewards(0,3600,[1:50][2:30])"}},
      {"RewardsError", 2010, R"({"res_code":1})", {"Rewards(1,0,)"}},
      {"RewardsMistypedEntry",
       2010,
       R"({"res_code":0,"countdown":3600,"values":[{"ranking":1}]})",
       {"Rewards(-1,0,)"},
       true},
      {"RankingGood",
       2011,
       R"({"res_code":0,"my_ranking":4,"match_score":8800,"top_ten":[)" + player + "]}",
       {"Ranking(0,[1:42:Ann:12000:3:http://h/42.jpg],4,8800)"}},
      {"RankingError", 2011, R"({"res_code":1})", {"Ranking(1,,100000,0)"}},
      {"RankingPlayerWithoutName",
       2011,
       R"({"res_code":0,"my_ranking":4,"match_score":8800,"top_ten":[{"ranking":1,"head_version":3,"account":42,"score":1,"head_portrait":""}]})",
       {"Ranking(-1,,100000,0)"},
       true},
      {"AwardsGood",
       2012,
       R"({"res_code":0,"total":3,"values":[{"c_diamond":5,"c_game_money":0,"ranking":0,"itime":"2026-12-28"},{"c_diamond":0,"c_game_money":400,"ranking":3,"itime":"2026-12-21"}]})",
       {"Awards(0,[1:5:0:2026-12-28][0:400:3:2026-12-21],3)"}},
      {"AwardsError", 2012, R"({"res_code":1})", {"Awards(1,,0)"}},
      {"AwardsMistypedTotal",
       2012,
       R"({"res_code":0,"total":"3","values":[]})",
       {"Awards(-1,,0)"},
       true},
      {"ItemSlotsGood", 2014, R"({"res_code":0,"diamond":5,"prop_num":4})", {"ExchangeBag(5,4)"}},
      {"ItemSlotsError", 2014, R"({"res_code":9})", {}},
      {"ItemSlotsMistyped", 2014, R"({"res_code":0,"diamond":5,"prop_num":true})", {}, true},
      {"PurchaseGood", 2016, R"({"res_code":0,"diamond":130})", {"BuyDiamond(0,130)"}},
      {"PurchaseError", 2016, R"({"res_code":10})", {"BuyDiamond(10,0)"}},
      {"PurchaseMistyped", 2016, R"({"res_code":0,"diamond":"130"})", {"BuyDiamond(-1,0)"}, true},
      {"PurchaseNamed",
       2016,
       R"({"res_code":0,"diamond":80,"purchase_id":"ab-1"})",
       {"PurchaseId(ab-1)", "BuyDiamond(0,80)"}},
      {"PurchaseNameMistyped",
       2016,
       R"({"res_code":0,"diamond":80,"purchase_id":7})",
       {"BuyDiamond(0,80)"}},
      {"NoticeIgnored", 2019, R"({"res_code":0})", {}},
      // The server's count of hearts, after the reply's own handling, from the replies that
      // change hearts only.
      {"LoginWithServerHearts",
       1001,
       accountReply(R"("head_version":2,"hearts":7,"next_heart_seconds":0,)"),
       {"Login(0,77/Mia/http://h/77.jpg/2/1.2/1500/20/9000/12/3/4/2/1)", "ServerHearts(7,0)"}},
      {"RegisterWithServerHearts",
       1003,
       accountReply(R"("hearts":5,"next_heart_seconds":0,)"),
       {"Register(0,77/Mia/http://h/77.jpg/0/1.2/1500/20/9000/12/3/4/2/1)", "ServerHearts(5,0)"}},
      {"BuyItemsWithServerHearts",
       2004,
       R"({"res_code":0,"game_money":900,"diamond":15,"hearts":3,"next_heart_seconds":200})",
       {"GameStart(0,900,15)", "ServerHearts(3,200)"}},
      {"BuyItemsWithoutAHeart",
       2004,
       R"({"res_code":15,"hearts":0,"next_heart_seconds":140})",
       {"GameStart(15,0,0)", "ServerHearts(0,140)"}},
      {"ExchangeHeartWithServerHearts",
       2008,
       R"({"res_code":0,"diamond":8,"life_num":3,"hearts":8,"next_heart_seconds":0})",
       {"ExchangeHeart(8,3)", "ServerHearts(8,0)"}},
      {"HeartsReportWithServerHearts",
       2018,
       R"({"res_code":0,"life_num":1,"hearts":6,"next_heart_seconds":0})",
       {"ServerHearts(6,0)"}},
      {"ServerHeartsOnlyFromHeartReplies",
       2006,
       R"({"res_code":0,"diamond":10,"game_money":6000,"hearts":9,"next_heart_seconds":0})",
       {"ExchangeGold(10,6000)"}},
      {"ServerHeartsBelowZero",
       2004,
       R"({"res_code":15,"hearts":-1,"next_heart_seconds":140})",
       {"GameStart(15,0,0)"},
       true},
      {"ServerHeartsPastOnePeriod",
       2018,
       R"({"res_code":0,"hearts":2,"next_heart_seconds":481})",
       {},
       true},
      {"ServerHeartsMistyped",
       2018,
       R"({"res_code":0,"hearts":"2","next_heart_seconds":100})",
       {},
       true},
      {"ServerHeartsHalfSent", 2018, R"({"res_code":0,"hearts":2})", {}},
  };
}

class ReplyHandlerTest : public ::testing::TestWithParam<ReplyCase> {
 protected:
  // No connection is needed, since the tests hand replies straight to ReceiveMessage; the null
  // stands where the network manager would be.
  void SetUp() override { content.init(nullptr, &logic); }
  RecordingLogic logic;
  NetDataManager content;
};

TEST_P(ReplyHandlerTest, DeliversWhatTheReplySays) {
  ReplyCase const& c = GetParam();
  ZVMutableData body;
  body.AppenString(c.command == 1010 || c.command == 2012 ? compressed(c.body) : c.body);
  // Everything printed between here and GetCapturedStdout is counted below, one line for each
  // diagnostic, so a handler that complains twice fails too.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(content.ReceiveMessage(c.command, &body));
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(logic.menu.calls, c.expected);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), c.diagnostic ? 1 : 0) << printed;
  // Each reply in the table, even one with a mistyped field, is announced to the logic manager
  // exactly once by its command.
  EXPECT_EQ(logic.noticed, std::vector<int>{c.command});
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyHandlerTest, ::testing::ValuesIn(replyCases()),
                         [](auto const& info) { return std::string(info.param.name); });

class ContentLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { content.init(nullptr, &logic); }
  // True means that the message is done with, even if it was dropped; false means that it stays
  // queued. Empty text stands for a reply with no body at all. The body lives only for this call.
  bool receive(int command, std::string const& text) {
    ZVMutableData body;
    body.AppenString(text);
    return content.ReceiveMessage(command, text.empty() ? nullptr : &body);
  }
  RecordingLogic logic;
  NetDataManager content;
};

TEST_F(ContentLayerTest, UnparsableBodiesAreDroppedWithoutNotice) {
  testing::internal::CaptureStdout();
  // True here means dropped: a body that cannot be parsed would not parse on a later tick either.
  // Unlike a reply with a mistyped field, it is not announced in `noticed`.
  EXPECT_TRUE(receive(2006, "{\"res_code\":0,"));
  EXPECT_TRUE(receive(2006, std::string(200, '[') + std::string(200, ']')));
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);
  EXPECT_TRUE(logic.menu.calls.empty());
  EXPECT_TRUE(logic.noticed.empty());
}

// What the server refuses in a request is refused in a reply: comments (one could hide a quote
// from the bracket count, and jsoncpp then threw from deep inside its recursion) and a nesting
// deeper than 64, however it is dressed.
TEST_F(ContentLayerTest, BodiesTheServerWouldRefuseAreDroppedWithOneLine) {
  const std::string deep(200, '[');
  // The third and fourth bodies would be good replies without their comments, so accepting them
  // would show up as a menu call. In the last, a bare bracket counter runs down to -100 and back
  // up to 0, never passing 64, though the text is no valid JSON.
  const std::string cases[] = {
      "/*\"*/" + deep,
      "/*\"*/" + deep + std::string(200, ']'),
      "// note\n{\"res_code\":0,\"diamond\":1,\"game_money\":2}",
      "{\"res_code\":0 /* inside */,\"diamond\":1,\"game_money\":2}",
      std::string(100, ']') + std::string(100, '['),
  };
  for (const std::string& text : cases) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(receive(2006, text));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1)
        << text.substr(0, 40) << ": " << printed;
  }
  EXPECT_TRUE(logic.menu.calls.empty());
}

// When unpacking fails the reply is handled as if its body were null: no menu call, but the
// command is still noticed, in contrast to text that does not parse.
TEST_F(ContentLayerTest, BrokenCompressedBodyCountsAsNoBody) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(receive(2012, "not a zlib stream"));
  std::string truncated = compressed(R"({"res_code":0,"total":0,"values":[]})");
  // A zlib stream ends in a 4-byte checksum. Cutting 3 bytes leaves the data whole but the
  // checksum incomplete, and that must be refused as well.
  EXPECT_TRUE(receive(2012, truncated.substr(0, truncated.size() - 3)));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(logic.menu.calls.empty());
  EXPECT_EQ(logic.noticed, (std::vector<int>{2012, 2012}));
}

TEST_F(ContentLayerTest, ConnectionEventsReachTheLogicManager) {
  for (int event : {6000, 6001, 6002, 6003, 6005})
    EXPECT_TRUE(content.ReceiveMessage(event, nullptr));
  EXPECT_EQ(logic.menu.calls,
            (Calls{"Reconnect()", "Reconnect()", "NetError()", "NetError()", "NetError()"}));
  logic.menu.calls.clear();
  logic.mainStatus = 2;
  logic.roundExists = true;
  EXPECT_TRUE(content.ReceiveMessage(6002, nullptr));
  EXPECT_TRUE(logic.menu.calls.empty());
}

TEST_F(ContentLayerTest, RoutingFollowsTheScreen) {
  std::string exchange = R"({"res_code":0,"diamond":1,"game_money":2})";
  logic.mainStatus = 0;
  EXPECT_FALSE(content.IsNotDealOrReDealInfo());
  EXPECT_FALSE(receive(2006, exchange));            // no screen: stays queued
  EXPECT_TRUE(receive(1001, R"({"res_code":2})"));  // login is handled anywhere
  logic.mainStatus = 2;
  // True while the status names a screen whose object is not there yet: status 2 without a round,
  // or status 1 without a menu. Status 0, with no screen at all, gives false, although the
  // exchange reply stays queued then too.
  EXPECT_TRUE(content.IsNotDealOrReDealInfo());
  logic.roundExists = true;
  EXPECT_FALSE(content.IsNotDealOrReDealInfo());
  EXPECT_TRUE(receive(2006, exchange));  // a round handles nothing
  logic.mainStatus = 1;
  logic.menuExists = false;
  EXPECT_TRUE(content.IsNotDealOrReDealInfo());
  EXPECT_EQ(logic.menu.calls, Calls{"Login(2,null)"});
}

TEST_F(ContentLayerTest, NullBodiesDoNothing) {
  // These commands report -1 for a malformed body, but for a null body the menu is told nothing,
  // not even an error.
  for (int command : {1001, 1003, 2004, 2009, 2011, 2016})
    EXPECT_TRUE(content.ReceiveMessage(command, nullptr));
  EXPECT_TRUE(logic.menu.calls.empty());
}

TEST(UserBaseInfoTest, ReadsTheNestedNumbers) {
  UserInfo info;
  Json::Value text(
      R"({"game_money":1,"diamond":2,"top_score":3,"exp":4,"level":5,"prop_num":6,"life_num":0,"ad_block":false})");
  EXPECT_TRUE(NetDataManager::GetUserBaseInfo(&info, &text));
  // The fields that this function does not read keep their defaults: account 0, empty name,
  // picture and app version, picture version 0. The eight nested values follow in the order of the
  // text, with ad_block as 0.
  EXPECT_EQ(net_test::RecordingMenu::account(info), "0///0//1/2/3/4/5/6/0/0");
  // A value that is not a string holds no nested text and must be refused, not converted; so must
  // a null UserInfo.
  Json::Value notText(5);
  EXPECT_FALSE(NetDataManager::GetUserBaseInfo(&info, &notText));
  EXPECT_FALSE(NetDataManager::GetUserBaseInfo(nullptr, &text));
}

// HTTP replies: the request record comes back with the reply.
class HttpReplyTest : public ContentLayerTest {
 protected:
  void SetUp() override {
    ContentLayerTest::SetUp();
    host.setWritableDirectory(directory);
  }
  void reply(int command, std::string const& record, std::string const& bytes, int result,
             int status) {
    ZVMutableData request, body;
    request.AppenString(record);
    body.AppenString(bytes);
    content.ReceiveHttpMessage(command, &request, bytes.empty() ? nullptr : &body, result, status);
  }
  static std::string fileText(std::string const& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  platform::TestHostServices host;
  ScratchDir scratch;
  // Initialised from `scratch`, so it must stay declared after it. The path ends in a separator,
  // as file names are appended to it directly.
  std::string directory = scratch.path();
  // 450 bytes are enough to be stored, whereas a test below has 399 refused. They are no real
  // picture: valid image data is not needed for a reply to be stored.
  std::string image = std::string(450, '\x7f');
};

TEST_F(HttpReplyTest, UploadReportsSuccessOnlyFor200) {
  std::string record = R"({"httpType":2,"url":"http://h/puf","account":7})";
  reply(9001, record, "", 0, 200);
  // Success needs more than a finished transfer: this reply fails by its status although the
  // transfer result is 0, and the next one failed before there was a status.
  reply(9001, record, "", 0, 500);
  reply(9001, record, "", 7, 0);
  EXPECT_EQ(logic.menu.calls, (Calls{"Upload(0)", "Upload(1)", "Upload(1)"}));
}

TEST_F(HttpReplyTest, PhotoIsWrittenUnderTheUidAndReported) {
  reply(9002, R"({"httpType":0,"url":"http://h/77.jpg","uid":77,"ver":2,"self":true})", image, 0,
        200);
  std::string path = directory + "head77.jpg";
  EXPECT_EQ(logic.menu.calls, Calls{"HeadImage(77," + path + ")"});
  EXPECT_EQ(fileText(path), image);
}

TEST_F(HttpReplyTest, IconIsWrittenUnderTheAppIdAndReported) {
  reply(9000, R"({"httpType":0,"url":"http://i/5.png","appID":5})", image, 0, 200);
  EXPECT_EQ(logic.menu.calls, Calls{"AppIcon(5,http://i/5.png)"});
  EXPECT_EQ(fileText(directory + "Icon5.png"), image);
}

TEST_F(HttpReplyTest, ShortFailedOrUnreadableRepliesAreIgnored) {
  testing::internal::CaptureStdout();
  // The replies fail for different reasons: too short, status 404, uid sent as text, unreadable
  // record, and twice one byte over the limit. Six replies print only four lines, so two of them
  // are passed over silently.
  reply(9002, R"({"uid":78,"self":false})", std::string(399, 'x'), 0, 200);
  reply(9002, R"({"uid":78,"self":false})", image, 0, 404);
  reply(9002, R"({"uid":"78","self":false})", image, 0, 200);
  reply(9000, "not json", image, 0, 200);
  // Larger than any picture the game shows: not written out in the tick at all.
  reply(9002, R"({"uid":78,"self":false})", std::string(kMaxImageBytes + 1, 'x'), 0, 200);
  reply(9000, R"({"url":"http://i/6.png","appID":6})", std::string(kMaxImageBytes + 1, 'x'), 0,
        200);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(logic.menu.calls.empty());
  EXPECT_FALSE(std::ifstream(directory + "head78.jpg").good());
  EXPECT_FALSE(std::ifstream(directory + "Icon6.png").good());
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 4) << printed;
}

// Requests: which queue each one reaches while the connection is still opening.
TEST(RequestRoutingTest, EachRequestTakesItsPath) {
  RecordingLogic logic;
  NetManager net;
  NetDataManager content;
  content.init(&net, &logic);
  // A listener whose accept queue is full: the connection stays "connecting".
  net_test::LoopbackListener silent(0);
  // Nothing accepts on this socket. Three connects fill its queue, so that the one the manager
  // makes next finds no room and stays pending.
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) fillers.push_back(net_test::connectWithoutWaiting(silent.port()));
  // These settings are shared by the whole process. They have to be in place before the first send
  // opens the connection, and are reset at the end for the tests that follow.
  sharedNetServerSettings().port = silent.port();
  // Connecting until the end of the test, however slowly the machine runs it.
  sharedNetServerSettings().connectTimeoutSeconds = static_cast<float>(net_test::kSafetyNetSeconds);
  ZVMutableData body;
  body.AppenString("{}\n");
  content.NoticeNetDataMgrSendMessage(1001, &body);
  content.NoticeNetDataMgrSendMessage(1003, &body);
  // Login and register share one waiting place: two requests, but a count of 1.
  EXPECT_EQ(net.WaitingCount(), 1u);
  for (int command : {1010, 1011, 2004, 2014, 2016, 2019})
    content.NoticeNetDataMgrSendMessage(command, &body);
  content.NoticeNetDataMgrSendMessage(2015, &body);
  // Seven requests have been sent since the check above, but only six are delayed, so one of these
  // commands takes another path.
  EXPECT_EQ(net.DelayedCount(), 6u);
  logic.mainStatus = 2;
  content.NoticeNetDataMgrSendMessage(2009, &body);
  EXPECT_EQ(net.DelayedCount(), 6u);
  EXPECT_EQ(net.SocketStatus(), 1);
  sharedNetServerSettings() = NetServerSettings{};
  for (int descriptor : fillers) close(descriptor);
}

}  // namespace

namespace {

TEST(InflateTest, RoundTripsAndRefusesWhatInflatesPastTheLimit) {
  std::string text = R"({"res_code":0,"total":0,"values":[]})";
  std::string packed = compressed(text);
  std::string out;
  ASSERT_TRUE(
      NetInflate(reinterpret_cast<unsigned char const*>(packed.data()), packed.size(), out));
  EXPECT_EQ(out, text);
  // One byte past the limit. A run of spaces packs so well that a check of the packed size alone
  // would not notice it.
  std::string bomb = compressed(std::string(kMaxInflatedBytes + 1, ' '));
  EXPECT_LT(bomb.size(), 10000u);
  // `out` still holds the text from the first call. A failure must clear it, or a caller could
  // take the old text for the result.
  EXPECT_FALSE(NetInflate(reinterpret_cast<unsigned char const*>(bomb.data()), bomb.size(), out));
  EXPECT_TRUE(out.empty());
}

// What a costly server sends over a real connection: a body that inflates far past any reply,
// and a JSON body of thousands of numbers. Both are dropped before the work they would cost,
// with one line each; the real reply behind them is delivered as ever.
TEST(MessageLayerAndContentTest, RepliesLongerThanAnyRealOneAreDroppedUnread) {
  net_test::LoopbackListener listener;
  sharedNetServerSettings().port = listener.port();
  RecordingLogic logic;
  NetManager net;
  NetDataManager content;
  net.init(&content);
  content.init(&net, &logic);
  // The list grows by two characters at a time from 2 to 64000, and the closing bracket makes
  // 64001, the length that the printed line below names.
  std::string numbers = "[0";
  while (numbers.size() < 64000) numbers += ",0";
  numbers += "]";
  // A valid app list padded with white space to a megabyte; compressed, a kilobyte.
  std::string padded = R"({"total":1,"values":[)" + std::string(1u << 20, ' ') + "]}";
  // The good reply comes last, so its delivery proves that the two before it were dealt with and
  // did not stop the stream.
  std::string stream = net_test::frame(2011, numbers) + net_test::frame(1010, compressed(padded)) +
                       net_test::frame(2006, R"({"res_code":0,"diamond":10,"game_money":6000})");
  net.Connect();
  int server = listener.acceptOne();
  ASSERT_GE(server, 0);
  // The client is read from inside NetMgrLoop, which runs on this thread, so sending from here
  // could block once the socket buffers are full. The sender also closes `server`.
  net_test::BackgroundSender sender(server, stream);
  testing::internal::CaptureStdout();
  // Kept in a variable, so that the capture is ended and the shared settings are restored before
  // the outcome is checked.
  bool delivered = net_test::waitUntil([&] { net.NetMgrLoop(0.025f); },
                                       [&] { return !logic.menu.calls.empty(); },
                                       "the reply behind the costly ones");
  std::string printed = testing::internal::GetCapturedStdout();
  sharedNetServerSettings() = NetServerSettings{};
  EXPECT_TRUE(delivered);
  EXPECT_EQ(logic.menu.calls, Calls{"ExchangeGold(10,6000)"});
  EXPECT_NE(printed.find("reply 2011: body of 64001 bytes is longer than any reply needs"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("reply 1010: compressed body cannot be inflated"), std::string::npos)
      << printed;
}

TEST(MessageLayerAndContentTest, ReplyWaitsUntilTheMenuExists) {
  RecordingLogic logic;
  logic.menuExists = false;
  NetManager net;
  NetDataManager content;
  net.init(&content);
  content.init(&net, &logic);
  std::string frame = net_test::frame(2006, R"({"res_code":0,"diamond":10,"game_money":6000})");
  net.SplitMessage(frame.data(), static_cast<int>(frame.size()));
  // The reply is not delivered while there is no menu; over several ticks it must stay in the
  // queue, exactly once, and not be lost.
  for (int i = 0; i < 3; ++i) net.NetMgrLoop(0.025f);
  EXPECT_TRUE(logic.menu.calls.empty());
  EXPECT_EQ(net.ReceivedCount(), 1u);
  logic.menuExists = true;
  net.NetMgrLoop(0.025f);
  EXPECT_EQ(logic.menu.calls, Calls{"ExchangeGold(10,6000)"});
  EXPECT_EQ(net.ReceivedCount(), 0u);
}

}  // namespace
