/*
 * Keeps settings as text in a map and mirrors the whole map in one XML file. Getters go through
 * find() and setters through set(); both call load() first, which reads the file on first use and
 * again when its path changes. A setter then rewrites the whole file through flush(). Numbers and
 * booleans become text on the way in and are parsed on the way out.
 */
#include "engine/user_default.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include "engine/diagnostics.h"
#include "engine/file_utils.h"

namespace engine {

UserDefault& UserDefault::instance() {
  static UserDefault store;
  return store;
}

std::string UserDefault::getXMLFilePath() {
  return FileUtils::instance().getWritablePath() + "UserDefault.xml";
}

void UserDefault::load() {
  // The writable directory may be set (or changed) after first use: follow it.
  const std::string path = getXMLFilePath();
  if (loaded_ && path == loadedFrom_) return;
  loaded_ = true;
  loadedFrom_ = path;
  values_.clear();
  // Opening the file first tells a missing store, which is normal on a first run, from a broken
  // one, which gets the diagnostic.
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (!probe) return;  // no store yet
  std::fclose(probe);
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
    diagnostic("user defaults '" + path + "': unreadable, starting empty");
    return;
  }
  for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement("entry"); e;
       e = e->NextSiblingElement("entry")) {
    const char* key = e->Attribute("key");
    const char* value = e->Attribute("value");
    // An entry lacking either attribute is skipped; of two entries with the same key the later one
    // wins.
    if (key && value) values_[key] = value;
  }
}

// The result points into values_: use it before the next set or reload.
const std::string* UserDefault::find(const std::string& key) {
  load();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, std::string value) {
  // Must come before the assignment: a first load inside flush() would clear the map and lose the
  // new value.
  load();
  values_[key] = std::move(value);
  flush();
}

bool UserDefault::flush() {
  load();
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* root = doc.NewElement("userDefaultRoot");
  doc.InsertFirstChild(doc.NewDeclaration());
  doc.InsertEndChild(root);
  for (const auto& [key, value] : values_) {
    tinyxml2::XMLElement* e = doc.NewElement("entry");
    e->SetAttribute("key", key.c_str());
    e->SetAttribute("value", value.c_str());
    root->InsertEndChild(e);
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  const char* text = printer.CStr();
  // CStrSize() counts the closing zero byte, which does not belong in the file.
  const std::vector<uint8_t> bytes(text, text + printer.CStrSize() - 1);
  return FileUtils::instance().writeFile(getXMLFilePath(), bytes);
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) {
  const std::string* v = find(key);
  // Stored text other than "true" reads as false; the fallback is for absent keys only.
  return v ? *v == "true" : fallback;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) {
  const std::string* v = find(key);
  // Text that does not start with a number gives 0, not the fallback.
  return v ? std::atoi(v->c_str()) : fallback;
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) {
  const std::string* v = find(key);
  return v ? static_cast<float>(std::atof(v->c_str())) : fallback;
}

double UserDefault::getDoubleForKey(const std::string& key, double fallback) {
  const std::string* v = find(key);
  return v ? std::atof(v->c_str()) : fallback;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) {
  const std::string* v = find(key);
  return v ? *v : fallback;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  set(key, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
  set(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
  char b[32];
  // Nine significant digits bring a float back unchanged: 0.1f is stored as 0.100000001. A double
  // needs seventeen.
  std::snprintf(b, sizeof b, "%.9g", value);
  set(key, b);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g", value);
  set(key, b);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  set(key, value);
}

}  // namespace engine
