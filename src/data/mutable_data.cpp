/*
 * A byte queue over one heap block: appends copy in at tail_, pops move head_ forward, and the
 * bytes between the two are the content. Copying reads report a shortfall through JudgeLength and
 * clamp with available, so they stop at the end of the content. A pointer from Get holds only
 * until the next append, which may slide the bytes or replace the block.
 */
#include "data/mutable_data.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/diagnostics.h"

namespace {

// End position of a read, saturated so that a huge request still fails the length check.
unsigned int endOf(unsigned int offset, unsigned int n) {
  // Added in 32 bits, offset 4294967290 plus 10 would wrap to 4 and pass the length check; the
  // wider sum saturates to 4294967295 instead.
  unsigned long long end = static_cast<unsigned long long>(offset) + n;
  return end > 0xffffffffULL ? 0xffffffffU : static_cast<unsigned int>(end);
}

}  // namespace

ZVMutableData::ZVMutableData(ZVMutableData const& other) {
  AppenData(other.front(), other.Length());
}

ZVMutableData& ZVMutableData::operator=(ZVMutableData const& other) {
  // Without this test a self-assignment would empty its own source before copying it.
  if (this != &other) {
    RemoveAllData();
    AppenData(other.front(), other.Length());
  }
  return *this;
}

ZVMutableData::~ZVMutableData() = default;

const unsigned char* ZVMutableData::Get() const { return Empty() ? nullptr : front(); }

const unsigned char* ZVMutableData::Get(unsigned int offset) const {
  if (offset > Length()) return nullptr;
  return front() + offset;
}

void ZVMutableData::reserveForAppend(unsigned int n) {
  const size_t live = tail_ - head_;
  // Sliding the live bytes forward costs no more than the bytes popped since the last slide,
  // so it is only done when the consumed front is at least as large as what is left.
  if (head_ >= live && live + n <= capacity_) {
    std::memmove(storage_.get(), front(), live);
  } else {
    // With capacity 100 and 70 live bytes, an append of 20 grows the block to max(90, 150) = 150.
    // With 40 live bytes behind 60 popped ones, the branch above slides them to the start and
    // keeps the block.
    const size_t grown = std::max(live + n, capacity_ + capacity_ / 2);
    auto storage = std::make_unique_for_overwrite<unsigned char[]>(grown);
    if (live > 0) std::memcpy(storage.get(), front(), live);
    storage_ = std::move(storage);
    capacity_ = grown;
  }
  head_ = 0;
  tail_ = live;
}

void ZVMutableData::AppenData(unsigned char const* p, unsigned int n) {
  if (n == 0 || p == nullptr) return;
  // Room is measured from tail_, so popped bytes count as used until reserveForAppend reclaims
  // them.
  if (tail_ + n > capacity_) reserveForAppend(n);
  std::memcpy(storage_.get() + tail_, p, n);
  tail_ += n;
}

void ZVMutableData::AppenData(void const* p, unsigned int n) {
  AppenData(static_cast<unsigned char const*>(p), n);
}

void ZVMutableData::AppenData(ZVMutableData* other) {
  if (other == nullptr) return;
  if (other == this) {
    // Growing would move the very bytes being copied.
    std::string copy(reinterpret_cast<const char*>(front()), Length());
    AppenData(copy.data(), static_cast<unsigned int>(copy.size()));
    return;
  }
  AppenData(other->front(), other->Length());
}

void ZVMutableData::AppenString(std::string const& s) {
  AppenData(s.data(), static_cast<unsigned int>(s.size()));
}

void ZVMutableData::Pop(unsigned int n) {
  // Emptying through RemoveAllData rewinds both offsets, which frees the whole block without
  // moving a byte.
  if (n >= Length()) {
    RemoveAllData();
    return;
  }
  head_ += n;
}

void ZVMutableData::Pop(void* dst, unsigned int n) {
  GetBytes(dst, 0, n);
  Pop(n);
}

void ZVMutableData::Pop(unsigned char* dst, unsigned int n) { Pop(static_cast<void*>(dst), n); }

void ZVMutableData::Pop(ZVMutableData* dst) {
  // A null destination discards the bytes; popping into itself changes nothing.
  if (dst != nullptr && dst != this) dst->AppenData(this);
  if (dst != this) RemoveAllData();
}

void ZVMutableData::PopString(std::string& s) {
  s.assign(reinterpret_cast<const char*>(front()), Length());
  RemoveAllData();
}

void ZVMutableData::GetBytes(void* dst, unsigned int offset, unsigned int n) const {
  if (dst == nullptr || n == 0) return;
  // Called for its diagnostic only; the clamping follows. With 10 bytes held, offset 8 and n 5
  // copy 2 bytes and zero 3.
  JudgeLength(endOf(offset, n));
  unsigned int have = available(offset, n);
  if (have > 0) std::memcpy(dst, front() + offset, have);
  if (have < n) std::memset(static_cast<unsigned char*>(dst) + have, 0, n - have);
}

void ZVMutableData::GetBytes(void* dst, unsigned int n) const { GetBytes(dst, 0, n); }

void ZVMutableData::GetBytes(ZVMutableData* dst, unsigned int offset, unsigned int n) const {
  if (dst == nullptr || dst == this) return;
  dst->RemoveAllData();
  JudgeLength(endOf(offset, n));
  // No zero padding here: a short source leaves `dst` shorter than `n`.
  unsigned int have = available(offset, n);
  if (have > 0) dst->AppenData(front() + offset, have);
}

void ZVMutableData::RemoveAllData() {
  head_ = 0;
  tail_ = 0;
}

bool ZVMutableData::JudgeLength(unsigned int needed) const {
  if (needed <= Length()) return true;
  engine::diagnostic("ZVMutableData: read of " + std::to_string(needed) +
                     " bytes from a buffer of " + std::to_string(Length()) + " bytes, clamped");
  return false;
}

unsigned int ZVMutableData::available(unsigned int offset, unsigned int n) const {
  // Must come first, since the unsigned subtraction below would wrap for an offset past the end.
  if (offset >= Length()) return 0;
  unsigned int rest = Length() - offset;
  return n < rest ? n : rest;
}
