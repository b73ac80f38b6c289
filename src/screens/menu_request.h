#pragma once
// The one way the menu's screens send a request: the body text (from NetRequests) goes
// through the shared controller and the logic manager, which raises the loading overlay some
// requests have.

#include <string>

// Sends request `messageId` with `body` (JSON text; empty: no body). Main thread only.
void SendMenuRequest(int messageId, const std::string& body);
