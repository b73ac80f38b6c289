#pragma once
// "UserMemory.txt" beside the save file: what the player should find again at the next start
// but the 31-byte save file has no room for. The chosen language, and the account's last known
// numbers, shown until the server's login reply brings the current ones. One "key value" a
// line; unknown keys are skipped, so older and newer games read each other's files.

#include <optional>
#include <string>

struct PlayerMemory {
  std::optional<int> languageType;  // 0 or 1 Chinese, 2 English; none: follow the system
  long long gold = 0;
  long long diamonds = 0;
  int level = 0;
  int experience = 0;
  long long bestScore = 0;
  long long contestEnd = 0;  // Unix seconds the week's contest ends at; 0 unknown
};

std::string encodePlayerMemory(const PlayerMemory& memory);
// Reads the lines it understands into `memory`; false (with the first bad line in `problem`)
// when a known key has a value out of range or not a number: that one keeps its old value.
bool decodePlayerMemory(const std::string& text, PlayerMemory& memory, std::string& problem);

// A missing file leaves `memory` as it is and is no problem.
bool loadPlayerMemory(const std::string& path, PlayerMemory& memory, std::string& problem);
// Replaces the file whole (the old one stays on failure; errno says why).
bool savePlayerMemory(const std::string& path, const PlayerMemory& memory);
