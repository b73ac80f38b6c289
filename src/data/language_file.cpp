/*
 * Translates between the binary language file and LanguageFileContent in both directions. Decoding
 * moves a bounds-checked cursor over the bytes: the group names, then the common block, then one
 * entry block per name in the same order. The first failure stops it, and its message gains the
 * name of the block on the way up. Encoding writes the same sequence, so a change of layout has to
 * be made on both sides.
 */
#include "data/language_file.h"

#include <cstdint>

#include "data/little_endian.h"
#include "data/mutable_data.h"

namespace {

// The format does not say what the two ignored words hold; we write a format number.
constexpr int32_t kHeaderWord = 1;

// A forward-only cursor over borrowed bytes, which must outlive it. pos_ never exceeds size_, so
// size_ - pos_ cannot wrap; the checks compare with what remains instead of adding to pos_, which
// could overflow.
class Reader {
 public:
  Reader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}

  bool readInt32(int32_t& value) {
    if (size_ - pos_ < 4) return false;
    value = static_cast<int32_t>(readLittleEndian(bytes_ + pos_, 4));
    pos_ += 4;
    return true;
  }

  bool readInt16(int16_t& value) {
    if (size_ - pos_ < 2) return false;
    value = static_cast<int16_t>(readLittleEndian(bytes_ + pos_, 2));
    pos_ += 2;
    return true;
  }

  bool skip(size_t n) {
    if (size_ - pos_ < n) return false;
    pos_ += n;
    return true;
  }

  // A 16-bit length and that many bytes; a negative length is damage.
  bool readString(std::string& text) {
    int16_t length = 0;
    // When the text is cut off, its two length bytes are already consumed, so position() then
    // points just past them.
    if (!readInt16(length) || length < 0 || size_ - pos_ < static_cast<size_t>(length)) {
      return false;
    }
    text.assign(reinterpret_cast<const char*>(bytes_ + pos_), static_cast<size_t>(length));
    pos_ += static_cast<size_t>(length);
    return true;
  }

  size_t position() const { return pos_; }

 private:
  const unsigned char* bytes_;
  size_t size_;
  size_t pos_ = 0;
};

bool readEntries(Reader& reader, std::vector<LanguageEntry>& entries, std::string& problem) {
  int32_t count = 0;
  if (!reader.readInt32(count) || count < 0) {
    problem = "bad entry count at byte " + std::to_string(reader.position());
    return false;
  }
  // The count comes from the file and reserves no memory: a huge value simply ends at the first
  // entry the bytes cannot supply.
  for (int32_t i = 0; i < count; ++i) {
    LanguageEntry entry;
    if (!reader.readString(entry.key) || !reader.readString(entry.text)) {
      problem = "entry " + std::to_string(i) + " of " + std::to_string(count) +
                " cut off at byte " + std::to_string(reader.position());
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

void writeInt32(ZVMutableData& out, int32_t value) {
  unsigned char b[4];
  putLittleEndian(b, static_cast<uint32_t>(value), 4);
  out.AppenData(b, 4);
}

bool writeString(ZVMutableData& out, const std::string& text, std::string& problem) {
  // readString takes the length as signed, so 32768 would come back negative and be rejected as
  // damage.
  if (text.size() > 0x7fff) {
    problem = "text longer than 32767 bytes: " + text.substr(0, 40);
    return false;
  }
  unsigned char b[2];
  putLittleEndian(b, text.size(), 2);
  out.AppenData(b, 2);
  out.AppenString(text);
  return true;
}

bool writeEntries(ZVMutableData& out, const std::vector<LanguageEntry>& entries,
                  std::string& problem) {
  writeInt32(out, static_cast<int32_t>(entries.size()));
  for (const LanguageEntry& entry : entries) {
    if (!writeString(out, entry.key, problem) || !writeString(out, entry.text, problem)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool decodeLanguageFile(const unsigned char* bytes, size_t size, LanguageFileContent& out,
                        std::string& problem) {
  out = LanguageFileContent{};
  // A null pointer gets size 0 and so ends as a bad header without being read.
  Reader reader(bytes, bytes == nullptr ? 0 : size);
  int32_t groupCount = 0;
  if (!reader.skip(4) || !reader.readInt32(groupCount) || groupCount < 0) {
    problem = "bad header";
    return false;
  }
  // Names wait here until their blocks are reached, so damage in the common block leaves
  // out.groups empty.
  std::vector<std::string> names;
  for (int32_t i = 0; i < groupCount; ++i) {
    std::string name;
    if (!reader.readString(name)) {
      problem = "group name " + std::to_string(i) + " cut off";
      return false;
    }
    names.push_back(std::move(name));
  }
  if (!reader.skip(4)) {
    problem = "second header word missing";
    return false;
  }
  if (!readEntries(reader, out.common, problem)) {
    problem = "common block: " + problem;
    return false;
  }
  for (int32_t i = 0; i < groupCount; ++i) {
    // Added before its entries are read, so a damaged group still keeps the entries that were
    // whole.
    out.groups.push_back(LanguageGroup{names[static_cast<size_t>(i)], {}});
    if (!readEntries(reader, out.groups.back().entries, problem)) {
      problem = "group \"" + out.groups.back().name + "\": " + problem;
      return false;
    }
  }
  return true;
}

// A false return leaves the part written so far in `out`, which is then not a complete file.
bool encodeLanguageFile(const LanguageFileContent& content, ZVMutableData& out,
                        std::string& problem) {
  out.RemoveAllData();
  writeInt32(out, kHeaderWord);
  writeInt32(out, static_cast<int32_t>(content.groups.size()));
  for (const LanguageGroup& group : content.groups) {
    if (!writeString(out, group.name, problem)) return false;
  }
  writeInt32(out, kHeaderWord);
  if (!writeEntries(out, content.common, problem)) return false;
  for (const LanguageGroup& group : content.groups) {
    if (!writeEntries(out, group.entries, problem)) return false;
  }
  return true;
}
