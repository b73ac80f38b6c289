#pragma once
// The storages a server test can run on: the embedded SQLite one and PostgreSQL (a fresh
// database in this test program's throwaway cluster). Suites over both are parameterised on
// Backend, so every rule is checked on each.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sqlite_storage.h"
#if LUMERATH_SERVER_POSTGRES
#include "postgres_storage.h"
#include "support/postgres_cluster.h"
#endif

namespace server::testing {

enum class Backend { kSqlite, kPostgres };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}

#if LUMERATH_SERVER_POSTGRES
// A PostgreSQL address of a fresh, empty database; a failure of the test when the cluster
// does not run.
inline std::string freshPostgresDatabase() {
  test_support::PostgresCluster& cluster = test_support::PostgresCluster::shared();
  const std::string address = cluster.freshDatabase();
  EXPECT_EQ(cluster.problem(), "");
  return address;
}
#endif

// A fresh, empty storage. Never null: when PostgreSQL cannot be had the test fails and runs on
// SQLite meanwhile, so it cannot crash.
inline std::unique_ptr<Storage> openStorage(Backend backend) {
#if LUMERATH_SERVER_POSTGRES
  if (backend == Backend::kPostgres) {
    const std::string address = freshPostgresDatabase();
    if (auto postgres = address.empty() ? nullptr : PostgresStorage::open(address)) return postgres;
    ADD_FAILURE() << "PostgreSQL storage could not be opened";
  }
#else
  (void)backend;
#endif
  return SqliteStorage::open(":memory:");
}

// Every suite on SQLite, and on PostgreSQL where the build has it (a cross build may not).
#if LUMERATH_SERVER_POSTGRES
#define LUMERATH_BACKENDS ::server::testing::Backend::kSqlite, ::server::testing::Backend::kPostgres
#else
#define LUMERATH_BACKENDS ::server::testing::Backend::kSqlite
#endif

#define LUMERATH_ON_EVERY_BACKEND(Suite)                                          \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values(LUMERATH_BACKENDS), \
                           ::server::testing::backendName)

}  // namespace server::testing
