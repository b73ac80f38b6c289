/*
 * Builds a line of text from separate one-character label nodes, kept both as children and in a
 * vector for access by index. Setting the text rebuilds all the labels and then runs the layout
 * step, which places them left to right and sizes the node. Changing a letter or the gap runs the
 * same layout again, so it also undoes earlier letter moves. Position queries read the labels
 * where they stand now, moved or not.
 */
#include "ui/letter_label.h"

#include <algorithm>

#include "ui/piece_moves.h"

engine::RefPtr<ZVLetterLabel> ZVLetterLabel::create(const char* text, const char* font,
                                                    float size) {
  auto label = engine::makeRef<ZVLetterLabel>();
  return label->initWithString(text, font, size) ? label : nullptr;
}

bool ZVLetterLabel::initWithString(const char* text, const char* font, float size) {
  if (!engine::Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  font_ = font ? font : "";
  size_ = size;
  setString(text);
  return true;
}

// Rebuilds from nothing: new letters take the common colour, so colours set on single letters are
// lost, as are label pointers handed out earlier unless the caller holds a reference.
void ZVLetterLabel::setString(const char* text) {
  removeAllChildren(true);
  letters_.clear();
  text_ = text ? text : "";
  for (char c : text_) {
    auto letter = engine::LabelTTF::create(std::string(1, c), font_, size_);
    if (!letter) continue;
    letter->setColor(color_);
    // The layout and the position queries take a letter's x as its left edge, which holds only
    // with this anchor.
    letter->setAnchorPoint({0, 0});
    addChild(letter.get());
    letters_.push_back(letter);
  }
  SetLetterDis(gap_);
}

char ZVLetterLabel::GetOneLetterByIndex(int index) const {
  return index >= 0 && index < static_cast<int>(text_.size()) ? text_[static_cast<size_t>(index)]
                                                              : '\0';
}

engine::LabelTTF* ZVLetterLabel::GetOneLetterLabelByIndex(int index) const {
  return index >= 0 && index < getStringLen() ? letters_[static_cast<size_t>(index)].get()
                                              : nullptr;
}

void ZVLetterLabel::SetOneLetterByIndex(int index, char letter) {
  engine::LabelTTF* label = GetOneLetterLabelByIndex(index);
  if (!label || index >= static_cast<int>(text_.size())) return;
  text_[static_cast<size_t>(index)] = letter;
  label->setString(std::string(1, letter));
  // The new letter may have another width, so those after it have to shift.
  SetLetterDis(gap_);
}

void ZVLetterLabel::SetStringColor(engine::Color3B color) {
  color_ = color;
  for (const auto& letter : letters_) letter->setColor(color);
}

void ZVLetterLabel::SetCharIdxColor(int index, engine::Color3B color) {
  if (engine::LabelTTF* label = GetOneLetterLabelByIndex(index)) label->setColor(color);
}

void ZVLetterLabel::SetLetterDis(float gap) {
  gap_ = gap;
  float x = 0;
  float height = 0;
  for (size_t i = 0; i < letters_.size(); ++i) {
    letters_[i]->setPosition(x, 0);
    x += letters_[i]->getContentSize().width;
    // The gap goes between letters only, not after the last: three letters 10 wide with gap 2
    // stand at 0, 12 and 24, and the node is 34 wide.
    if (i + 1 < letters_.size()) x += gap;
    height = std::max(height, letters_[i]->getContentSize().height);
  }
  setContentSize({x, height});
}

void ZVLetterLabel::ShowLetterMoveBy(int index, engine::Vec2 delta, bool animate, float duration) {
  if (engine::LabelTTF* label = GetOneLetterLabelByIndex(index)) {
    movePieceBy(*label, delta, animate, duration);
  }
}

void ZVLetterLabel::ShowLetterMoveTo(int index, engine::Vec2 point, bool animate, float duration) {
  if (engine::LabelTTF* label = GetOneLetterLabelByIndex(index)) {
    movePieceTo(*label, point, animate, duration);
  }
}

engine::Vec2 ZVLetterLabel::GetLetterPositon(int index, int mode, bool outer) const {
  const engine::LabelTTF* label = GetOneLetterLabelByIndex(index);
  if (!label) return {};
  const engine::Vec2 p = label->getPosition();
  const float w = label->getContentSize().width;
  engine::Vec2 point = p;
  // For a letter at x 12, 10 wide, with gap 2: mode 1 gives 11, 3 gives 17, 4 gives 22 and 5 gives
  // 23. The next letter starts at 24, so its mode 1 is also 23 and neighbouring bounds meet.
  switch (mode) {
    case 1:
      point.x = p.x - gap_ / 2;
      break;
    case 3:
      point.x = p.x + w / 2;
      break;
    case 4:
      point.x = p.x + w;
      break;
    case 5:
      point.x = p.x + w + gap_ / 2;
      break;
    default:
      break;
  }
  if (outer) {
    const engine::Size size = getContentSize();
    const engine::Vec2 anchor = getAnchorPoint();
    // Moves the point by the node's lower left corner; the node's scale and rotation are not
    // applied.
    point = point + getPosition() - engine::Vec2{anchor.x * size.width, anchor.y * size.height};
  }
  return point;
}

engine::Rect ZVLetterLabel::GetLetterShowBound(int index, bool outer) const {
  // Without this check a bad index would give a rectangle of zero width but the node's full
  // height.
  if (!GetOneLetterLabelByIndex(index)) return {};
  const engine::Vec2 left = GetLetterPositon(index, 1, outer);
  const engine::Vec2 right = GetLetterPositon(index, 5, outer);
  return {left.x, left.y, right.x - left.x, getContentSize().height};
}
