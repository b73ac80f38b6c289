#pragma once
// The desktop's stand-in for a phone's device identifier: made once at random and kept in a
// file, so the player stays the same player on the server from run to run.

#include <string>

// The identifier kept in `path` (its first line), or a new "desktop-" and 32 hex digits written
// there through a temporary file, so a crash never leaves an empty or half-written file. A file
// that cannot be written is reported in one line; the new identifier still serves this run.
std::string loadOrMakeDeviceId(const std::string& path);
