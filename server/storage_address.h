#pragma once
// Which storage a --db value names.
#include <string>

namespace server {

// True when `database` names a PostgreSQL database rather than an SQLite file.
inline bool isPostgresAddress(const std::string& database) {
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

}  // namespace server
