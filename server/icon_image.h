#pragma once
// App icons for the recommended-apps list, drawn on demand so the server ships no art.
#include <string>

namespace server {

// A 96 x 96 PNG with a pattern and colours that depend on the app id. Each id's icon is drawn
// the first time it is asked for and kept: callers ask only for the ids of the app list, so
// the cache stays as small as that list. Safe from any thread.
const std::string& appIconPng(int appId);

}  // namespace server
