#pragma once
// A button drawn with pictures: a normal one and optional selected and disabled ones, all
// children of the item. The item's size is the normal picture's.

#include "engine/sprite.h"
#include "ui/menu_item.h"

class ZVMenuItemSprite : public ZVMenuItem {
 public:
  // Null when the normal picture is missing.
  static engine::RefPtr<ZVMenuItemSprite> create(engine::Sprite* normal, engine::Sprite* selected,
                                                 engine::Sprite* disabled);

  virtual bool init(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled);
  // A horizontal strip of frameCount equal frames; an index outside 0..frameCount-1 gives no
  // selected or disabled picture. False when the file or the normal frame is missing.
  virtual bool init(const char* file, int frameCount, int normalIndex, int selectedIndex,
                    int disabledIndex);
  // Three picture files; a null selected or disabled name gives no picture.
  virtual bool init(const char* normal, const char* selected, const char* disabled);

  virtual void SetNormalSprite(engine::Sprite* sprite);
  virtual void SetSelectedSprite(engine::Sprite* sprite);
  virtual void SetDisabledSprite(engine::Sprite* sprite);
  engine::Sprite* GetNormalSprite() const { return normal_.get(); }
  engine::Sprite* GetSelectedSprite() const { return selected_.get(); }
  engine::Sprite* GetDisabledSprite() const { return disabled_.get(); }
  // The item takes `size` and every picture is placed by its anchor inside it.
  void ChangeContentSize(engine::Size size);

  void SelectedItem() override;
  void UnselectedItem() override;
  void DisabledItem() override;
  void setFlipX(bool flip) override;
  void setFlipY(bool flip) override;
  // Passed to every other colour-taking child, not to the three pictures.
  void setColor(engine::Color3B color) override;
  void setOpacityModifyRGB(bool modify) override;

 private:
  using engine::Node::init;
  void replacePicture(engine::RefPtr<engine::Sprite>& slot, engine::Sprite* sprite);
  bool isPicture(const engine::Node* node) const;
  void show(bool normal, bool selected, bool disabled);

  engine::RefPtr<engine::Sprite> normal_;
  engine::RefPtr<engine::Sprite> selected_;
  engine::RefPtr<engine::Sprite> disabled_;
};
