#pragma once
// Text laid out one character at a time from a picture atlas, so single characters can be
// moved or recoloured. A subclass gives each character's rectangle in the atlas (pixels) and
// its height delta; characters without a picture are skipped. Characters are drawn at the
// scale that makes the atlas's tallest character `font size` points high.

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/sprite_batch_node.h"

// One shown character: its text, its height delta (atlas pixels, negative is lower) and
// its sprite.
class ZVImageFontItem : public engine::Ref {
 public:
  std::string character;
  float heightDelta = 0;
  engine::RefPtr<engine::Sprite> sprite;
};

class ZVImageFont : public engine::Node {
 public:
  // False for a null file. batched: the characters are children of a batch node over the
  // atlas (then opacity does not reach them).
  virtual bool initWithImage(const char* file, bool batched);

  virtual void setString(std::string text);
  // The first text ever set.
  virtual void setOrigText(std::string text) { origText_ = std::move(text); }
  virtual void getString(std::string& out) const;
  virtual const std::string& getOrigText() const { return origText_; }
  // Gap between characters, points; lays out again.
  virtual void setWordDis(float gap);
  virtual void setFontSize(float size);
  virtual float getFontSize() const { return fontSize_; }
  virtual void getOneWordByIndex(unsigned index, std::string& out) const;
  // Replaces the picture of one character (straight from the atlas rectangle) and lays out.
  virtual void ChangeOneWordByIndex(unsigned index, std::string text);
  virtual engine::Sprite* getOneShowWordByIndex(unsigned index) const;
  virtual unsigned getWordSize() const { return static_cast<unsigned>(items_.size()); }
  virtual engine::RefPtr<engine::Sprite> CreateOneAscIIWord(char c);
  virtual engine::RefPtr<engine::Sprite> CreateOneWord(std::string& text);
  // Atlas rectangles in pixels (origin top-left); empty when the character has no picture.
  virtual engine::Rect GetOneAscIIWordRect(char c) const { return {}; }
  virtual engine::Rect GetOneWordRect(const std::string& text) const { return {}; }
  virtual float GetOneAscIIWordHeightDelta(char c) const { return 0; }
  virtual float GetMaxFontHeight() const { return 20.0f; }
  virtual ZVImageFontItem* GetOneWordItem(unsigned index) const;

  // A reference point of a character (mode 1 left of the gap, 3 centre, 4 right edge, 5 right
  // of the gap, other: left edge), in world points when `world`; (0, 0) out of range.
  engine::Vec2 GetOneWordPositon(unsigned index, int mode, bool world) const;
  void ShowOneWordMoveBy(unsigned index, engine::Vec2 delta, bool animate, float duration);
  void ShowOneWordMoveTo(unsigned index, engine::Vec2 point, bool animate, float duration);

  void setColor(engine::Color3B color) override;
  void setOpacity(uint8_t opacity) override;
  void setOpacityModifyRGB(bool modify) override;

  engine::SpriteBatchNode* getBatchNode() const { return batch_.get(); }

 private:
  engine::RefPtr<engine::Sprite> spriteForRect(engine::Rect rect) const;

  float gap_ = 2.0f;
  float fontSize_ = 16.0f;
  bool batched_ = true;
  engine::RefPtr<engine::SpriteBatchNode> batch_;
  std::vector<engine::RefPtr<ZVImageFontItem>> items_;
  std::string origText_;
};
