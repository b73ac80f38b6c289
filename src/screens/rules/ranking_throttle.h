#pragma once
// How often the contest page may ask for the ranking: a request that is not forced is not
// sent again within kInterval seconds of the last one. Time comes from the tick's dt, so the
// throttle reads no clock.

class RankingThrottle {
 public:
  // Seconds after a request within which an unforced one is not sent.
  static constexpr float kInterval = 120.0f;

  // Time passes (seconds, from the tick's dt).
  void advance(float dt) { sinceLast_ += dt; }
  // Whether a request may go now; when it may, it counts as sent from this moment.
  bool take(bool force);

 private:
  bool sentOnce_ = false;
  float sinceLast_ = 0;
};
