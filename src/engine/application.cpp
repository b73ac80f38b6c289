#include "engine/application.h"

#include <cassert>

namespace engine {
namespace {
Application* gInstance = nullptr;
}

Application::Application() {
  assert(!gInstance && "only one Application may exist");
  gInstance = this;
}

Application::~Application() {
  if (gInstance == this) gInstance = nullptr;
}

Application* Application::instance() { return gInstance; }

}  // namespace engine
