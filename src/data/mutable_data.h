#pragma once
// ZVMutableData: the growable byte queue that carries every message body, frame and file
// content. Bytes are appended at the back and popped from the front. A pop only advances a
// read offset; the consumed front is reclaimed when an append needs the room, and storage grows
// by half its size at a time, so cutting a stream into many small frames stays linear. Not
// thread-safe: owners that share a buffer across threads guard it themselves.

#include <cstddef>
#include <memory>
#include <string>

class ZVMutableData {
 public:
  ZVMutableData() = default;
  // A copy holds the same bytes in storage of its own.
  ZVMutableData(ZVMutableData const& other);
  ZVMutableData& operator=(ZVMutableData const& other);
  virtual ~ZVMutableData();

  unsigned int Length() const { return static_cast<unsigned int>(tail_ - head_); }
  bool Empty() const { return tail_ == head_; }
  // Bytes reserved for this buffer (the consumed front included); only grows, except in the
  // destructor. The first growth of an empty buffer is exact.
  unsigned int capacity() const { return static_cast<unsigned int>(capacity_); }

  // First byte, or null when the buffer is empty.
  const unsigned char* Get() const;
  // Byte at `offset`; `offset == Length()` gives the end position, beyond it null.
  const unsigned char* Get(unsigned int offset) const;

  void AppenData(unsigned char const* p, unsigned int n);
  void AppenData(void const* p, unsigned int n);
  // Appends a copy of `other`'s bytes; `other` is left unchanged, null appends nothing.
  void AppenData(ZVMutableData* other);
  void AppenString(std::string const& s);

  // Reads never go past the end: a request for more bytes than are held copies what is
  // there, fills the rest of `dst` with zeros and prints one diagnostic line.
  void Pop(unsigned int n);
  void Pop(void* dst, unsigned int n);
  void Pop(unsigned char* dst, unsigned int n);
  void Pop(ZVMutableData* dst);
  void PopString(std::string& s);

  void GetBytes(void* dst, unsigned int offset, unsigned int n) const;
  void GetBytes(void* dst, unsigned int n) const;
  // Replaces `dst`'s content with the `n` bytes from `offset`; null does nothing.
  void GetBytes(ZVMutableData* dst, unsigned int offset, unsigned int n) const;

  // Empties the buffer but keeps its storage for the next appends.
  void RemoveAllData();

  // True when `needed` bytes from the front are held; reports the shortfall otherwise.
  bool JudgeLength(unsigned int needed) const;

 private:
  // Bytes of [offset, offset + n) that actually exist.
  unsigned int available(unsigned int offset, unsigned int n) const;
  // Makes room for `n` more bytes at the back.
  void reserveForAppend(unsigned int n);
  unsigned char const* front() const { return storage_.get() + head_; }

  // The readable bytes are storage_[head_, tail_); the front before head_ has been popped.
  std::unique_ptr<unsigned char[]> storage_;
  size_t capacity_ = 0;
  size_t head_ = 0;
  size_t tail_ = 0;
};
