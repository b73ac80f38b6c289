#include "data/mutable_data.h"

#include <cstring>
#include <string>

#include "engine/diagnostics.h"

namespace {

// End position of a read, saturated so that a huge request still fails the length check.
unsigned int endOf(unsigned int offset, unsigned int n) {
  unsigned long long end = static_cast<unsigned long long>(offset) + n;
  return end > 0xffffffffULL ? 0xffffffffU : static_cast<unsigned int>(end);
}

}  // namespace

ZVMutableData::~ZVMutableData() {
  bytes_.clear();
  bytes_.shrink_to_fit();
}

const unsigned char* ZVMutableData::Get() const { return bytes_.empty() ? nullptr : bytes_.data(); }

const unsigned char* ZVMutableData::Get(unsigned int offset) const {
  if (offset > bytes_.size()) return nullptr;
  return bytes_.data() + offset;
}

void ZVMutableData::AppenData(unsigned char const* p, unsigned int n) {
  if (n == 0 || p == nullptr) return;
  // Exact-fit growth keeps message buffers tight; they are small and short-lived.
  if (bytes_.capacity() < bytes_.size() + n) bytes_.reserve(bytes_.size() + n);
  bytes_.insert(bytes_.end(), p, p + n);
}

void ZVMutableData::AppenData(void const* p, unsigned int n) {
  AppenData(static_cast<unsigned char const*>(p), n);
}

void ZVMutableData::AppenData(ZVMutableData* other) {
  if (other == nullptr) return;
  if (other == this) {
    // Growing would move the very bytes being copied.
    std::vector<unsigned char> copy(bytes_);
    AppenData(copy.data(), static_cast<unsigned int>(copy.size()));
    return;
  }
  AppenData(other->bytes_.data(), other->Length());
}

void ZVMutableData::AppenString(std::string const& s) {
  AppenData(s.data(), static_cast<unsigned int>(s.size()));
}

void ZVMutableData::Pop(unsigned int n) {
  if (n >= bytes_.size()) {
    bytes_.clear();
    return;
  }
  bytes_.erase(bytes_.begin(), bytes_.begin() + n);
}

void ZVMutableData::Pop(void* dst, unsigned int n) {
  GetBytes(dst, 0, n);
  Pop(n);
}

void ZVMutableData::Pop(unsigned char* dst, unsigned int n) { Pop(static_cast<void*>(dst), n); }

void ZVMutableData::Pop(ZVMutableData* dst) {
  if (dst != nullptr && dst != this) dst->AppenData(this);
  if (dst != this) bytes_.clear();
}

void ZVMutableData::PopString(std::string& s) {
  s.assign(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  bytes_.clear();
}

void ZVMutableData::GetBytes(void* dst, unsigned int offset, unsigned int n) const {
  if (dst == nullptr || n == 0) return;
  JudgeLength(endOf(offset, n));
  unsigned int have = available(offset, n);
  if (have > 0) std::memcpy(dst, bytes_.data() + offset, have);
  if (have < n) std::memset(static_cast<unsigned char*>(dst) + have, 0, n - have);
}

void ZVMutableData::GetBytes(void* dst, unsigned int n) const { GetBytes(dst, 0, n); }

void ZVMutableData::GetBytes(ZVMutableData* dst, unsigned int offset, unsigned int n) const {
  if (dst == nullptr || dst == this) return;
  dst->RemoveAllData();
  JudgeLength(endOf(offset, n));
  unsigned int have = available(offset, n);
  if (have > 0) dst->AppenData(bytes_.data() + offset, have);
}

void ZVMutableData::RemoveAllData() { bytes_.clear(); }

bool ZVMutableData::JudgeLength(unsigned int needed) const {
  if (needed <= bytes_.size()) return true;
  engine::diagnostic("ZVMutableData: read of " + std::to_string(needed) +
                     " bytes from a buffer of " + std::to_string(bytes_.size()) +
                     " bytes, clamped");
  return false;
}

unsigned int ZVMutableData::available(unsigned int offset, unsigned int n) const {
  if (offset >= bytes_.size()) return 0;
  unsigned int rest = static_cast<unsigned int>(bytes_.size()) - offset;
  return n < rest ? n : rest;
}
