#pragma once
// Small boards for the round's rules: a board from rows of colour letters, a fixed tick and a
// seeded source, and a listener that keeps what the rules asked the screen to show.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gameplay/rules/round_rules.h"

// R yellow-free letters: R red, Y yellow, B blue, G green, P purple; '.' an empty cell.
inline DiamondColorType colourOf(char letter) {
  switch (letter) {
    case 'Y':
      return DiamondColorYellow;
    case 'B':
      return DiamondColorBlue;
    case 'G':
      return DiamondColorGreen;
    case 'P':
      return DiamondColorPurple;
    default:
      return DiamondColorRed;
  }
}

// A board without any two side neighbours of one colour, so tests add exactly the groups they
// need on top of it.
inline std::vector<std::string> groupFreeRows() {
  const char letters[] = "RYBGP";
  std::vector<std::string> rows;
  for (int row = 0; row < kBoardRows; ++row) {
    std::string line;
    for (int column = 0; column < kBoardColumns; ++column) line += letters[(column + 2 * row) % 5];
    rows.push_back(line);
  }
  return rows;
}

inline int cellIndex(int column, int row) { return column + kBoardColumns * row; }

class RecordingEvents : public RoundEvents {
 public:
  void onSound(RoundSound sound, int chainCount) override { sounds.push_back(sound); }
  void onRemovalBurst(int cell, int sprite, bool big) override { bursts.push_back({cell, big}); }
  void onHintChanged(const std::vector<int>& cells) override { hint = cells; }
  int count(RoundSound sound) const {
    int n = 0;
    for (RoundSound s : sounds) n += s == sound;
    return n;
  }
  std::vector<RoundSound> sounds;
  std::vector<std::pair<int, bool>> bursts;
  std::vector<int> hint;
};

class RoundTest : public ::testing::Test {
 protected:
  static constexpr float kTick = 0.025f;
  static constexpr float kCell = 60.0f;

  RoundTest() : random_(20261230u), rules_(random_) {
    rules_.board().setGeometry({30.0f, 500.0f}, kCell, kCell);
    rules_.setEvents(&events_);
  }

  // Rows from top to bottom; every diamond gets a sprite and settles.
  void setBoard(const std::vector<std::string>& rows) {
    for (int row = 0; row < kBoardRows; ++row) {
      for (int column = 0; column < kBoardColumns; ++column) {
        GPDiamondInfo& info = *rules_.board().cell(cellIndex(column, row));
        const char letter = rows[row][column];
        info = GPDiamondInfo{};
        info.column = column;
        info.row = row;
        if (letter == '.') continue;
        info.color = colourOf(letter);
        info.status = DiamondStatusNormal;
        info.sprite = rules_.newSpriteHandle();
      }
    }
  }
  // The group-free board with some cells changed: {column, row, letter}.
  void setBoardWith(std::initializer_list<std::tuple<int, int, char>> changes) {
    std::vector<std::string> rows = groupFreeRows();
    for (auto [column, row, letter] : changes) rows[row][column] = letter;
    setBoard(rows);
  }
  void play() { rules_.setStatus(kSubStatusPlaying, kDetailStatusNone); }
  void tick(int count = 1) {
    for (int i = 0; i < count; ++i) rules_.updateStatus(kTick);
  }
  void runSeconds(float seconds) { tick(static_cast<int>(seconds / kTick + 0.5f)); }
  void tap(int column, int row) {
    rules_.touchBoard(rules_.board().cellCentre(cellIndex(column, row)));
  }
  const GPDiamondInfo& at(int column, int row) const {
    return *rules_.board().cell(cellIndex(column, row));
  }
  int status(int column, int row) const { return at(column, row).status; }

  SeededRandom random_;
  RoundRules rules_;
  RecordingEvents events_;
};

// A source that hands out given numbers first, then counts up from zero.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<uint32_t> values) : values_(std::move(values)) {}
  uint32_t next() override { return next_ < values_.size() ? values_[next_++] : counter_++; }

 private:
  std::vector<uint32_t> values_;
  size_t next_ = 0;
  uint32_t counter_ = 0;
};
