/*
 * Supplies the default answers of HostServices from the engine and the system clock, and holds the
 * one pointer through which the installed host is reached.
 */
#include "platform/host_services.h"

#include <sys/time.h>

#include <ctime>

#include "engine/director.h"
#include "engine/file_utils.h"

namespace platform {

double HostServices::wallClockSeconds() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

int HostServices::localSecondsOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // For example, 01:02:03 gives 3600 + 120 + 3 = 3723.
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

engine::Size HostServices::frameSize() { return engine::Director::instance().getFrameSize(); }

std::string HostServices::writableDirectory() {
  const std::string& path = engine::FileUtils::instance().getWritablePath();
  return path.empty() ? "./" : path;
}

bool HostServices::fileExists(const std::string& path) {
  return engine::FileUtils::instance().isFileExist(path);
}

namespace {
HostServices* g_installed = nullptr;
}  // namespace

void installHostServices(HostServices* services) { g_installed = services; }

HostServices& hostServices() {
  static HostServices defaults;
  // The choice is made on each call, so a reference kept by a caller does not follow a later
  // install.
  return g_installed ? *g_installed : defaults;
}

}  // namespace platform
