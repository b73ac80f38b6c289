#include "gameplay/rules/random_tapper.h"

#include <cmath>

RandomTapper::RandomTapper(uint32_t seed, int ticksBetweenTaps)
    : random_(seed),
      ticksBetweenTaps_(ticksBetweenTaps < 1 ? 1 : ticksBetweenTaps),
      ticksLeft_(ticksBetweenTaps_) {}

std::optional<BoardPoint> RandomTapper::nextTap(const RoundRules& rules) {
  if (--ticksLeft_ > 0) return std::nullopt;
  ticksLeft_ = ticksBetweenTaps_;
  int cell = static_cast<int>(random_.next() % kBoardCells);
  // Three taps in four aim at a removable group, the rest land anywhere (and may miss).
  if (random_.next() % 4 != 0) {
    const std::vector<CellGroup>& groups = rules.board().removableGroups();
    if (!groups.empty()) {
      const CellGroup& group = groups[random_.next() % groups.size()];
      cell = group[random_.next() % group.size()];
    }
  }
  // A finger lands on whole points, and a round's recording keeps taps at that precision: a
  // cell centre between points (on the larger boards) could not be recorded.
  const BoardPoint centre = rules.board().cellCentre(cell);
  return BoardPoint{std::round(centre.x), std::round(centre.y)};
}
