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

// A batch keeps the transactions inside it by one commit: each that fails is undone alone, and
// none is seen by another connection, or kept at all, before the batch's commit.
TEST_F(SqliteStorageTransaction, ABatchKeepsItsTransactionsByOneCommitAndEachFailsAlone) {
  const std::string before = faults_.dump();
  ASSERT_TRUE(storage_->beginBatch());
  EXPECT_FALSE(storage_->beginBatch()) << "batches do not nest";
  EXPECT_TRUE(storage_->transaction([&] { return pay(5); }));
  EXPECT_FALSE(storage_->transaction([&] { return pay(1000) && false; }));
  EXPECT_TRUE(storage_->transaction([&] {
    player_ = *storage_->lockAccount(player_.id);
    return pay(2);
  }));
  EXPECT_FALSE(storage_->transaction([&] { return storage_->transaction([] { return true; }); }))
      << "transactions do not nest inside a batch either";
  EXPECT_EQ(gold(), 107) << "the batch sees its own writes";
  EXPECT_EQ(faults_.dump(), before) << "another connection sees none of them yet";
  EXPECT_TRUE(storage_->endBatch());
  EXPECT_NE(faults_.dump().find(" 107 "), std::string::npos) << faults_.dump();
  EXPECT_EQ(storage_->awardCount(player_.id), 2);

  // A batch never ended, as when the process is killed, keeps nothing.
  const std::string kept = faults_.dump();
  ASSERT_TRUE(storage_->beginBatch());
  EXPECT_TRUE(storage_->transaction([&] {
    player_ = *storage_->lockAccount(player_.id);
    return pay(50);
  }));
  storage_.reset();
  EXPECT_EQ(faults_.dump(), kept);
}

// A failure that rolls the whole open transaction back (a full disk, an I/O error) takes the
// batch with it: its end says so, and the storage is free for the next one.
TEST_F(SqliteStorageTransaction, ABatchRolledBackOnTheWayIsNotKept) {
  const std::string before = faults_.dump();
  faults_.failWrites("INSERT", "awards", "ROLLBACK");
  ASSERT_TRUE(storage_->beginBatch());
  EXPECT_TRUE(storage_->transaction([&] {
    Account a = player_;
    a.gold += 5;
    return storage_->saveAccount(a);
  }));
  EXPECT_FALSE(storage_->transaction([&] { return pay(7); }));
  EXPECT_FALSE(storage_->endBatch());
  faults_.heal();
  EXPECT_EQ(faults_.dump(), before);
  EXPECT_TRUE(storage_->transaction([&] { return pay(9); }));
  EXPECT_EQ(gold(), 109);
}

}  // namespace
}  // namespace server
