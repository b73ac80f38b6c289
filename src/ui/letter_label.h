#pragma once
// Text laid out with one system-font label per byte, so single letters can be moved or
// recoloured. Meant for ASCII text.

#include <string>
#include <vector>

#include "engine/label_ttf.h"

class ZVLetterLabel : public engine::Node {
 public:
  static engine::RefPtr<ZVLetterLabel> create(const char* text, const char* font, float size);
  // Anchor (0.5, 0.5); null text or font reads as "".
  bool initWithString(const char* text, const char* font, float size);

  void setString(const char* text);
  const std::string& getString() const { return text_; }
  int getStringLen() const { return static_cast<int>(letters_.size()); }
  // The i-th byte of the text; 0 out of range.
  char GetOneLetterByIndex(int index) const;
  engine::LabelTTF* GetOneLetterLabelByIndex(int index) const;
  void SetOneLetterByIndex(int index, char letter);
  // Every letter, and the letters made from now on.
  void SetStringColor(engine::Color3B color);
  void SetCharIdxColor(int index, engine::Color3B color);
  // Gap between letters, points; lays out again.
  void SetLetterDis(float gap);
  float GetLetterDis() const { return gap_; }
  void ShowLetterMoveBy(int index, engine::Vec2 delta, bool animate, float duration);
  void ShowLetterMoveTo(int index, engine::Vec2 point, bool animate, float duration);
  // Mode 1 left of the gap, 3 centre, 4 right edge, 5 right of the gap, other: the letter's
  // position; with `outer` in the parent's space. (0, 0) out of range.
  engine::Vec2 GetLetterPositon(int index, int mode, bool outer) const;
  // From the mode-1 point to the mode-5 point, the node's height tall.
  engine::Rect GetLetterShowBound(int index, bool outer) const;

 private:
  using engine::Node::init;
  std::string text_;
  std::string font_;
  float size_ = 12;
  float gap_ = 0;
  engine::Color3B color_{255, 255, 255};
  std::vector<engine::RefPtr<engine::LabelTTF>> letters_;
};
