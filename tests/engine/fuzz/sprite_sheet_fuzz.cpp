// libFuzzer target: any bytes as a sprite-sheet plist beside its picture. Loading must report
// and never crash; every frame the cache keeps fits in its picture (so drawing it takes no
// scratch memory beyond the picture cap) and must make a sprite that draws.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/director.h"
#include "engine/fuzz/engine_stage.h"
#include "engine/plist.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Scene& stage = fuzz::engineStage();
  const std::string sheet = fuzz::writeBesidePicture("sheet.png", "sheet.plist", data, size);
  if (sheet.empty()) return 0;

  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  if (frames.addSpriteFramesWithFile(sheet)) {
    // The frame names are the keys of the sheet's "frames" dict.
    engine::PlistValue root;
    std::string error;
    if (!engine::parsePlist(std::vector<uint8_t>(data, data + size), root, error)) __builtin_trap();
    for (const auto& [name, entry] : root.find("frames")->dict()) {
      if (engine::SpriteFrame* frame = frames.findSpriteFrame(name)) {
        const engine::Size size = frame->getRect().size;
        const engine::Size picture = frame->getTexture()->getContentSize();
        const bool turned = frame->isRotated();
        if ((turned ? size.height : size.width) > picture.width ||
            (turned ? size.width : size.height) > picture.height)
          __builtin_trap();
        stage.addChild(engine::Sprite::createWithSpriteFrame(frame).get());
      }
    }
    engine::Director::instance().mainLoop(1.0f / 60);
  }
  fuzz::clearEngineStage();
  return 0;
}
