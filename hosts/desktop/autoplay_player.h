#pragma once
// The headless player of the whole game (--autoplay): from start-up through registration
// (with --nickname), the three menu pages, choosing an item, paying a life, a round of seeded
// random taps, the results count-up, back to the contest page, a second round started from
// the item page and its results. It works the game through the host's own input (taps,
// drags and text entry at screen positions), writes a screenshot of every screen, prints
// "final score: N" for each round and the player's totals at the end, and ends the run.

#include <string>

#include "host_options.h"

// Installs the player when the options ask for it (before the game starts); false when they
// do not. The player lives for the rest of the process.
bool setUpAutoplay(const HostOptions& options);

// The step the player was waiting for when the run ended; empty when no player was set up or
// it played the game through. A run whose player stopped short must not look like a success.
std::string unfinishedAutoplayStep();
