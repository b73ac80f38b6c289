#include "sqlite_storage.h"

#include <gtest/gtest.h>

#include "diagnostic_capture.h"
#include "logic/scratch_dir.h"
#include "storage_faults.h"

namespace server {
namespace {

class SqliteStorageTransaction : public ::testing::Test {
 protected:
  // A writer holding the file is waited for a moment only: the tests hold it until they let go.
  SqliteStorageTransaction()
      : path_(scratch_.path() + "server.db"),
        storage_(SqliteStorage::open(path_, 50)),
        faults_(path_) {
    player_.udid = "d1";
    player_.nickname = "First";
    player_.gold = 100;
    EXPECT_TRUE(storage_->createAccount(player_));
  }

  // Pays the player `gold` and writes an award mail for it: two writes that belong together.
  bool pay(std::int64_t gold) {
    Account a = player_;
    a.gold += gold;
    return storage_->saveAccount(a) &&
           storage_->addAward(a.id, Award{false, gold, 0, "2026-12-28"});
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

// The file keeps a write-ahead log: another process reading it holds no commit back (with a
// rollback journal it refused every commit until it let go), and it reads what it began with.
TEST_F(SqliteStorageTransaction, AReaderHoldsNoCommitBackAndKeepsWhatItBeganWith) {
  const std::string before = faults_.dump();
  faults_.holdReadLock();
  EXPECT_TRUE(storage_->transaction([&] { return pay(5); }));
  EXPECT_EQ(faults_.dump(), before) << "the reader's own snapshot";
  faults_.release();
  EXPECT_NE(faults_.dump().find(" 105 "), std::string::npos)
      << "another connection sees the commit";

  EXPECT_TRUE(storage_->transaction([&] { return pay(9); }));
  EXPECT_EQ(gold(), 109);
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
