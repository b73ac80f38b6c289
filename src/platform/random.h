#pragma once
// The one seedable source of all game randomness. A round's replay depends on every random
// pick coming from here, in the same order: nothing in the game may use rand(), std::random_device
// or a generator of its own. The sequence is the same on every platform for a given seed.
// Main thread only.

#include <cstdint>

// Restarts the sequence from this seed.
void GC_RandomSeed(uint32_t seed);
// The next 32 random bits.
uint32_t GC_RandomNext();
// A whole number from low to high, both included; low when high < low.
int GC_RandomInt(int low, int high);
// A number in [0, 1).
float GC_RandomFloat();
