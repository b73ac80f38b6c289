/*
 * Finds nodes by tag, either in a layer or below a root node, and changes their text, picture,
 * size or visibility. Lookups are cast to the type needed, and a failed one ends the helper
 * without touching anything else. The fitting helpers first reset what an earlier fit left on the
 * label and then hand it to label_fit; showLives() combines texture cropping with setLabel().
 */
#include "screens/frame_nodes.h"

#include <cstdio>

#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "screens/rules/heart_display.h"
#include "ui/label.h"
#include "ui/label_fit.h"
#include "ui/ui_layer.h"

namespace frame_nodes {

void setLabel(ZVUILayer* layer, int tag, const std::string& text) {
  if (!layer) return;
  // The cast gives null both for a missing node and for a node of another type, so one test covers
  // the two.
  if (auto* label = dynamic_cast<ZVLabel*>(layer->GetNodeByTag(tag))) label->setString(text);
}

void setLabelBelow(engine::Node* root, int tag, const std::string& text) {
  if (auto* label = dynamic_cast<ZVLabel*>(ZVUILayer::GetChildNode(tag, root))) {
    label->setString(text);
  }
}

void setLabelInBox(engine::Node* root, int tag, int boxTag, const std::string& text, float fontSize,
                   ZVLabelFit fit) {
  auto* label = dynamic_cast<ZVLabel*>(ZVUILayer::GetChildNode(tag, root));
  if (!label) return;
  // The old fit is dropped before the size and text change, so a reused label starts again from
  // `fontSize` rather than from what its last text needed.
  label->clearFitBox();
  label->setHorizontalAlignment(engine::TextHAlign::kCenter);
  label->setFontSize(fontSize);
  label->setString(text);
  // A button's picture has a rim of its own; a strip is filled nearly to its ends.
  const float rimShare = fit == ZVLabelFit::kOneLine ? 0.08f : 0.03f;
  label_fit::fitInNode(label, ZVUILayer::GetChildNode(boxTag, root), rimShare, fit);
}

void setLabelWithin(engine::Node* root, int tag, const std::string& text, float fontSize,
                    float worldWidth) {
  auto* label = dynamic_cast<ZVLabel*>(ZVUILayer::GetChildNode(tag, root));
  if (!label) return;
  label->clearFitBox();
  label->setFontSize(fontSize);
  label->setString(text);
  label_fit::fitWithinWidth(label, worldWidth);
}

void setVisibleBelow(engine::Node* root, int tag, bool visible) {
  if (engine::Node* node = ZVUILayer::GetChildNode(tag, root)) node->setVisible(visible);
}

void showTextureAtSize(engine::Sprite* sprite, engine::Texture2D* texture, engine::Size size) {
  if (!sprite || !texture) return;
  const engine::Size own = texture->getContentSize();
  // Guards the divisions below against a texture without width or height.
  if (own.width <= 0 || own.height <= 0) return;
  sprite->setTexture(texture);
  sprite->setTextureRect({0, 0, own.width, own.height});
  // The scale turns texture size into wanted size, each axis on its own: a 200 by 100 texture
  // shown at 100 by 100 gets 0.5 and 1, so proportions are not kept.
  sprite->setScaleX(size.width / own.width);
  sprite->setScaleY(size.height / own.height);
}

engine::RefPtr<engine::Node> copyRowCentred(ZVUILayer* layer, int tag, engine::Size rowSize) {
  engine::RefPtr<engine::Node> row = layer ? layer->ReCreateUiNode(tag, false, tag, 0) : nullptr;
  if (!row) return nullptr;
  // The copy is placed in a row instead of the layer, so the layer's own scale is multiplied in: a
  // template scaled 0.8 in a layer scaled 0.5 becomes 0.4.
  row->setScaleX(row->getScaleX() * layer->engine::Node::getScaleX());
  row->setScaleY(row->getScaleY() * layer->engine::Node::getScaleY());
  row->setPosition(rowSize.width * 0.5f, rowSize.height * 0.5f);
  row->setVisible(true);
  return row;
}

bool setPicture(engine::Sprite* sprite, const std::string& file) {
  if (!sprite) return false;
  // Loaded before the sprite is touched, so a failure leaves the old picture. The sprite's scale
  // stays as it was, unlike in showTextureAtSize().
  engine::Texture2D* texture = engine::TextureCache::instance().addImage(file);
  if (!texture) return false;
  sprite->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  sprite->setTextureRect({0, 0, size.width, size.height});
  return true;
}

std::string format(const char* pattern, long long value) {
  // Longer results are cut to 63 characters and the terminating zero.
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace frame_nodes

void frame_nodes::showLives(ZVUILayer* layer, const int (&heartTags)[5], int textTag, int hearts,
                            float countdownSeconds) {
  if (!layer) return;
  for (int k = 0; k < heart_display::kHeartIcons; ++k) {
    auto* heart = dynamic_cast<engine::Sprite*>(layer->GetNodeByTag(heartTags[k]));
    if (!heart || !heart->getTexture()) continue;
    heart->setVisible(true);
    // The icon stands on its bottom edge: the shown part is the texture's lower share.
    const engine::Size size = heart->getTexture()->getContentSize();
    const float fill = heart_display::iconFill(k, hearts, countdownSeconds);
    // With a fill of 0.25, an 80-point-high texture shows the 20 points from 60 down; 0 gives an
    // empty rectangle and 1 the whole icon.
    heart->setTextureRect({0, size.height * (1 - fill), size.width, size.height * fill});
  }
  setLabel(layer, textTag, heart_display::countdownText(hearts, countdownSeconds));
}
