#pragma once
// A text button: one system-font label whose text, scale and colour follow the item's state
// (normal, selected, disabled), with a short scale-and-tint animation between them.

#include <optional>
#include <string>

#include "engine/label_ttf.h"
#include "ui/menu_item.h"

class ZVMenuItemLabel : public ZVMenuItem {
 public:
  static constexpr int kStateActionTag = -2434;

  static engine::RefPtr<ZVMenuItemLabel> create(const char* text, const char* font, float size);
  // Null text or font reads as "".
  virtual bool init(const char* text, const char* font, float size);
  // A state's scale and colour; the selected and disabled forms also create their state from
  // the label's current text when it has no text of its own.
  virtual void SetNormalInfo(float scale, engine::Color3B color);
  virtual void SetSelectedInfo(float scale, engine::Color3B color);
  virtual void SetDisabledInfo(float scale, engine::Color3B color);
  virtual void SetNormalText(const char* text);
  virtual void SetSelectedText(const char* text);
  virtual void SetDisabledText(const char* text);
  // The item takes the label's size; the label is placed by its anchor inside it.
  virtual void ResetSize();

  void SelectedItem() override;
  void UnselectedItem() override;
  void DisabledItem() override;
  void setFlipX(bool flip) override;
  void setFlipY(bool flip) override;
  // Passed to every other colour-taking child, not to the label.
  void setColor(engine::Color3B color) override;
  void setOpacityModifyRGB(bool modify) override;

  engine::LabelTTF* getLabel() const { return label_.get(); }
  int getShownState() const { return shownState_; }

 private:
  using engine::Node::init;
  struct State {
    std::optional<std::string> text;
    float scale = 1.0f;
    engine::Color3B color{255, 255, 255};
  };
  void ResetShowLabel(int state, bool force);
  void animateTo(const State& state, float duration);
  float durationTowards(float target) const;

  engine::RefPtr<engine::LabelTTF> label_;
  float fontSize_ = 10;
  State states_[3];  // normal, selected, disabled
};
