#include "net/net_settings.h"

NetServerSettings& sharedNetServerSettings() {
  static NetServerSettings settings;
  return settings;
}

std::string NetPhotoUploadAddress() {
  NetServerSettings const& settings = sharedNetServerSettings();
  return "http://" + settings.host + ":" + std::to_string(settings.httpPort) + settings.uploadPath;
}
