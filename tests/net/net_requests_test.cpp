// Request bodies: the exact text each request carries.
#include "net/net_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_settings.h"

namespace {

struct BodyCase {
  // Also becomes the test's name suffix, so it must be unique and limited to letters, digits and
  // underscores.
  char const* name;
  // Filled by calling the request builder while the cases are being set up, before any test body
  // runs, so it does not see settings that a test changes.
  std::string text;
  // Includes the newline that ends each body. Only a request that is not to be sent has an
  // entirely empty text; a request without parameters is "null" and a newline.
  std::string expected;
};

void PrintTo(BodyCase const& c, std::ostream* out) { *out << c.name; }

class RequestBodyTest : public ::testing::TestWithParam<BodyCase> {};

// Compares the whole text, so key order, spacing, number signs and the final newline all count.
// Spending 300 game money and 2 diamonds must read -300 and -2, and account 5000000000, which is
// above the 32-bit limit of 4294967296, must keep every digit.
TEST_P(RequestBodyTest, IsOneCompactLine) { EXPECT_EQ(GetParam().text, GetParam().expected); }

// jsoncpp writes object keys in sorted order.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RequestBodyTest,
    ::testing::Values(
        BodyCase{
            "Login", NetRequests::Login("dev-1", 0, 3),
            R"({"UDID":"dev-1","os_type":0,"package":"com.quentorfall.Lumerath","ur_type":3,"version":"1"})"
            "\n"},
        BodyCase{
            "Register", NetRequests::Register("dev-1", "Mia", 0, 0),
            R"({"UDID":"dev-1","nickname":"Mia","os_type":0,"package":"com.quentorfall.Lumerath","ur_type":0,"version":"1"})"
            "\n"},
        BodyCase{
            "BuyItemsAsNegativeChanges", NetRequests::BuyItems(77, 300, 2),
            R"({"account":77,"c_diamond":-2,"c_game_money":-300,"package":"com.quentorfall.Lumerath"})"
            "\n"},
        BodyCase{"ScoreIs64Bit", NetRequests::ReportScore(5000000000LL, 9000000000LL),
                 R"({"account":5000000000,"package":"com.quentorfall.Lumerath","score":9000000000})"
                 "\n"},
        BodyCase{"ContestRewardsIsNull", NetRequests::ContestRewards(), "null\n"},
        BodyCase{"Ranking", NetRequests::Ranking(77),
                 R"({"account":77})"
                 "\n"},
        BodyCase{"AwardPage", NetRequests::AwardPage(77, 10),
                 R"({"account":77,"package":"com.quentorfall.Lumerath","start_index":10})"
                 "\n"},
        BodyCase{"RecommendPage", NetRequests::RecommendPage(77, 5, 0, 2),
                 R"({"account":77,"language":2,"os_type":0,"start_index":5})"
                 "\n"},
        BodyCase{
            "PurchaseReport", NetRequests::PurchaseReport(77, 3, 1),
            R"({"account":77,"id":3,"package":"com.quentorfall.Lumerath","pay_success":0,"pay_type":1})"
            "\n"},
        BodyCase{
            "PurchaseReportWithIdentity", NetRequests::PurchaseReport(77, 3, 1, "ab-12"),
            R"({"account":77,"id":3,"package":"com.quentorfall.Lumerath","pay_success":0,"pay_type":1,)"
            R"("purchase_id":"ab-12"})"
            "\n"},
        BodyCase{
            "PurchaseStartWithIdentity", NetRequests::PurchaseStart(77, 3, 0, "ab-12"),
            R"({"account":77,"id":3,"package":"com.quentorfall.Lumerath","pay_type":0,"purchase_id":"ab-12"})"
            "\n"},
        BodyCase{"PurchaseStartWithoutIdentity", NetRequests::PurchaseStart(77, 3, 0, ""),
                 R"({"account":77,"id":3,"package":"com.quentorfall.Lumerath","pay_type":0})"
                 "\n"},
        BodyCase{"PhotoDownload", NetRequests::PhotoDownload("http://h/head/7.jpg", 7, 2, true),
                 R"({"httpType":0,"self":true,"uid":7,"url":"http://h/head/7.jpg","ver":2})"
                 "\n"},
        BodyCase{"ShortPhotoAddressSendsNothing",
                 NetRequests::PhotoDownload("http://h/", 7, 2, false), ""}),
    [](auto const& info) { return std::string(info.param.name); });

// PhotoUpload builds its address from the shared settings during the call, so host and port have
// to be set first.
TEST(PhotoUploadTest, GoesToTheConfiguredServer) {
  sharedNetServerSettings().host = "game.example";
  sharedNetServerSettings().httpPort = 18180;
  std::string record = NetRequests::PhotoUpload(77, "/tmp/p.jpg");
  // Reset before the checks because this test has no fixture to do it. The record is a finished
  // string and does not change with the settings.
  sharedNetServerSettings() = NetServerSettings{};
  EXPECT_NE(record.find(R"("url":"http://game.example:18180/puf")"), std::string::npos);
  // The account appears twice in the record: here as a quoted string, and below as a number.
  EXPECT_NE(record.find(R"("UpParamValue2":"77")"), std::string::npos);
  EXPECT_NE(record.find(R"("account":77)"), std::string::npos);
}

}  // namespace
