/*
 * Holds the one settings object, built on first use, and composes the photo upload address from
 * its current values.
 */
#include "net/net_settings.h"

NetServerSettings& sharedNetServerSettings() {
  static NetServerSettings settings;
  return settings;
}

std::string NetPhotoUploadAddress() {
  NetServerSettings const& settings = sharedNetServerSettings();
  const std::string& host = settings.httpHost.empty() ? settings.host : settings.httpHost;
  return "http://" + host + ":" + std::to_string(settings.httpPort) + settings.uploadPath;
}
