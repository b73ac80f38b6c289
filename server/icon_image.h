#pragma once
// App icons for the recommended-apps list, drawn on demand so the server ships no art.
#include <string>

namespace server {

// A 96 x 96 PNG: a rounded tile in the app's own colour with a white picture after its name
// (pebbles, a moon, a comet, a cup...). Each id's icon is drawn
// the first time it is asked for and kept: callers ask only for the ids of the app list, so
// the cache stays as small as that list. Safe from any thread.
const std::string& appIconPng(int appId);

}  // namespace server
