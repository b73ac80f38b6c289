/*
 * Sends a message to the handler the host installed, or to the diagnostic output when there is
 * none.
 */
#include "engine/message_box.h"

#include "engine/diagnostics.h"

namespace engine {
namespace {
MessageBoxHandler& currentHandler() {
  static MessageBoxHandler handler;
  return handler;
}
}  // namespace

void messageBox(const std::string& message, const std::string& title) {
  if (const MessageBoxHandler& handler = currentHandler()) {
    handler(message, title);
    return;
  }
  diagnostic(title + ": " + message);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
  // Moved out first, because the next line overwrites the stored handler.
  MessageBoxHandler previous = std::move(currentHandler());
  currentHandler() = std::move(handler);
  return previous;
}

}  // namespace engine
