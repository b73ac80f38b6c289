#pragma once
// A one-line text field: shows its text, or a placeholder while empty. Editing goes through the
// host's text input: a touch on the field opens it (showTextFieldJNI) and the entered text
// comes back to the field that asked (nativeSetEditTextFieldResult). The process keeps lists
// of every live field, of those forced hidden and of those forced disabled; a field leaves
// them when it is destroyed. Main thread only.

#include <string>
#include <vector>

#include "engine/node.h"
#include "ui/label.h"

class ZVTextField;

// The editing course of a field. Every operation does nothing by default.
class ZVTextFieldDelegate {
 public:
  virtual ~ZVTextFieldDelegate() = default;
  virtual void textFieldEditingDidBegin(ZVTextField* field) {}
  virtual void textFieldEditingDidEnd(ZVTextField* field) {}
  virtual void textFieldTextChanged(ZVTextField* field) {}
  virtual void textFieldReturn(ZVTextField* field) {}
};

class ZVTextField : public engine::Node {
 public:
  // size in points; borderType is passed to the host's input unchanged.
  static engine::RefPtr<ZVTextField> create(engine::Size size, int borderType);
  ZVTextField();
  ~ZVTextField() override;

  bool initWithSize(engine::Size size, int borderType);
  void setDelegate(ZVTextFieldDelegate* delegate) { delegate_ = delegate; }  // not owned
  void setFontColor(engine::Color3B color);
  void setPlaceHolder(const char* text);
  const std::string& getPlaceHolder() const { return placeHolder_; }
  void setText(const char* text);
  const std::string& getText() const { return text_; }
  // What the field shows: the text, or the placeholder while the text is empty.
  const std::string& getShownText() const;
  // The label that draws it (owned by the field); null before initWithSize.
  ZVLabel* getShownLabel() const { return label_.get(); }

  // Opens the host's text input for this field.
  void startEditing();
  // Whether the field is on screen and takes touches.
  bool isTouchable() const;

  // A touch at this design point: the first touchable field under it opens its input and
  // takes the touch (true).
  static bool TouchTextFieldByLocation(engine::Vec2 location);
  // Hides (or disables) every live field while forced, and lets them be again after.
  static void ForceHideAllTextField(bool hide);
  static void ForceNotAbleAllTextField(bool notAble);

 private:
  static void textEntered(const std::string& text, void* field);
  void refreshShown();

  ZVTextFieldDelegate* delegate_ = nullptr;
  std::string text_;
  std::string placeHolder_;
  engine::Color3B fontColor_{255, 255, 255};
  int borderType_ = 0;
  engine::RefPtr<ZVLabel> label_;
};
