#include "screens/frame_nodes.h"

#include <cstdio>

#include "engine/texture_cache.h"
#include "ui/label.h"
#include "ui/ui_layer.h"

namespace frame_nodes {

void setLabel(ZVUILayer* layer, int tag, const std::string& text) {
  if (!layer) return;
  if (auto* label = dynamic_cast<ZVLabel*>(layer->GetNodeByTag(tag))) label->setString(text);
}

void setLabelBelow(engine::Node* root, int tag, const std::string& text) {
  if (auto* label = dynamic_cast<ZVLabel*>(ZVUILayer::GetChildNode(tag, root))) {
    label->setString(text);
  }
}

void setVisibleBelow(engine::Node* root, int tag, bool visible) {
  if (engine::Node* node = ZVUILayer::GetChildNode(tag, root)) node->setVisible(visible);
}

bool setPicture(engine::Sprite* sprite, const std::string& file) {
  if (!sprite) return false;
  engine::Texture2D* texture = engine::TextureCache::instance().addImage(file);
  if (!texture) return false;
  sprite->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  sprite->setTextureRect({0, 0, size.width, size.height});
  return true;
}

std::string format(const char* pattern, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace frame_nodes
