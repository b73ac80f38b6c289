#pragma once
// Moving one piece of a composed text (a letter, a picture word): with an action over
// `duration` seconds when `animate`, else at once.

#include "engine/node.h"

void movePieceBy(engine::Node& piece, engine::Vec2 delta, bool animate, float duration);
void movePieceTo(engine::Node& piece, engine::Vec2 point, bool animate, float duration);
