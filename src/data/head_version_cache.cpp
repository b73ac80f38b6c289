/*
 * Keeps a short list of account and version pairs in memory, newest first, and copies it to and
 * from a small binary file. Confirming edits the list and the lookup reads it, but nothing reaches
 * the disk until save is called. The vector's order is the only record of age, so it is also the
 * order in the file, and loading appends behind whatever is already held.
 */
#include "data/head_version_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/little_endian.h"
#include "data/mutable_data.h"
#include "data/resource_file.h"
#include "engine/atomic_file.h"
#include "engine/diagnostics.h"

namespace {

constexpr uint16_t kFormatNumber = 1;
constexpr size_t kHeaderSize = 4;
constexpr size_t kEntrySize = 12;

}  // namespace

void HeadVersionCache::load(const std::string& path) {
  ZVMutableData bytes;
  if (!readFileBytes(path, bytes)) return;
  const unsigned char* data = bytes.Get();
  size_t size = bytes.Length();
  if (size < kHeaderSize) {
    engine::diagnostic("photo version list " + path + ": " + std::to_string(size) +
                       " bytes, no header");
    return;
  }
  // The format number is not checked: there has only ever been one.
  size_t count = static_cast<size_t>(readLittleEndian(data + 2, 2));
  // Counts whole entries only: a file of 30 bytes has 26 after the header, which gives 2 entries
  // and leaves 2 bytes unread.
  size_t present = (size - kHeaderSize) / kEntrySize;
  // Compared before subtracting, because an unsigned difference below zero would wrap to a huge
  // number.
  size_t room = kMaxEntries > entries_.size() ? kMaxEntries - entries_.size() : 0;
  size_t taken = std::min({count, present, room});
  for (size_t i = 0; i < taken; ++i) {
    const unsigned char* entry = data + kHeaderSize + i * kEntrySize;
    entries_.push_back({static_cast<long long>(readLittleEndian(entry, 8)),
                        static_cast<int>(static_cast<int32_t>(readLittleEndian(entry + 8, 4)))});
  }
  if (taken < count) {
    engine::diagnostic("photo version list " + path + ": " + std::to_string(count) +
                       " entries announced, " + std::to_string(taken) + " kept");
  }
}

bool HeadVersionCache::save(const std::string& path) const {
  std::vector<unsigned char> out;
  appendLittleEndian(out, kFormatNumber, 2);
  appendLittleEndian(out, entries_.size(), 2);
  for (const HeadVersionEntry& entry : entries_) {
    appendLittleEndian(out, static_cast<uint64_t>(entry.accountId), 8);
    appendLittleEndian(out, static_cast<uint32_t>(entry.version), 4);
  }
  return engine::replaceFileAtomically(path, out.data(), out.size());
}

bool HeadVersionCache::confirm(long long accountId, int version, HeadVersionEntry& evicted) {
  auto found =
      std::find_if(entries_.begin(), entries_.end(),
                   [accountId](const HeadVersionEntry& e) { return e.accountId == accountId; });
  if (found != entries_.end()) entries_.erase(found);
  // A known account was erased just above, so moving it leaves the size unchanged and evicts
  // nothing; `evicted` is then left untouched.
  entries_.insert(entries_.begin(), HeadVersionEntry{accountId, version});
  if (entries_.size() <= kMaxEntries) return false;
  evicted = entries_.back();
  entries_.pop_back();
  return true;
}

bool HeadVersionCache::contains(long long accountId, int version) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const HeadVersionEntry& e) {
    return e.accountId == accountId && e.version == version;
  });
}
