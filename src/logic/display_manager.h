#pragma once
// The empty display root: a layer that draws nothing and holds a view of the shared status.

#include "engine/layer.h"

struct GameStatus;

class DisplayManager : public engine::Layer {
 public:
  using engine::Layer::init;
  // Keeps `status` (not owned; GameMain's shared status).
  bool init(const GameStatus* status);
  const GameStatus* getGameStatus() const { return status_; }

 private:
  const GameStatus* status_ = nullptr;
};
