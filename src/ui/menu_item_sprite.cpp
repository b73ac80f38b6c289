/*
 * Builds a button from up to three sprites held as children and switches their visibility as the
 * button's state changes. The overloads of init for a strip and for file names turn their input
 * into sprites and hand them to the sprite overload, which installs the normal picture first
 * because it sets the size the others are placed in. The state handlers run the base class first,
 * then read enabled_ and pass one choice to show(). A missing selected or disabled picture falls
 * back to the normal one.
 */
#include "ui/menu_item_sprite.h"

#include "engine/texture_cache.h"

engine::RefPtr<ZVMenuItemSprite> ZVMenuItemSprite::create(engine::Sprite* normal,
                                                          engine::Sprite* selected,
                                                          engine::Sprite* disabled) {
  auto item = engine::makeRef<ZVMenuItemSprite>();
  return item->init(normal, selected, disabled) ? item : nullptr;
}

bool ZVMenuItemSprite::init(engine::Sprite* normal, engine::Sprite* selected,
                            engine::Sprite* disabled) {
  if (!normal || !ZVMenuItem::init()) return false;
  SetNormalSprite(normal);
  SetSelectedSprite(selected);
  SetDisabledSprite(disabled);
  return true;
}

bool ZVMenuItemSprite::init(const char* file, int frameCount, int normalIndex, int selectedIndex,
                            int disabledIndex) {
  if (!file || frameCount <= 0) return false;
  engine::Texture2D* texture = engine::TextureCache::instance().addImage(file);
  if (!texture) return false;
  const engine::Size size = texture->getContentSize();
  // A strip 300 wide with 3 frames gives frames 100 wide, so index 2 covers x from 200 to 300.
  const float width = size.width / static_cast<float>(frameCount);
  auto frame = [&](int index) -> engine::RefPtr<engine::Sprite> {
    if (index < 0 || index >= frameCount) return nullptr;
    return engine::Sprite::createWithTexture(
        texture, {width * static_cast<float>(index), 0, width, size.height});
  };
  auto normal = frame(normalIndex);
  auto selected = frame(selectedIndex);
  auto disabled = frame(disabledIndex);
  // The local references keep the new sprites alive until the item holds them; a null normal frame
  // makes this call return false.
  return init(normal.get(), selected.get(), disabled.get());
}

bool ZVMenuItemSprite::init(const char* normal, const char* selected, const char* disabled) {
  if (!normal) return false;
  auto normalSprite = engine::Sprite::create(normal);
  auto selectedSprite = selected ? engine::Sprite::create(selected) : nullptr;
  auto disabledSprite = disabled ? engine::Sprite::create(disabled) : nullptr;
  return init(normalSprite.get(), selectedSprite.get(), disabledSprite.get());
}

void ZVMenuItemSprite::SetNormalSprite(engine::Sprite* sprite) {
  if (sprite == normal_.get()) return;
  if (normal_) removeChild(normal_.get(), true);
  // Stored before ChangeContentSize runs, because that method takes its size from normal_. With a
  // null sprite the item keeps its former size.
  normal_ = sprite;
  if (!sprite) return;
  ChangeContentSize(sprite->getContentSize());
  sprite->setVisible(true);
  // normal_ already holds a reference here, so leaving the old parent can't free the sprite.
  if (sprite->getParent()) sprite->removeFromParent(false);
  addChild(sprite);
}

void ZVMenuItemSprite::replacePicture(engine::RefPtr<engine::Sprite>& slot,
                                      engine::Sprite* sprite) {
  if (sprite == slot.get()) return;
  // A replacement takes over the visibility of the picture it replaces, so a swap during a press
  // keeps showing the pressed look. A slot that was empty starts hidden, which is how init leaves
  // just the normal picture visible.
  bool visible = false;
  if (slot) {
    visible = slot->isVisible();
    removeChild(slot.get(), true);
  }
  slot = sprite;
  if (!sprite) return;
  const engine::Vec2 anchor = sprite->getAnchorPoint();
  sprite->setPosition(getContentSize().width * anchor.x, getContentSize().height * anchor.y);
  sprite->setVisible(visible);
  if (sprite->getParent()) sprite->removeFromParent(false);
  addChild(sprite);
}

void ZVMenuItemSprite::SetSelectedSprite(engine::Sprite* sprite) {
  replacePicture(selected_, sprite);
}

void ZVMenuItemSprite::SetDisabledSprite(engine::Sprite* sprite) {
  replacePicture(disabled_, sprite);
}

void ZVMenuItemSprite::ChangeContentSize(engine::Size size) {
  // The argument counts only while there is no normal picture.
  if (normal_) size = normal_->getContentSize();
  setContentSize(size);
  for (engine::Sprite* picture : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (!picture) continue;
    // An anchor of (0.5, 0.5) in a 200 by 80 item puts the picture at (100, 40), centred whatever
    // its own size.
    const engine::Vec2 anchor = picture->getAnchorPoint();
    picture->setPosition(size.width * anchor.x, size.height * anchor.y);
  }
}

void ZVMenuItemSprite::show(bool normal, bool selected, bool disabled) {
  if (normal_) normal_->setVisible(normal);
  if (selected_) selected_->setVisible(selected);
  if (disabled_) disabled_->setVisible(disabled);
}

void ZVMenuItemSprite::SelectedItem() {
  ZVMenuItem::SelectedItem();
  // A disabled item keeps the picture it already shows.
  if (!enabled_) return;
  if (selected_) {
    show(false, true, false);
  } else {
    show(true, false, false);
  }
}

void ZVMenuItemSprite::UnselectedItem() {
  ZVMenuItem::UnselectedItem();
  if (!enabled_) return;
  show(true, false, false);
}

void ZVMenuItemSprite::DisabledItem() {
  ZVMenuItem::DisabledItem();
  // Works in both directions: an item that is enabled at this point goes back to its normal
  // picture.
  if (enabled_) {
    show(true, false, false);
  } else if (disabled_) {
    show(false, false, true);
  } else {
    show(true, false, false);
  }
}

void ZVMenuItemSprite::setFlipX(bool flip) {
  for (engine::Sprite* picture : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (picture) picture->setFlipX(flip);
  }
  ZVMenuItem::setFlipX(flip);
}

void ZVMenuItemSprite::setFlipY(bool flip) {
  for (engine::Sprite* picture : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (picture) picture->setFlipY(flip);
  }
  ZVMenuItem::setFlipY(flip);
}

bool ZVMenuItemSprite::isPicture(const engine::Node* node) const {
  return node == normal_.get() || node == selected_.get() || node == disabled_.get();
}

void ZVMenuItemSprite::setColor(engine::Color3B color) {
  // Calls the Node version directly and then makes its own pass over the children, so that the
  // pictures can be left out.
  engine::Node::setColor(color);
  for (const auto& child : getChildren()) {
    if (!isPicture(child.get())) child->setColor(color);
  }
}

void ZVMenuItemSprite::setOpacityModifyRGB(bool modify) {
  engine::Node::setOpacityModifyRGB(modify);
  for (const auto& child : getChildren()) {
    if (!isPicture(child.get())) child->setOpacityModifyRGB(modify);
  }
}
