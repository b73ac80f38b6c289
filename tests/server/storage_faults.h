#pragma once
// A second connection to a test's database file, standing in for what goes wrong under a
// running server: writes that fail (a full disk, a damaged file) and another process holding
// the file's locks. It also reads back everything the file holds, so a test can tell that a
// failed request kept nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace server::testing {

class StorageFaults {
 public:
  // `path` is a database file the server has already opened (its tables exist).
  explicit StorageFaults(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
  }
  ~StorageFaults() { sqlite3_close(db_); }
  StorageFaults(const StorageFaults&) = delete;
  StorageFaults& operator=(const StorageFaults&) = delete;

  // From now on every `event` ("INSERT", "UPDATE") on `table` fails. `raise` is ABORT (SQLite
  // undoes that statement only) or ROLLBACK (SQLite undoes the whole open transaction itself,
  // as it may on a full disk or an I/O error).
  void failWrites(const std::string& event, const std::string& table,
                  const std::string& raise = "ABORT") {
    run("CREATE TRIGGER injected_fault BEFORE " + event + " ON " + table + " BEGIN SELECT RAISE(" +
        raise + ", 'injected fault'); END");
  }
  void heal() { run("DROP TRIGGER IF EXISTS injected_fault"); }

  // Another process writing: the server cannot begin a write until release().
  void holdWriteLock() { run("BEGIN IMMEDIATE"); }
  // Another process reading: the server can write but not commit until release().
  void holdReadLock() {
    run("BEGIN");
    run("SELECT COUNT(*) FROM accounts");
  }
  void release() { run("ROLLBACK"); }

  // Every row of every table (sqlite_sequence too), in a fixed order: equal dumps, equal files.
  std::string dump() {
    std::vector<std::string> tables;
    query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
          [&](int, char** values) { tables.emplace_back(values[0]); });
    std::string all;
    for (const std::string& table : tables) {
      query("SELECT * FROM " + table + " ORDER BY rowid", [&](int columns, char** values) {
        all += table + ":";
        for (int i = 0; i < columns; ++i)
          all += std::string(" ") + (values[i] ? values[i] : "NULL");
        all += "\n";
      });
    }
    return all;
  }

 private:
  template <typename Row>
  void query(const std::string& sql, Row row) {
    char* error = nullptr;
    const int rc = sqlite3_exec(
        db_, sql.c_str(),
        [](void* context, int columns, char** values, char**) {
          (*static_cast<Row*>(context))(columns, values);
          return 0;
        },
        &row, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
  }
  void run(const std::string& sql) {
    query(sql, [](int, char**) {});
  }

  sqlite3* db_ = nullptr;
};

}  // namespace server::testing
