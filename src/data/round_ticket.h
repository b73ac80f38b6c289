#pragma once
// The round the server handed out with its reply to 2004 (its identity and seed), and the
// compact recording of that round once played, which the score report (2009) carries so that
// the server can replay it. Owned by the data manager from 2004 to the report.
#include <cstdint>
#include <string>

struct RoundTicket {
  bool issued = false;  // the server sent an identity and a seed
  std::string roundId;
  uint32_t seed = 0;
  std::string recording;  // the compact recording of the finished round; empty before
};
