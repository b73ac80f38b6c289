/*
 * Converts a PlayerMemory to text and back, and carries that text to and from disk. Decoding
 * overlays the record it is given, so fields without a valid line keep what the caller put there.
 * Saving encodes the whole record and replaces the file in one step.
 */
#include "data/player_memory.h"

#include <charconv>
#include <sstream>

#include "data/mutable_data.h"
#include "data/resource_file.h"
#include "engine/atomic_file.h"

namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
  // The number must fill the whole text: "12x", " 12" and an empty value all fail, as does one too
  // large for T.
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, out);
  return error == std::errc{} && rest == end;
}

// Reads `text` into `field` when it is a number within [low, high].
template <typename T>
bool readInto(const std::string& text, T& field, T low, T high) {
  // Parsed into a local first, so a rejected number leaves `field` untouched.
  T value{};
  if (!parseNumber(text, value) || value < low || value > high) return false;
  field = value;
  return true;
}

constexpr long long kMaxCount = 1'000'000'000'000LL;

}  // namespace

std::string encodePlayerMemory(const PlayerMemory& m) {
  std::ostringstream out;
  // Written only when a choice exists, so that reading the file back also yields no choice.
  if (m.languageType) out << "language " << *m.languageType << "\n";
  out << "gold " << m.gold << "\n"
      << "diamonds " << m.diamonds << "\n"
      << "level " << m.level << "\n"
      << "experience " << m.experience << "\n"
      << "best_score " << m.bestScore << "\n"
      << "contest_end " << m.contestEnd << "\n";
  return out.str();
}

bool decodePlayerMemory(const std::string& text, PlayerMemory& m, std::string& problem) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  problem.clear();
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    // Without a space the whole line is the key and the value is empty, so a bare "gold" is
    // reported as bad.
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    bool good = true;
    if (key == "language") {
      int language = 0;
      good = readInto(value, language, 0, 2);
      if (good) m.languageType = language;
    } else if (key == "gold") {
      good = readInto(value, m.gold, 0LL, kMaxCount);
    } else if (key == "diamonds") {
      good = readInto(value, m.diamonds, 0LL, kMaxCount);
    } else if (key == "level") {
      good = readInto(value, m.level, 0, 1'000'000);
    } else if (key == "experience") {
      good = readInto(value, m.experience, 0, 2'000'000'000);
    } else if (key == "best_score") {
      good = readInto(value, m.bestScore, 0LL, kMaxCount);
    } else if (key == "contest_end") {
      good = readInto(value, m.contestEnd, 0LL, kMaxCount);
    }
    // Only the first bad line is named, but the loop goes on so that later good lines still count.
    if (!good && problem.empty()) problem = "line " + std::to_string(number) + ": bad " + key;
  }
  return problem.empty();
}

bool loadPlayerMemory(const std::string& path, PlayerMemory& memory, std::string& problem) {
  ZVMutableData bytes;
  problem.clear();
  // A file that cannot be read for whatever reason is treated like a missing one.
  if (!readFileBytes(path, bytes)) return true;
  const std::string text(reinterpret_cast<const char*>(bytes.Get()), bytes.Length());
  return decodePlayerMemory(text, memory, problem);
}

bool savePlayerMemory(const std::string& path, const PlayerMemory& memory) {
  const std::string text = encodePlayerMemory(memory);
  return engine::replaceFileAtomically(path, text.data(), text.size());
}
