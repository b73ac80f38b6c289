#pragma once
// The system message box. The host installs a handler that shows a native box; without one
// the message is printed as one line.

#include <functional>
#include <string>

namespace engine {

using MessageBoxHandler = std::function<void(const std::string& message, const std::string& title)>;

void messageBox(const std::string& message, const std::string& title);
// Installs `handler` (empty restores printing) and returns the previous one.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace engine
