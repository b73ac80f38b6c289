#pragma once
// The identities the phone gives its purchases and account changes, which the server keeps to
// apply each once: 1 to 64 letters, digits and '-'.

#include <string>

// 128 bits from the system's entropy source, as four groups of hex digits. Not game
// randomness: it must differ across devices and reinstalls, so it does not come from the
// game's seeded source.
std::string NewRandomIdentity();
bool IsIdentity(const std::string& id);
