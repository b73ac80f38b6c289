#pragma once
// The desktop's developer rounds: --record FILE keeps the seed and every input of the rounds
// played, --replay FILE plays a recorded round again (its own taps only) and checks that it
// ends on the same score and board, --random-taps N lets an automatic player tap N times over
// a round. Such a run also takes the round's screenshots (ready banner, a chain with super-mode
// flames, an item on the board, the pause panel, time over) and prints the final score.

#include "host_options.h"

// Installs the round hooks these options ask for; does nothing without any of them. False,
// after one diagnostic line, when a replay file cannot be read. Call before the first round.
bool setUpDevRounds(const HostOptions& options);
// Whether any of the developer round options is set.
bool wantsDevRounds(const HostOptions& options);
