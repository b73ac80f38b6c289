#pragma once
// A small persistent key-value store in the writable directory ("UserDefault.xml"). Every set
// is written through at once (atomically), so nothing is lost if the app is killed. A missing
// or broken file reads as empty (with one diagnostic line for a broken one).

#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static UserDefault& instance();

  bool getBoolForKey(const std::string& key, bool fallback = false);
  int getIntegerForKey(const std::string& key, int fallback = 0);
  float getFloatForKey(const std::string& key, float fallback = 0);
  double getDoubleForKey(const std::string& key, double fallback = 0);
  std::string getStringForKey(const std::string& key, const std::string& fallback = "");

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);

  // Writes the store now; false (with a diagnostic) when it cannot be written.
  bool flush();
  // The file behind the store: the writable directory + "UserDefault.xml".
  static std::string getXMLFilePath();

 private:
  UserDefault() = default;
  void load();
  const std::string* find(const std::string& key);
  void set(const std::string& key, std::string value);

  std::map<std::string, std::string> values_;
  std::string loadedFrom_;
  bool loaded_ = false;
};

}  // namespace engine
