#include "sqlite_storage.h"

#include <gtest/gtest.h>

#include "diagnostic_capture.h"
#include "logic/scratch_dir.h"
#include "storage_faults.h"

namespace server {
namespace {

class SqliteStorageTransaction : public ::testing::Test {
 protected:
  SqliteStorageTransaction() : path_(scratch_.path() + "server.db"), storage_(SqliteStorage::open(path_)), faults_(path_) {
    player_.udid = "d1";
    player_.nickname = "First";
    player_.gold = 100;
    EXPECT_TRUE(storage_->createAccount(player_));
  }

  // Pays the player `gold` and writes an award mail for it: two writes that belong together.
  bool pay(std::int64_t gold) {
    Account a = player_;
    a.gold += gold;
    return storage_->saveAccount(a) && storage_->addAward(a.id, Award{false, gold, 0, "2026-12-28"});
  }
  std::int64_t gold() { return storage_->accountById(player_.id).value_or(Account{}).gold; }

  ScratchDir scratch_;
  std::string path_;
  testing::DiagnosticCapture diagnostics_;
  std::unique_ptr<SqliteStorage> storage_;
  testing::StorageFaults faults_;
  Account player_;
};

TEST_F(SqliteStorageTransaction, KeepsTheWritesOnlyWhenTheWorkSucceeds) {
  const std::string before = faults_.dump();
  EXPECT_FALSE(storage_->transaction([&] { return pay(5) && false; }));
  EXPECT_EQ(faults_.dump(), before);
  EXPECT_TRUE(storage_->transaction([&] { return pay(5); }));
  EXPECT_EQ(gold(), 105);
  EXPECT_EQ(storage_->awardCount(player_.id), 1);
}

// A full disk or an I/O error can make SQLite roll the whole transaction back by itself; the
// second write failing that way must still leave nothing and no transaction behind.
TEST_F(SqliteStorageTransaction, AWriteThatRolledEverythingBackLeavesTheNextTransactionFree) {
  for (const char* raise : {"ABORT", "ROLLBACK"}) {
    const std::string before = faults_.dump();
    faults_.failWrites("INSERT", "awards", raise);
    EXPECT_FALSE(storage_->transaction([&] { return pay(5); })) << raise;
    faults_.heal();
    EXPECT_EQ(faults_.dump(), before) << raise;
  }
  EXPECT_TRUE(storage_->transaction([&] { return pay(7); }));
  EXPECT_EQ(gold(), 107);
  EXPECT_FALSE(diagnostics_.saw("already open")) << diagnostics_.text();
}

// Another process reading the file refuses the commit; the transaction must not stay open,
// or every later write would wait in it and be lost with the process.
TEST_F(SqliteStorageTransaction, ACommitRefusedByAReaderUndoesTheWritesAndClosesTheTransaction) {
  const std::string before = faults_.dump();
  faults_.holdReadLock();
  EXPECT_FALSE(storage_->transaction([&] { return pay(5); }));
  faults_.release();
  EXPECT_TRUE(diagnostics_.saw("COMMIT failed")) << diagnostics_.text();
  EXPECT_EQ(faults_.dump(), before);

  EXPECT_TRUE(storage_->transaction([&] { return pay(9); }));
  EXPECT_NE(faults_.dump().find(" 109 "), std::string::npos) << "another connection sees the commit";
}

TEST_F(SqliteStorageTransaction, AFileLockedByAWriterRefusesTheTransactionBeforeItsWork) {
  faults_.holdWriteLock();
  bool ran = false;
  EXPECT_FALSE(storage_->transaction([&] { return ran = true; }));
  faults_.release();
  EXPECT_FALSE(ran) << "nothing may be half written while another process writes";
  EXPECT_TRUE(diagnostics_.saw("BEGIN IMMEDIATE failed")) << diagnostics_.text();
}

}  // namespace
}  // namespace server
