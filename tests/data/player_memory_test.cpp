/*
 * Checks the player's progress as line-based text, one key and value per line, through both the
 * file functions and the encode and decode pair beneath them. Decoding writes into a record the
 * caller has already filled, so a rejected or absent line leaves that field's earlier value in
 * place. The result tells whether every known line was good, and the problem string says which was
 * not.
 */
#include "data/player_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "data/temp_dir.h"

namespace {

TEST(PlayerMemoryTest, WhatIsWrittenIsReadBack) {
  TempDir dir;
  const PlayerMemory written{2, 11461, 47, 9, 217, 460800, 1767500000};
  ASSERT_TRUE(savePlayerMemory(dir.file("UserMemory.txt"), written));
  PlayerMemory read;
  std::string problem;
  ASSERT_TRUE(loadPlayerMemory(dir.file("UserMemory.txt"), read, problem)) << problem;
  EXPECT_EQ(read.languageType, 2);
  EXPECT_EQ(read.gold, 11461);
  EXPECT_EQ(read.diamonds, 47);
  EXPECT_EQ(read.level, 9);
  EXPECT_EQ(read.experience, 217);
  EXPECT_EQ(read.bestScore, 460800);
  EXPECT_EQ(read.contestEnd, 1767500000);

  PlayerMemory unchosen;
  ASSERT_TRUE(decodePlayerMemory(encodePlayerMemory(PlayerMemory{}), unchosen, problem));
  EXPECT_FALSE(unchosen.languageType.has_value()) << "no choice is written as none";
}

TEST(PlayerMemoryTest, AMissingFileIsAFreshStart) {
  TempDir dir;
  PlayerMemory read;
  std::string problem;
  // Absence counts as success, so a first start is not reported as damage.
  EXPECT_TRUE(loadPlayerMemory(dir.file("UserMemory.txt"), read, problem));
  EXPECT_FALSE(read.languageType.has_value());
  EXPECT_EQ(read.gold, 0);
}

struct BadLine {
  const char* text;
  const char* problem;
};

// The cases cover a value outside the choices, a negative number, trailing letters, no value and a
// number too large for 64 bits.
TEST(PlayerMemoryTest, ABadValueKeepsTheOldOneAndNamesItsLineWhileTheRestIsRead) {
  for (const BadLine c : {BadLine{"language 3\ngold 5\n", "line 1: bad language"},
                          BadLine{"gold -5\nlevel 2\n", "line 1: bad gold"},
                          BadLine{"level 2\ndiamonds 12x\n", "line 2: bad diamonds"},
                          BadLine{"experience\n", "line 1: bad experience"},
                          BadLine{"best_score 99999999999999999999\n", "line 1: bad best_score"}}) {
    // The starting values differ from the defaults, so resetting a field instead of keeping it
    // would be noticed.
    PlayerMemory memory{1, 100, 7, 3, 4, 8};
    std::string problem;
    EXPECT_FALSE(decodePlayerMemory(c.text, memory, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
    const bool goldRead = std::string(c.text).find("gold 5") != std::string::npos;
    EXPECT_EQ(memory.gold, goldRead ? 5 : 100) << c.text;
    EXPECT_EQ(memory.languageType, 1) << c.text;
  }
}

TEST(PlayerMemoryTest, UnknownKeysAndBlankLinesOfAnotherVersionAreSkipped) {
  PlayerMemory memory;
  std::string problem;
  EXPECT_TRUE(decodePlayerMemory("\nfuture_key whatever\nlevel 12\n", memory, problem)) << problem;
  EXPECT_EQ(memory.level, 12);
}

}  // namespace
