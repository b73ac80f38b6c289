/*
 * Turns sprite-sheet plists into named frames and answers lookups by name. frames_ owns the
 * frames; framesByFile_ remembers only which names a sheet gave, so that the sheet can be dropped
 * as a unit. A sheet passes its file, format and picture checks before either map changes, while a
 * bad frame entry costs just that entry. A lookup that misses tries a picture file of the same
 * name.
 */
#include "engine/sprite_frame_cache.h"

#include <cstdio>

#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/plist.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {
// `out` is set only on success. `error` is worded as the end of the caller's line, as in: frame
// 'a' is not a dict.
bool readFrame(const PlistValue& entry, Texture2D* texture, float csf, RefPtr<SpriteFrame>& out,
               std::string& error) {
  if (!entry.isDict()) {
    error = "is not a dict";
    return false;
  }
  Rect rect;
  if (!parseRectString(entry.stringOr("frame", ""), rect)) {
    error = "has no valid \"frame\"";
    return false;
  }
  Vec2 offset;
  if (const PlistValue* v = entry.find("offset"); v && !parsePointString(v->string(), offset)) {
    error = "has an invalid \"offset\"";
    return false;
  }
  // An entry without "sourceSize" is taken as untrimmed: the content size is then the rect's own.
  // An absent "offset" likewise stays zero.
  Size sourceSize = rect.size;
  if (const PlistValue* v = entry.find("sourceSize");
      v && !parseSizeString(v->string(), sourceSize)) {
    error = "has an invalid \"sourceSize\"";
    return false;
  }
  if (rect.size.width < 0 || rect.size.height < 0) {
    error = "has a negative size";
    return false;
  }
  // The renderer may take a scratch picture of a frame's whole size to draw it: a frame no
  // larger than its picture (itself at most kMaxImageSide a side) keeps that small.
  const bool rotated = entry.boolOr("rotated", false);
  // A rotated 100 x 40 frame needs 40 x 100 pixels in the picture, so it fits one of 64 x 128;
  // unrotated, 100 > 64 rejects it.
  const float wide = rotated ? rect.size.height : rect.size.width;
  const float high = rotated ? rect.size.width : rect.size.height;
  if (wide > texture->getPixelsWide() || high > texture->getPixelsHigh()) {
    char text[128];
    std::snprintf(text, sizeof text, "is %.0f x %.0f pixels, larger than its picture (%d x %d)",
                  rect.size.width, rect.size.height, texture->getPixelsWide(),
                  texture->getPixelsHigh());
    error = text;
    return false;
  }
  // Sheets are in pixels, sprites in points: at scale factor 2, {{20,40},{100,60}} becomes origin
  // (10, 20), size 50 x 30. Sprite::draw divides this rect by the texture's content size, so both
  // need the same unit.
  const Rect points(rect.origin.x / csf, rect.origin.y / csf, rect.size.width / csf,
                    rect.size.height / csf);
  out = SpriteFrame::create(texture, points, rotated, offset * (1 / csf),
                            {sourceSize.width / csf, sourceSize.height / csf});
  return true;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  // The director must outlive the cache: textures freed at exit still ask it for the device.
  Director::instance();
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
  PlistValue root;
  if (!loadPlistFile(plistFile, root)) return false;
  const PlistValue* frames = root.find("frames");
  const PlistValue* metadata = root.find("metadata");
  if (!frames || !frames->isDict()) {
    diagnostic("sprite sheet '" + plistFile + "': no \"frames\" dict");
    return false;
  }
  const int format = metadata ? metadata->intOr("format", 2) : 2;
  if (format != 2) {
    diagnostic("sprite sheet '" + plistFile + "': format " + std::to_string(format) +
               " is not supported");
    return false;
  }
  std::string textureName = metadata ? metadata->stringOr("textureFileName", "") : "";
  if (textureName.empty()) {
    // Sheets without metadata use the picture of the same name.
    const size_t dot = plistFile.rfind('.');
    textureName = (dot == std::string::npos ? plistFile : plistFile.substr(0, dot)) + ".png";
  } else {
    textureName = FileUtils::fullPathFromRelativeFile(textureName, plistFile);
  }
  Texture2D* texture = TextureCache::instance().addImage(textureName);
  if (!texture) {
    diagnostic("sprite sheet '" + plistFile + "': its picture '" + textureName +
               "' cannot be loaded");
    return false;
  }
  const float csf = Director::instance().getContentScaleFactor();
  std::vector<std::string>& names = framesByFile_[plistFile];
  names.clear();
  for (const auto& [name, entry] : frames->dict()) {
    RefPtr<SpriteFrame> frame;
    std::string error;
    if (!readFrame(entry, texture, csf, frame, error)) {
      diagnostic("sprite sheet '" + plistFile + "': frame '" + name + "' " + error + "; skipped");
      continue;
    }
    // Sprites showing a replaced frame keep the old one through their own reference.
    frames_[name] = frame;
    names.push_back(name);
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

// The cache owns the returned frame; a caller that keeps it past a removal needs its own
// reference.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
  if (SpriteFrame* frame = findSpriteFrame(name)) return frame;
  // Probed first so that a name with no picture either gives this one line and no other.
  Texture2D* picture =
      FileUtils::instance().isFileExist(name) ? TextureCache::instance().addImage(name) : nullptr;
  if (reportedMissing_.insert(name).second) {
    diagnostic("sprite frame '" + name + "': not in the frame cache" +
               (picture ? "; the picture file of that name is shown" : ""));
  }
  if (!picture) return nullptr;
  const Size size = picture->getContentSize();
  RefPtr<SpriteFrame> frame =
      SpriteFrame::create(picture, Rect(0, 0, size.width, size.height), false, {}, size);
  // Stored so that the next lookup ends at the first line. framesByFile_ gets no entry, as no
  // sheet supplied this frame.
  frames_[name] = frame;
  return frame.get();
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
  auto it = framesByFile_.find(plistFile);
  if (it == framesByFile_.end()) return;
  // Erasing a name that is already gone does nothing. The list itself goes last, since this loop
  // reads it.
  for (const std::string& name : it->second) frames_.erase(name);
  framesByFile_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 is the map's own reference. Frames also hold their texture, so run this before
  // TextureCache::removeUnusedTextures, or the pictures of unused frames stay loaded.
  std::erase_if(frames_, [](const auto& item) { return item.second->referenceCount() == 1; });
  // A sheet whose frames are all gone may be loaded again.
  std::erase_if(framesByFile_, [this](const auto& item) {
    for (const std::string& name : item.second)
      if (frames_.count(name)) return false;
    return true;
  });
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  framesByFile_.clear();
  // Forgetting the reported names lets a missing one be reported again.
  reportedMissing_.clear();
}

}  // namespace engine
