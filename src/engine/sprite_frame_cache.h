#pragma once
// Sprite frames by name, loaded from sprite-sheet plists ("frames" + "metadata", format 2:
// each frame has "frame" {{x,y},{w,h}}, "offset" {x,y}, "rotated" and "sourceSize" {w,h}, in
// pixels; "metadata" names the "textureFileName", found next to the plist).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sprite_frame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Loads every frame of the sheet; a frame of an existing name replaces it. A missing or
  // broken sheet prints one diagnostic line and adds nothing; a broken frame entry, or a frame
  // larger than the sheet's picture, is skipped with a diagnostic. Returns whether the sheet
  // was loaded. Loading a sheet again restores frames that were dropped since.
  bool addSpriteFramesWithFile(const std::string& plistFile);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // The frame of that name. A name no sheet gave falls back to the picture file of that name,
  // whole, when there is one (sheets ship their frames as pictures too), and is kept as a
  // frame; otherwise null. Either way a missing name is reported in one line, once.
  SpriteFrame* spriteFrameByName(const std::string& name);
  // The same without a diagnostic, for probing.
  SpriteFrame* findSpriteFrame(const std::string& name) const;

  void removeSpriteFrameByName(const std::string& name);
  // Drops the frames of one sheet.
  void removeSpriteFramesFromFile(const std::string& plistFile);
  // Drops every frame held only by the cache.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t size() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> framesByFile_;
  std::set<std::string> reportedMissing_;
};

}  // namespace engine
