/*
 * Shows the player's settings in a layout and passes each change on at once, to the player's
 * record or to the data manager. initWithDataMgr builds the frame, then loadPopOtherDataShow
 * writes all texts and controls and can be run again to redraw them. Presses arrive in
 * ZVUIButtonCallBack after the base class has handled them. The slider works apart from the
 * buttons: the three touch methods share dragging_, and each move becomes a knob place, then a
 * volume, then a redraw by showVolume.
 */
#include "screens/pop_setting.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "engine/sprite.h"
#include "platform/simple_email_send.h"
#include "screens/contact_line.h"
#include "screens/frame_nodes.h"
#include "screens/rules/settings_rules.h"
#include "ui/label.h"
#include "ui/menu_item_sprite.h"

namespace {

constexpr int kTagTitle = 19;
constexpr int kTagSoundWord = 17;
constexpr int kTagVolumeBar = 4;
constexpr int kTagVolumeKnob = 5;
constexpr int kTagLanguageWord = 18;
constexpr int kTagLanguage = 6;
constexpr int kTagNoticeWord = 20;
constexpr int kTagNotice = 10;
constexpr int kTagVersionWord = 21;
constexpr int kTagVersion = 8;
constexpr int kTagNewVersionTexts[] = {16, 0};
constexpr int kTagNewVersion = 13;
constexpr int kTagClose = 3;

DataLocalUser* user() { return DataLocalUser::sharedUserData(); }

// Both faces of a switch show `file`; the pressed face keeps a darker tint.
void setSwitchFaces(engine::Node* node, const char* file) {
  auto* button = dynamic_cast<ZVMenuItemSprite*>(node);
  if (!button) return;
  engine::RefPtr<engine::Sprite> normal = engine::Sprite::create(file);
  // Each face needs a sprite of its own: the tint is set on the sprite, so a shared one would
  // darken both faces.
  engine::RefPtr<engine::Sprite> selected = engine::Sprite::create(file);
  // Both pictures are loaded before either face is replaced, so a failed load leaves the switch as
  // it was.
  if (!normal || !selected) return;
  selected->setColor({200, 200, 200});
  button->SetNormalSprite(normal.get());
  button->SetSelectedSprite(selected.get());
}

}  // namespace

bool ZVPopSetting::initWithDataMgr(DataManager* dataManager) {
  if (!dataManager || !initWithData(dataManager->getSettingDataRoot(), false)) return false;
  // Must be set before loadPopOtherDataShow, which returns at once without it.
  dataManager_ = dataManager;
  SetCloseBtnTag(kTagClose);
  loadPopOtherDataShow();
  return true;
}

void ZVPopSetting::loadPopOtherDataShow() {
  ZVUILayer* ui = getContentLayer();
  if (!ui || !dataManager_) return;
  frame_nodes::setLabel(ui, kTagTitle, GC_GetLanguageWord("系统设置界面题头"));
  frame_nodes::setLabel(ui, kTagSoundWord, GC_GetLanguageWord("音效选项"));
  frame_nodes::setLabel(ui, kTagLanguageWord, GC_GetLanguageWord("语言选项"));
  frame_nodes::setLabel(ui, kTagNoticeWord, GC_GetLanguageWord("通知选项"));
  // The added space keeps a gap when the version text is pushed up against the end of this word.
  frame_nodes::setLabel(ui, kTagVersionWord, GC_GetLanguageWord("当前版本") + " ");
  frame_nodes::setLabel(ui, kTagVersion, dataManager_->getLocalVersionWord());
  // The button's picture has a rim of its own.
  const float buttonText = ui->GetNodeAbsShowRect(kTagNewVersion).size.width * 0.84f;
  for (int tag : kTagNewVersionTexts) {
    // The size asked for is the label's own wanted size, or 11 when the tag holds no ZVLabel.
    auto* model = dynamic_cast<ZVLabel*>(ui->GetNodeByTag(tag));
    frame_nodes::setLabelWithin(ui, tag, GC_GetLanguageWord("检测新版本"),
                                model ? model->getWantedFontSize() : 11, buttonText);
  }
  // The version text starts after its word, whose length differs between languages (from the
  // layout's place again after a language change).
  engine::Node* word = ui->GetNodeByTag(kTagVersionWord);
  engine::Node* version = ui->GetNodeByTag(kTagVersion);
  if (word && version) {
    // The right edge of a word anchored at its left. A word at x 100, 80 wide at scale 0.5, ends
    // at 140: a version laid out at 130 moves to 140, one laid out at 150 stays.
    const float end = word->getPositionX() + word->getContentSize().width * word->getScaleX();
    version->setPositionX(std::max(ui->GetLayoutPosition(kTagVersion).x, end));
  }
  setCanDownloadNewVersionCode(!dataManager_->checkAppVersionNewest());
  // Passes the record's own value, so the write back inside the call changes nothing.
  setNoticeBtnOnOrOff(user()->isOpenNotice());
  setLanguageZhOrEn();
  fillContactLine(ui, *dataManager_);
  showVolume(user()->getGameVoice());
}

void ZVPopSetting::setNoticeBtnOnOrOff(bool on) {
  if (ZVUILayer* ui = getContentLayer()) {
    setSwitchFaces(ui->GetNodeByTag(kTagNotice), on ? "YesShenZhi.png" : "NoSheZhi.png");
  }
  // The record follows even when there is no content layer to show the switch on.
  user()->setOpenNotice(on);
}

