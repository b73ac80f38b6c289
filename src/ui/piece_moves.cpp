/*
 * Shifts a node by an offset or to a point; with an action it arrives as later ticks run,
 * otherwise before the call returns.
 */
#include "ui/piece_moves.h"

#include "engine/actions_interval.h"

void movePieceBy(engine::Node& piece, engine::Vec2 delta, bool animate, float duration) {
  if (animate) {
    piece.runAction(engine::MoveBy::create(duration, delta));
  } else {
    piece.setPosition(piece.getPosition() + delta);
  }
}

void movePieceTo(engine::Node& piece, engine::Vec2 point, bool animate, float duration) {
  if (animate) {
    piece.runAction(engine::MoveTo::create(duration, point));
  } else {
    piece.setPosition(point);
  }
}
