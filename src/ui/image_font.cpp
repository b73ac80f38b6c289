/*
 * Turns a text into a row of sprites, one per character, cut from a picture atlas. setString
 * splits the text, asks the subclass for each rectangle through the Create methods and fills
 * items_; setWordDis then sizes and places the whole row. A new gap, font size or replaced picture
 * ends in that same layout, so positions and content size come from one place. initWithImage has
 * to succeed first, because the sprites take their texture from the batch node it creates.
 */
#include "ui/image_font.h"

#include <algorithm>
#include <cmath>

#include "data/text_helpers.h"
#include "engine/director.h"
#include "ui/piece_moves.h"

namespace {
constexpr unsigned kBatchCapacity = 10;

float contentScale() { return engine::Director::instance().getContentScaleFactor(); }

// The first character of text: one byte for ASCII, the whole UTF-8 sequence otherwise (cut to
// what the text holds, and never less than one byte, so a broken sequence cannot stall).
size_t firstCharacterLength(const std::string& text) {
  // The text must not be empty: clamp needs an upper bound of at least 1, which the loop in
  // setString guarantees. A sequence announced as 3 bytes with only 2 left gives 2.
  const int length = GC_GetUtf8WordLenByChar(static_cast<unsigned char>(text[0]));
  return std::clamp<size_t>(static_cast<size_t>(std::max(length, 1)), 1, text.size());
}
}  // namespace

bool ZVImageFont::initWithImage(const char* file, bool batched) {
  if (!file || !engine::Node::init()) return false;
  batched_ = batched;
  setAnchorPoint({0.5f, 0.5f});
  // Created in both modes, since spriteForRect takes the atlas texture from it; without batching
  // it stays as a hidden child and the characters are added to this node instead.
  batch_ = engine::SpriteBatchNode::create(file, kBatchCapacity);
  if (!batch_) return false;
  batch_->setVisible(batched);
  addChild(batch_.get());
  return true;
}

// Converts atlas pixels to points: at a content scale of 2, a 40 x 60 rectangle at (80, 0) becomes
// 20 x 30 at (40, 0). An empty rectangle gives null, which setString takes as "no picture".
engine::RefPtr<engine::Sprite> ZVImageFont::spriteForRect(engine::Rect rect) const {
  if (rect.size.width <= 0 || rect.size.height <= 0 || !batch_) return nullptr;
  const float csf = contentScale();
  return engine::Sprite::createWithTexture(
      batch_->getTexture(),
      {rect.minX() / csf, rect.minY() / csf, rect.size.width / csf, rect.size.height / csf});
}

engine::RefPtr<engine::Sprite> ZVImageFont::CreateOneAscIIWord(char c) {
  return spriteForRect(GetOneAscIIWordRect(c));
}

engine::RefPtr<engine::Sprite> ZVImageFont::CreateOneWord(std::string& text) {
  return spriteForRect(GetOneWordRect(text));
}

void ZVImageFont::setString(std::string text) {
  // Later texts leave the first non-empty one in place.
  if (origText_.empty()) setOrigText(text);
  // The sprites also belong to a parent node, so clearing items_ alone would leave the old text on
  // screen.
  for (const auto& item : items_) {
    if (item->sprite) item->sprite->removeFromParent(true);
  }
  items_.clear();
  while (!text.empty()) {
    const size_t length = firstCharacterLength(text);
    std::string character = text.substr(0, length);
    text.erase(0, length);
    // A longer sequence cut down to its last remaining byte also has length 1 and goes through the
    // one-byte lookup.
    const bool ascii = length == 1;
    // CreateOneWord takes the character by non-const reference, so an override may change it
    // before it is stored in the item below.
    engine::RefPtr<engine::Sprite> sprite =
        ascii ? CreateOneAscIIWord(character[0]) : CreateOneWord(character);
    // Indexes therefore count shown characters, not typed ones: in "A?B" without a picture for
    // "?", B has index 1.
    if (!sprite) continue;
    auto item = engine::makeRef<ZVImageFontItem>();
    item->character = character;
    item->heightDelta = ascii ? GetOneAscIIWordHeightDelta(character[0]) : 0;
    item->sprite = sprite;
    items_.push_back(item);
    if (batched_ && batch_) {
      batch_->addChild(sprite.get());
    } else {
      addChild(sprite.get());
    }
  }
  setWordDis(gap_);
}

void ZVImageFont::getString(std::string& out) const {
  out.clear();
  for (const auto& item : items_) out += item->character;
}

