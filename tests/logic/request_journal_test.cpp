/*
 * Checks the file that keeps requests for changes until they are confirmed. Each kept request gets
 * an identity that is also written into its JSON body, so entry and body must agree when the file
 * is read back. A new journal object on the same path stands for a restart.
 */
#include "logic/request_journal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "logic/diagnostic_capture.h"
#include "logic/scratch_dir.h"

namespace {

class RequestJournalTest : public ::testing::Test {
 protected:
  RequestJournal journal() {
    return RequestJournal(dir_.path() + "Requests.Info",
                          [this] { return "r-" + std::to_string(++made_); });
  }
  ScratchDir dir_;
  int made_ = 0;
};

TEST_F(RequestJournalTest, AChangeLeavesWithItsIdentityAndSurvivesARestart) {
  {
    RequestJournal j = journal();
    // The body is parsed and written anew: keys in alphabetical order, no newline, request_id
    // added.
    const PendingRequest* added =
        j.add(2004, 7, "{\"account\":7,\"c_game_money\":-100,\"c_diamond\":0}\n");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->id, "r-1");
    EXPECT_EQ(added->body, R"({"account":7,"c_diamond":0,"c_game_money":-100,"request_id":"r-1"})");
    // Kept under account 0, so unconfirmed(7) below leaves it out.
    j.add(1003, 0, R"({"UDID":"d","nickname":"Mia"})");
    EXPECT_EQ(j.add(2009, 7, "not json"), nullptr) << "sent as it is";
  }
  RequestJournal reopened = journal();
  reopened.load();
  ASSERT_EQ(reopened.entries().size(), 2u);
  EXPECT_EQ(reopened.entries()[0].command, 2004);
  EXPECT_EQ(reopened.unconfirmed(7).size(), 1u) << "a registration is not sent again by a login";
  EXPECT_TRUE(reopened.confirm("r-1"));
  EXPECT_FALSE(reopened.confirm("r-1"));
  reopened.dropAll(1003);
  EXPECT_TRUE(reopened.entries().empty());
}

TEST_F(RequestJournalTest, ChangesMadeBeforeTheFirstLoginTakeTheAccount) {
  RequestJournal j = journal();
  j.add(2018, 0, R"({"account":0,"life_num":1})");
  j.add(1003, 0, R"({"UDID":"d","nickname":"Mia"})");
  // Moves the change from account 0 to 42 in both the entry and its body, and passes over command
  // 1003.
  j.adopt(42);
  ASSERT_EQ(j.unconfirmed(42).size(), 1u);
  EXPECT_EQ(j.unconfirmed(42)[0].body, R"({"account":42,"life_num":1,"request_id":"r-1"})");
  EXPECT_EQ(j.oldest(1003)->account, 0);
}

TEST_F(RequestJournalTest, ADamagedLineIsSkippedWithOneLine) {
  {
    // The block closes the stream, so the lines are in the file before load() reads them.
    std::ofstream out(dir_.path() + "Requests.Info");
    out << "request r-1 2004 7 {\"request_id\":\"r-1\"}\n"
        << "request r-2 2004 7 {\"request_id\":\"r-9\"}\n"  // names another identity
        << "request r-3 1001 7 {\"request_id\":\"r-3\"}\n"  // not a change
        << "request r 4\n"
        << "garbage\n";
  }
  DiagnosticCapture diagnostics;
  RequestJournal j = journal();
  j.load();
  ASSERT_EQ(j.entries().size(), 1u);
  EXPECT_EQ(j.entries()[0].id, "r-1");
  EXPECT_EQ(diagnostics.lines().size(), 4u);
}

}  // namespace
