#pragma once
// The headless player (hosts/shared/autoplay_player.h) on the desktop: it works the desktop's
// own dialogs, text entry and test store as a person at the desktop would, and its input goes
// through the run's script verbs.

#include "host_options.h"

// Starts the player when the options ask for it (--autoplay, before the game starts) in the
// running DesktopHost; false when they do not.
bool setUpAutoplay(const HostOptions& options);
