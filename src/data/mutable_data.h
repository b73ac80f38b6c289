#pragma once
// ZVMutableData: the growable byte queue that carries every message body, frame and file
// content. Bytes are appended at the back and popped from the front; there is no read cursor,
// a pop moves the remaining bytes forward. Not thread-safe: owners that share a buffer across
// threads guard it themselves.

#include <string>
#include <vector>

class ZVMutableData {
 public:
  ZVMutableData() = default;
  virtual ~ZVMutableData();

  unsigned int Length() const { return static_cast<unsigned int>(bytes_.size()); }
  bool Empty() const { return bytes_.empty(); }
  // Bytes reserved for this buffer; only grows, except in the destructor.
  unsigned int capacity() const { return static_cast<unsigned int>(bytes_.capacity()); }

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

  std::vector<unsigned char> bytes_;
};