void ZVPopSetting::setLanguageZhOrEn() {
  ZVUILayer* ui = getContentLayer();
  if (!ui) return;
  // Asks for the next language with the same call as a press does, so the picture and the press
  // cannot disagree.
  const bool switchesToChinese =
      settings_rules::nextLanguageType(user()->getLanType()) == settings_rules::kLanguageChinese;
  setSwitchFaces(ui->GetNodeByTag(kTagLanguage),
                 switchesToChinese ? "ZhongWenSheZhi.png" : "YinWenSheZhi.png");
}

void ZVPopSetting::setCanDownloadNewVersionCode(bool enabled) {
  if (ZVUILayer* ui = getContentLayer()) ui->SetButtonEnable(enabled, kTagNewVersion);
}

void ZVPopSetting::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {
  // The base plays the click sound and, for the close tag, schedules the closing; that tag
  // therefore needs no case below.
  ZVDialogFrameBase::ZVUIButtonCallBack(layer, node, tag);
  switch (tag) {
    case kTagNotice:
      setNoticeBtnOnOrOff(!user()->isOpenNotice());
      break;
    case kTagNewVersion:
      // With an empty address a press does nothing beyond the click sound.
      if (!user()->getWebUrl().empty())
        SimpleEMailSend::sharedEMail()->openURL(user()->getWebUrl().c_str());
      break;
    case kTagLanguage: {
      // Stored first, because the picture below is chosen from the stored language. The pop-up's
      // words are not rewritten here; that takes another loadPopOtherDataShow.
      user()->chooseLanType(settings_rules::nextLanguageType(user()->getLanType()));
      setLanguageZhOrEn();
      // The menu may rebuild everything from inside the call.
      engine::RefPtr<ZVPopSetting> keep(this);
      if (settingDelegate_) settingDelegate_->ReloadDataWithChangeLanguageType();
      break;
    }
    default:
      break;
  }
}

// --- the volume slider ---------------------------------------------------------------------

float ZVPopSetting::barFullWidth() const {
  // The content layer is not checked here, so callers must be sure that it exists.
  auto* bar = dynamic_cast<engine::Sprite*>(getContentLayer()->GetNodeByTag(kTagVolumeBar));
  if (!bar || !bar->getTexture()) return 0;
  // Measured on the texture, not the sprite, because showVolume cuts the sprite's rectangle down
  // to the current volume.
  return bar->getTexture()->getContentSize().width * bar->getScaleX();
}

void ZVPopSetting::showVolume(float volume) {
  ZVUILayer* ui = getContentLayer();
  auto* bar = ui ? dynamic_cast<engine::Sprite*>(ui->GetNodeByTag(kTagVolumeBar)) : nullptr;
  if (!bar || !bar->getTexture()) return;
  const engine::Size texture = bar->getTexture()->getContentSize();
  const float width = barFullWidth();
  const float x = settings_rules::knobXForVolume(volume, bar->getPositionX(), width);
  // The share is worked back from the knob's x, so the bar's end and the knob meet. With the bar
  // at 50, 200 wide, a knob at 150 gives (150 - 50) / 200 = 0.5. A width of 0 would divide by
  // zero, so it gives 0.
  const float shown = width > 0 ? (x - bar->getPositionX()) / width : 0;
  // The rectangle is in the texture's own units, hence the unscaled texture width and not `width`.
  bar->setTextureRect({0, 0, shown * texture.width, texture.height});
  if (engine::Node* knob = ui->GetNodeByTag(kTagVolumeKnob)) knob->setPositionX(x);
}

void ZVPopSetting::DlbTouchBegan(const engine::Vec2& point) {
  ZVDialogFrameBase::DlbTouchBegan(point);
  ZVUILayer* ui = getContentLayer();
  // Decided anew at each touch, and only by the knob's rectangle: a touch elsewhere on the bar
  // does not move the knob.
  dragging_ = ui && ui->GetNodeAbsShowRect(kTagVolumeKnob).containsPoint(point);
}

void ZVPopSetting::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) {
  ZVDialogFrameBase::DlbTouchMoved(now, previous);
  // dragging_ is true only if the content layer existed when the touch began, so `ui` is used
  // below without a check.
  if (!dragging_ || !dataManager_) return;
  ZVUILayer* ui = getContentLayer();
  engine::Node* bar = ui->GetNodeByTag(kTagVolumeBar);
  engine::Node* knob = ui->GetNodeByTag(kTagVolumeKnob);
  if (!bar || !knob || !bar->getParent()) return;
  // Both points are converted before subtracting, which gives the step in the units of the bar's
  // position. Under a parent shown at twice its size, a finger step of 10 is a step of 5 here. The
  // knob's x is added to this step and compared with the bar's, so both must use the same
  // coordinates.
  const float dx = bar->getParent()->convertToNodeSpace(now).x -
                   bar->getParent()->convertToNodeSpace(previous).x;
  const settings_rules::VolumeKnob moved =
      settings_rules::dragKnob(knob->getPositionX() + dx, bar->getPositionX(), barFullWidth());
  // Through the data manager, which applies the volume to music and effects as well.
  dataManager_->setSystemVoice(moved.volume);
  showVolume(moved.volume);
}

void ZVPopSetting::DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) {
  // Cleared before the base call, which may ask the owner to close and release this frame; no
  // member is touched after it.
  dragging_ = false;
  ZVDialogFrameBase::DlbTouchEnded(now, previous);
}