// Lays out in two passes, because the row's height must be known before any character can be
// centred in it. The gap is not scaled with the font. With size 16, a tallest character of 20 and
// content scale 1, s is 0.8; two characters 10 wide with gap 2 give a width of 8 + 2 + 8 = 18 and
// centres at 4 and 14. GetMaxFontHeight must not return 0, as it is a divisor.
void ZVImageFont::setWordDis(float gap) {
  gap_ = gap;
  const float csf = contentScale();
  const float s = fontSize_ / (GetMaxFontHeight() / csf);
  float width = 0;
  float height = 0;
  for (const auto& item : items_) {
    const engine::Size size = item->sprite->getContentSize();
    width += s * size.width + gap;
    height = std::max(height, std::fabs(item->heightDelta) / csf + size.height);
  }
  // The loop added a gap after the last character too; an empty row has none to take back.
  if (!items_.empty()) width -= gap;
  height *= s;
  setContentSize({width, height});
  float x = 0;
  for (const auto& item : items_) {
    const engine::Size size = item->sprite->getContentSize();
    item->sprite->setScale(s);
    x += size.width * 0.5f * s;
    // Set outright at every layout, so an offset left by ShowOneWordMoveBy or ShowOneWordMoveTo
    // does not outlast the next one.
    item->sprite->setPosition(x, height * 0.5f + s * item->heightDelta / csf);
    x += size.width * 0.5f * s + gap;
  }
}

void ZVImageFont::setFontSize(float size) {
  fontSize_ = size;
  setWordDis(gap_);
}

ZVImageFontItem* ZVImageFont::GetOneWordItem(unsigned index) const {
  return index < items_.size() ? items_[index].get() : nullptr;
}

void ZVImageFont::getOneWordByIndex(unsigned index, std::string& out) const {
  // Out of range, the caller's string keeps its old content.
  if (const ZVImageFontItem* item = GetOneWordItem(index)) out = item->character;
}

engine::Sprite* ZVImageFont::getOneShowWordByIndex(unsigned index) const {
  const ZVImageFontItem* item = GetOneWordItem(index);
  return item ? item->sprite.get() : nullptr;
}

void ZVImageFont::ChangeOneWordByIndex(unsigned index, std::string text) {
  ZVImageFontItem* item = GetOneWordItem(index);
  if (!item || text.empty()) return;
  const engine::Rect rect = text.size() == 1 ? GetOneAscIIWordRect(text[0]) : GetOneWordRect(text);
  // Straight from the atlas table, unlike creation (which divides by the content scale).
  if (rect.size.width > 0 && rect.size.height > 0) item->sprite->setTextureRect(rect);
  setWordDis(gap_);
}

// With the centre at x 14, a drawn width of 8, anchor 0.5 and gap 2, mode 1 gives 9, the left edge
// 10, mode 4 gives 18 and mode 5 gives 19. The height is that of the sprite's own position in each
// mode.
engine::Vec2 ZVImageFont::GetOneWordPositon(unsigned index, int mode, bool world) const {
  const engine::Sprite* sprite = getOneShowWordByIndex(index);
  if (!sprite) return {};
  const engine::Vec2 p = sprite->getPosition();
  const float w = sprite->getContentSize().width * sprite->getScaleX();
  const float ax = sprite->getAnchorPoint().x;
  engine::Vec2 point = p;
  switch (mode) {
    case 1:
      point.x = p.x - (w * ax + gap_ * 0.5f);
      break;
    case 3:
      break;
    case 4:
      point.x = p.x + w * (1 - ax);
      break;
    case 5:
      point.x = p.x + w * (1 - ax) + gap_ * 0.5f;
      break;
    default:
      point.x = p.x - w * ax;
      break;
  }
  if (!world) return point;
  // The position is relative to the sprite's parent, which is the batch node or this node
  // depending on the mode.
  const engine::Node* space = sprite->getParent() ? sprite->getParent() : this;
  return space->convertToWorldSpace(point);
}

void ZVImageFont::ShowOneWordMoveBy(unsigned index, engine::Vec2 delta, bool animate,
                                    float duration) {
  if (engine::Sprite* sprite = getOneShowWordByIndex(index)) {
    movePieceBy(*sprite, delta, animate, duration);
  }
}

void ZVImageFont::ShowOneWordMoveTo(unsigned index, engine::Vec2 point, bool animate,
                                    float duration) {
  if (engine::Sprite* sprite = getOneShowWordByIndex(index)) {
    movePieceTo(*sprite, point, animate, duration);
  }
}

void ZVImageFont::setColor(engine::Color3B color) {
  engine::Node::setColor(color);
  // Reaches the characters when they are direct children; batched ones sit one level deeper and
  // need the second loop.
  for (const auto& child : getChildren()) child->setColor(color);
  if (batch_) {
    for (const auto& child : batch_->getChildren()) child->setColor(color);
  }
}

void ZVImageFont::setOpacity(uint8_t opacity) {
  engine::Node::setOpacity(opacity);
  for (const auto& child : getChildren()) child->setOpacity(opacity);
}

void ZVImageFont::setOpacityModifyRGB(bool modify) {
  engine::Node::setOpacityModifyRGB(modify);
  for (const auto& child : getChildren()) child->setOpacityModifyRGB(modify);
}
