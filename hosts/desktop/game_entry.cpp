#include "game_entry.h"

#include "demo_scene.h"

std::unique_ptr<engine::Application> createApplication(const HostOptions& options) {
  return std::make_unique<DemoApplication>();
}

std::string defaultHeadlessScript(const HostOptions& options) {
  return "at 0.5 screenshot demo-1\n"
         "at 1.5 screenshot demo-2\n"
         "at 3 screenshot demo-3\n"
         "at 3 quit\n";
}
