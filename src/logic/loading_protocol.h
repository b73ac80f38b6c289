#pragma once
// What the loading overlay reports to its delegate: a stop began, the overlay has gone, its
// time-out ran out. Each report carries the loading type and the overlay's own status copy.

struct GameStatus;

class ZVLoadingProtocol {
 public:
  virtual ~ZVLoadingProtocol() = default;
  virtual void LoadingStartStop(int loadingType, const GameStatus* status) {}
  virtual void LoadingHadStop(int loadingType, const GameStatus* status) {}
  virtual void LoadingHadTimeOut(int loadingType, const GameStatus* status) {}
};
