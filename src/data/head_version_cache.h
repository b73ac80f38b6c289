#pragma once
// The players' photo versions the game has confirmed, most recent first, at most 50. Kept in
// the file "headList": little-endian uint16 format number (1), uint16 count, then per entry
// int64 account id and int32 head image version.

#include <string>
#include <vector>

struct HeadVersionEntry {
  long long accountId = 0;
  int version = 0;
};

class HeadVersionCache {
 public:
  static constexpr size_t kMaxEntries = 50;

  const std::vector<HeadVersionEntry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

  // Appends the entries of the file in file order. A missing file adds nothing; a damaged
  // one keeps the whole entries before the damage and prints one line.
  void load(const std::string& path);
  // Replaces the file with all entries (through a temporary file). False when it cannot be
  // written.
  bool save(const std::string& path) const;

  // Moves `accountId` to the front with `version` (inserting it when new). When the list
  // grows past 50 the last entry is dropped and returned in `evicted`; returns whether one was.
  bool confirm(long long accountId, int version, HeadVersionEntry& evicted);
  // Whether `accountId` is listed with exactly `version`.
  bool contains(long long accountId, int version) const;

 private:
  std::vector<HeadVersionEntry> entries_;
};
