#pragma once
// Comparing the app's version text with the newest one the server reports.

#include <string>

// False when `server` is newer than `local`. Up to three dot-separated numbers are compared
// in turn (atoi of each part); a text with no further part repeats its last one. Only a
// smaller local number decides; a larger one does not end the comparison. An empty text on
// either side means newest.
bool isLocalVersionNewest(const std::string& local, const std::string& server);
