#pragma once
// App icons for the recommended-apps list, drawn on demand so the server ships no art.
#include <string>

namespace server {

// A 96 x 96 PNG with a pattern and colours that depend on the app id.
std::string appIconPng(int appId);

}  // namespace server
