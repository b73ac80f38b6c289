/*
 * Holds the one hooks pointer, null until a host installs some.
 */
#include "gameplay/round_hooks.h"

namespace {
RoundHooks* g_hooks = nullptr;
}

void installRoundHooks(RoundHooks* hooks) { g_hooks = hooks; }
RoundHooks* roundHooks() { return g_hooks; }
