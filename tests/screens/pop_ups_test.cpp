// The settings and the message pop-ups on the game's layouts, alone and opened by the menu:
// the volume slider, the switches, the version button, the contact line, the inbox's pages
// and empty state, and the help in both languages.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_manager.h"
#include "data/data_sound_hooks.h"
#include "data/language_dictionary.h"
#include "data/user_save_file.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "screens/logic_main_menu.h"
#include "screens/menu_logic_fixture.h"
#include "screens/pop_msg_info.h"
#include "screens/pop_setting.h"
#include "ui/menu_item_sprite.h"

namespace {

// Tags of nodes in the pop-ups' layouts. The close tag is used for both the settings and the
// inbox, the confirm tag for the help.
constexpr int kTagVolumeBar = 4;
constexpr int kTagVolumeKnob = 5;
constexpr int kTagLanguage = 6;
constexpr int kTagNotice = 10;
constexpr int kTagNewVersion = 13;
constexpr int kTagClose = 3;
constexpr int kTagConfirm = 52;

// The middle of a node, in world points.
engine::Vec2 centre(engine::Node* node) {
  // The point is in the node's own coordinates, so half the size is its middle wherever the node
  // stands on the screen.
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// Plays both roles the settings need, owner of the frame and listener for language changes, so one
// object shows whether a press closed, reloaded or did both.
class CloseCounter : public ZVDialogFrameDelegate, public ZVPopSettingDelegate {
 public:
  void ZVDialogClose(ZVDialogFrameBase*) override { ++closes; }
  void ReloadDataWithChangeLanguageType() override { ++reloads; }
  int closes = 0;
  int reloads = 0;
};

class PopUpsTest : public MenuFrameTest {
 protected:
  void SetUp() override {
    MenuFrameTest::SetUp();
    // The second hook receives each volume the data manager applies, so the tests can read it
    // without real sound. It captures this fixture, which is why TearDown clears the hooks.
    setDataSoundHooks({nullptr, [this](float v) { volumes_.push_back(v); }});
  }
  void TearDown() override {
    setDataSoundHooks({});
    MenuFrameTest::TearDown();
  }
  // Builds a new pop-up on each call. Only the reference moves on: an earlier pop-up stays in the
  // scene until the test removes it.
  ZVPopSetting& settings() {
    settings_ = engine::makeRef<ZVPopSetting>();
    EXPECT_TRUE(settings_->initWithDataMgr(data_.get()));
    settings_->setDelegate(&owner_);
    settings_->setSettingDelegate(&owner_);
    scene().addChild(settings_.get());
    tick(1);
    return *settings_;
  }
  // The same class serves two purposes: true opens the inbox, false the help.
  ZVPopMsgInfo& message(bool inbox) {
    message_ = engine::makeRef<ZVPopMsgInfo>();
    EXPECT_TRUE(message_->initWithData(data_.get(), inbox));
    message_->setDelegate(&owner_);
    scene().addChild(message_.get());
    tick(1);
    return *message_;
  }
  // Drags the knob of the settings by `dx` world points in four moves.
  void dragKnob(ZVPopSetting& frame, float dx) {
    // Starts from where the knob is now, so drags can follow one another. The moves are quarters
    // of the way: 2000 goes through 500, 1000 and 1500, far past the end of the bar.
    const engine::Vec2 start = centre(node(frame, kTagVolumeKnob));
    frame.DlbTouchBegan(start);
    EXPECT_TRUE(frame.isDraggingKnob());
    engine::Vec2 previous = start;
    for (int i = 1; i <= 4; ++i) {
      const engine::Vec2 now{start.x + dx * i / 4, start.y};
      frame.DlbTouchMoved(now, previous);
      previous = now;
    }
    frame.DlbTouchEnded(previous, previous);
    EXPECT_FALSE(frame.isDraggingKnob());
  }
  static engine::Sprite* normalFace(ZVDialogFrameBase& frame, int tag) {
    auto* button = dynamic_cast<ZVMenuItemSprite*>(node(frame, tag));
    return button ? button->GetNormalSprite() : nullptr;
  }
  // The file name of the picture a sprite shows (without its folder).
  static std::string picture(engine::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return "<none>";
    const std::string& name = sprite->getTexture()->getName();
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    return name.substr(name.find_last_of('/') + 1);
  }
  // Adds `count` mails to those already held and sets the total the server would report, which may
  // be larger: 10 held of 25 means more pages to ask for.
  void addMails(int count, int total) {
    std::vector<AwardEmailInfo*> page;
    for (int i = 0; i < count; ++i) {
      page.push_back(new AwardEmailInfo{short(i % 2), 10 + i, i + 1, "2026-12-21"});
    }
    data_->AddAwardEmailInfos(page);
    // The records belong to the test and are deleted right after the call, so the list must go on
    // working without them.
    for (AwardEmailInfo* mail : page) delete mail;
    data_->setTotalAwardCount(total);
  }

  CloseCounter owner_;
  std::vector<float> volumes_;
  engine::RefPtr<ZVPopSetting> settings_;
  engine::RefPtr<ZVPopMsgInfo> message_;
};

TEST_F(PopUpsTest, TheKnobStopsAtBothEndsAndTheVolumeReachesTheSoundThroughTheDataManager) {
  // Stored before the pop-up opens, since the knob takes its first place from this value.
  user()->setGameVoice(0.5f);
  ZVPopSetting& frame = settings();
  auto* bar = dynamic_cast<engine::Sprite*>(node(frame, kTagVolumeBar));
  ASSERT_TRUE(bar && bar->getTexture());
  // Measured on the texture, because the sprite's own rectangle is cropped to the volume and
  // shrinks with it. The scale turns this into the width on screen.
  const float fullTexture = bar->getTexture()->getContentSize().width;
  const float fullWidth = fullTexture * bar->getScaleX();
  // The bar's x is its left end, so volume 0.5 puts the knob half the full width to the right of
  // it. The visible part of the bar is checked in texture units, without the scale.
  EXPECT_NEAR(node(frame, kTagVolumeKnob)->getPositionX(), bar->getPositionX() + 0.5f * fullWidth,
              0.01f)
      << "the knob opens where the stored volume puts it";
  EXPECT_NEAR(bar->getTextureRect().size.width, 0.5f * fullTexture, 0.01f);

  dragKnob(frame, 2000);
  EXPECT_FLOAT_EQ(user()->getGameVoice(), 1.0f);
  ASSERT_FALSE(volumes_.empty()) << "the volume was applied to music and effects";
  EXPECT_FLOAT_EQ(volumes_.back(), 1.0f);
  EXPECT_NEAR(node(frame, kTagVolumeKnob)->getPositionX(), bar->getPositionX() + fullWidth, 0.01f);
  EXPECT_NEAR(bar->getTextureRect().size.width, fullTexture, 0.01f)
      << "the whole texture, not its last rectangle";

  // From full back to zero: the knob returns to the bar's left end, and the crop has no width
  // left.
  dragKnob(frame, -2000);
  EXPECT_FLOAT_EQ(user()->getGameVoice(), 0.0f);
  EXPECT_FLOAT_EQ(volumes_.back(), 0.0f);
  EXPECT_NEAR(node(frame, kTagVolumeKnob)->getPositionX(), bar->getPositionX(), 0.01f);
  EXPECT_NEAR(bar->getTextureRect().size.width, 0, 0.01f);
}

TEST_F(PopUpsTest, ATouchBesideTheKnobDragsNothing) {
  user()->setGameVoice(0.5f);
  ZVPopSetting& frame = settings();
  // The notification button serves as a place away from the knob. The touch also ends 80 points
  // from where it began.
  const engine::Vec2 away = centre(node(frame, kTagNotice));
  frame.DlbTouchBegan(away);
  EXPECT_FALSE(frame.isDraggingKnob());
  frame.DlbTouchMoved({away.x + 80, away.y}, away);
  frame.DlbTouchEnded({away.x + 80, away.y}, {away.x + 80, away.y});
  EXPECT_FLOAT_EQ(user()->getGameVoice(), 0.5f);
  // Empty means more than no drag: opening the settings did not send the stored volume to the
  // sound either.
  EXPECT_TRUE(volumes_.empty());
}

TEST_F(PopUpsTest, TwoLanguagePressesFromTypeOneLandOnChineseAndTheButtonNamesTheNextLanguage) {
  // Type 1 counts as Chinese, so the button offers English. The presses go 1, 2, 0: coming back to
  // Chinese gives type 0, not the 1 it started from.
  user()->setLanType(1);
  ZVPopSetting& frame = settings();
  EXPECT_EQ(picture(normalFace(frame, kTagLanguage)), "YinWenSheZhi.png")
      << "a press switches to English";
  tapOn(frame, node(frame, kTagLanguage));
  EXPECT_EQ(user()->getLanType(), 2);
  EXPECT_EQ(owner_.reloads, 1);
  EXPECT_EQ(picture(normalFace(frame, kTagLanguage)), "ZhongWenSheZhi.png");
  tapOn(frame, node(frame, kTagLanguage));
  EXPECT_EQ(user()->getLanType(), 0);
  EXPECT_EQ(owner_.reloads, 2);
  // Changing the language reloads the texts but does not ask for the pop-up to be closed.
  EXPECT_EQ(owner_.closes, 0);
}

TEST_F(PopUpsTest, TheLanguageChosenInTheSettingsSurvivesARestartAndTheSaveFileKeepsItsSize) {
  host_.setSystemLanguage(1);
  ZVPopSetting& frame = settings();
  ASSERT_TRUE(user()->isLanTypeChinese());
  tapOn(frame, node(frame, kTagLanguage));
  ASSERT_EQ(user()->getLanType(), 2);
  // The pop-up was built on the data manager of this run, so it is removed and released before the
  // game stops.
  settings_->removeFromParent(true);
  settings_ = nullptr;

  game_.stop();
  game_.start();  // the next run, on the same Chinese system
  EXPECT_EQ(user()->getLanType(), 2);
  EXPECT_EQ(GC_GetLanguageWord("确定按钮"), "OK");
  // The choice has to be kept without changing the length of the save file.
  EXPECT_EQ(std::filesystem::file_size(DataLocalUser::saveFilePath()), kUserSaveFileSize);

  // Chosen back to Chinese on an English system: Chinese it stays.
  host_.setSystemLanguage(2);
  game_.stop();
  game_.start();
  // System and stored choice are both English here, so this is only the starting point. The press
  // below moves the type from 2 to 0.
  EXPECT_EQ(user()->getLanType(), 2);
  ZVPopSetting& again = settings();
  tapOn(again, node(again, kTagLanguage));
  settings_->removeFromParent(true);
  settings_ = nullptr;
  game_.stop();
  game_.start();
  // Now the two disagree: the system says English and the saved choice says Chinese, and the saved
  // choice wins.
  EXPECT_EQ(user()->getLanType(), 0);
  EXPECT_EQ(GC_GetLanguageWord("确定按钮"), "确定");
}

TEST_F(PopUpsTest, WithoutAChoiceEveryStartFollowsTheSystemLanguage) {
  // The system language changes from round to round, so a value left in the save file by an
  // earlier round would show up as the wrong type.
  for (int system : {2, 1, 2}) {
    host_.setSystemLanguage(system);
    game_.stop();
    game_.start();
    // This writes a file while no language was chosen. If saving alone counted as a choice, the
    // start after the next system change would keep the old language.
    user()->saveUserData();  // a round or the background saves, but chooses nothing
    game_.stop();
    game_.start();
    EXPECT_EQ(user()->getLanType(), system);
  }
}

TEST_F(PopUpsTest, TheNotificationButtonTogglesTheStoredSwitch) {
  user()->setOpenNotice(true);
  ZVPopSetting& frame = settings();
  // The picture shows the present state of the switch, unlike the language button, whose picture
  // names what a press leads to.
  EXPECT_EQ(picture(normalFace(frame, kTagNotice)), "YesShenZhi.png");
  tapOn(frame, node(frame, kTagNotice));
  EXPECT_FALSE(user()->isOpenNotice());
  EXPECT_EQ(picture(normalFace(frame, kTagNotice)), "NoSheZhi.png");
  tapOn(frame, node(frame, kTagNotice));
  EXPECT_TRUE(user()->isOpenNotice());
}

TEST_F(PopUpsTest, TheNewVersionButtonWorksOnlyWhenTheServerKnowsANewerVersion) {
  struct Case {
    // The last case shows the rule: 0.9.9 enables the button as 1.0.1 does, so what counts is a
    // version that is not empty and differs from 1.0.0, not one that is higher.
    const char* serverVersion;
    bool enabled;
  } cases[] = {{"1.0.0", false}, {"", false}, {"1.0.1", true}, {"0.9.9", true}};
  for (const Case& c : cases) {
    // Set before the pop-up is built, and each case gets a new pop-up, so the button's state is
    // the one worked out on opening.
    user()->getUserInfo()->serverAppVersion = c.serverVersion;
    ZVPopSetting& frame = settings();
    auto* button = dynamic_cast<ZVMenuItem*>(node(frame, kTagNewVersion));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetEnable(), c.enabled) << c.serverVersion;
    settings_->removeFromParent(true);
  }
}

TEST_F(PopUpsTest, SettingsShowTheVersionAndTheContactNumbersOfTheDataManager) {
  ZVPopSetting& frame = settings();
  // Expected texts are read from the data manager and the dictionary instead of being written out,
  // so the test holds in whichever language the fixture starts.
  EXPECT_EQ(text(frame, 8), data_->getLocalVersionWord());
  EXPECT_EQ(text(frame, 37), data_->getServiceTelephone());
  EXPECT_EQ(text(frame, 7), data_->getPlayerGroupNumber());
  EXPECT_EQ(text(frame, 60), GC_GetLanguageWord("客服"));
  EXPECT_EQ(text(frame, 19), GC_GetLanguageWord("系统设置界面题头"));
  tapOn(frame, node(frame, kTagClose));
  EXPECT_EQ(owner_.closes, 1);
}

TEST_F(PopUpsTest, AfterALanguageChangeTheContactNumbersStartAfterTheNewWordsOnly) {
  GC_ChangeGameLanguage(2);
  ZVPopSetting& frame = settings();
  engine::Node* word = node(frame, 61);
  engine::Node* number = node(frame, 7);
  ASSERT_TRUE(word && number);
  // The place the layout gives node 7, which stays known after the number itself has been moved to
  // the right.
  const float placed = frame.getContentLayer()->GetLayoutPosition(7).x;
  const float wordEnd = word->getPositionX() + word->getContentSize().width;
  EXPECT_GT(wordEnd, placed) << "the English word is longer than the room the layout leaves";
  EXPECT_GT(number->getPositionX(), wordEnd);
  GC_ChangeGameLanguage(0);
  // Changing the dictionary does not touch texts already shown; this call reads them again and
  // places the numbers anew. The place has to be worked out from the layout, because starting from
  // the shifted position would leave the number too far right.
  frame.loadPopOtherDataShow();
  EXPECT_LT(word->getPositionX() + word->getContentSize().width, placed);
  EXPECT_FLOAT_EQ(number->getPositionX(), placed) << "back where the layout places it";
}

TEST_F(PopUpsTest, AnEmptyInboxAsksForTheFirstPageAndSaysItIsEmptyOnceTheReplyCame) {
  // Counted before the inbox opens, because opening it is what sends the request.
  const size_t before = requestsSent();
  ZVPopMsgInfo& inbox = message(true);
  EXPECT_EQ(requestsSent(), before + 1) << "request 2012 from 0";
  EXPECT_FALSE(visible(inbox, 20)) << "no empty line while the first page is on its way";
  // A reply without mails. Only now is it known that the inbox is empty, so the line may appear.
  inbox.ReceiveGetEmailEnd(0);
  EXPECT_TRUE(visible(inbox, 20));
  EXPECT_EQ(text(inbox, 20), GC_GetLanguageWord("没有邮件提示"));
  EXPECT_EQ(text(inbox, 19), GC_GetLanguageWord("邮件界面题头"));
  // Nodes 21 to 24 carry rules in the help and have to be hidden when the pop-up is an inbox. Node
  // 20 is used by both, here as the empty line.
  for (int tag : {21, 22, 23, 24}) EXPECT_FALSE(visible(inbox, tag)) << "help line " << tag;
}

TEST_F(PopUpsTest, TheInboxAsksForTheNextTenOnlyWhenItsLastRowComesIntoView) {
  // Ten of 25 mails are held before opening, so the inbox has rows to show and need not ask at
  // once.
  addMails(10, 25);
  const size_t before = requestsSent();
  ZVPopMsgInfo& inbox = message(true);
  ZVTableView* table = inbox.getTableView();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(requestsSent(), before) << "mails are held and the last row is out of view";
  // A row out of view has no cell, so null at index 9 shows that the last of the ten rows has not
  // been reached.
  EXPECT_EQ(table->GetShowCellByIndex(9), nullptr);
  ASSERT_NE(table->GetShowCellByIndex(0), nullptr);
  EXPECT_FALSE(visible(inbox, 20)) << "no empty line with mails";
  // Scroll the list up by its whole length: the last row comes into view.
  for (int i = 0; i < 40 && !table->GetShowCellByIndex(9); ++i) table->SetDelOffset({0, 30});
  ASSERT_NE(table->GetShowCellByIndex(9), nullptr);
  EXPECT_EQ(requestsSent(), before + 1) << "the next ten";
  // A small move there and back makes the list work out its rows again near the end, where a
  // second request could slip out.
  table->SetDelOffset({0, 5});
  table->SetDelOffset({0, -5});
  EXPECT_EQ(requestsSent(), before + 1) << "not again while that page is on its way";
  // The mails go into the data manager first and the inbox is told afterwards, since it takes its
  // new row count, 10 + 10, from the manager.
  addMails(10, 25);
  inbox.ReceiveGetEmailEnd(0);
  EXPECT_EQ(inbox.ZVTableViewShowCellCount(table), 20) << "the list grew by the page";
}

TEST_F(PopUpsTest, AMailRowShowsItsPlaceAmountAndDate) {
  // The second field is the amount and the third the place. Place 0 is the special case: the row
  // shows the new player's award instead of a place.
  std::vector<AwardEmailInfo*> page = {new AwardEmailInfo{1, 1500, 2, "2026-12-21"},
                                       new AwardEmailInfo{1, 5, 0, "2026-12-01"}};
  data_->AddAwardEmailInfos(page);
  for (AwardEmailInfo* mail : page) delete mail;
  data_->setTotalAwardCount(2);
  ZVPopMsgInfo& inbox = message(true);
  ZVTableViewCell* first = inbox.getTableView()->GetShowCellByIndex(0);
  ZVTableViewCell* welcome = inbox.getTableView()->GetShowCellByIndex(1);
  ASSERT_TRUE(first && welcome);
  char place[64];
  // The dictionary's word is a format with room for the place, so the expected text is made from
  // it in the same way, with 2 filled in.
  std::snprintf(place, sizeof place, GC_GetLanguageWord("邮件奖励名次").c_str(), 2);
  EXPECT_EQ(text(first->GetChildNodeByTag(11)), place);
  // The amount is grouped in thousands, 1500 as 1,500, and the date follows on the same line.
  EXPECT_EQ(text(first->GetChildNodeByTag(12)), "x 1,500    2026-12-21");
  EXPECT_EQ(text(welcome->GetChildNodeByTag(11)), GC_GetLanguageWord("新玩家奖励"));
  EXPECT_EQ(picture(dynamic_cast<engine::Sprite*>(first->GetChildNodeByTag(10))), "ZuanShi.png");
  EXPECT_FALSE(first->GetChildNodeByTag(13)->isVisible())
      << "nothing to press: the award is credited";
}

TEST_F(PopUpsTest, HelpShowsItsRulesInEitherLanguageAndTheConfirmButtonCloses) {
  for (int language : {0, 2}) {
    GC_ChangeGameLanguage(language);
    ZVPopMsgInfo& help = message(false);
    // The help has no list, so code that handles both kinds of pop-up has to expect null here.
    EXPECT_EQ(help.getTableView(), nullptr);
    EXPECT_EQ(text(help, 19), GC_GetLanguageWord("游戏帮助界面题头"));
    EXPECT_EQ(text(help, 25), GC_GetLanguageWord("确定按钮")) << "the confirm button's own text";
    for (int i = 0; i < 5; ++i) {
      const std::string line = text(help, 20 + i);
      EXPECT_EQ(line, GC_GetLanguageWord("游戏帮助内容" + std::to_string(i + 1)));
      // Looked for separately because the comparison above would also pass if the dictionary gave
      // this marker to both sides.
      EXPECT_EQ(line.find("(还没有处理)"), std::string::npos) << line;
    }
    const std::string contact = text(help.getContentLayer()->GetNodeByTag(120));
    // The number is part of a longer line, so it is searched for, not compared with the whole
    // text.
    EXPECT_NE(contact.find(data_->getServiceTelephone()), std::string::npos) << contact;
    const std::string group = text(help.getContentLayer()->GetNodeByTag(122));
    EXPECT_NE(group.find(data_->getPlayerGroupNumber()), std::string::npos) << group;
    // The owner is shared by both rounds, so its count goes on rising and only the difference
    // belongs to this press.
    const int closes = owner_.closes;
    tapOn(help, node(help, kTagConfirm));
    EXPECT_EQ(owner_.closes, closes + 1) << language;
    message_->removeFromParent(true);
  }
}

// --- opened by the menu --------------------------------------------------------------------

class MenuPopUpsTest : public MenuLogicTest {
 protected:
  // The tests below start from the item page, the page that has to disappear behind a pop-up and
  // come back after it.
  LogicMainMenu& menuOnItems() { return menu(kSubStatusMenuItemPage); }
};

TEST_F(MenuPopUpsTest, DetailStatusesElevenToThirteenOpenSettingsHelpAndInbox) {
  LogicMainMenu& m = menuOnItems();
  m.SG_EnterSettingFrame();
  step(1);
  EXPECT_EQ(status_.detailStatus, kDetailStatusSettings);
  ASSERT_NE(m.getSettingsPopUp(), nullptr);
  EXPECT_FALSE(m.getPageContainer()->isVisible());
  // Asked for while the settings are still open: the menu has to take them down before it shows
  // the help.
  m.SG_EnterHelpFrame();
  step(1);
  EXPECT_EQ(m.getSettingsPopUp(), nullptr) << "one pop-up at a time";
  ASSERT_NE(m.getMessagePopUp(), nullptr);
  // Help and inbox come through the same getter, so isInbox is what tells which of them is open.
  EXPECT_FALSE(m.getMessagePopUp()->isInbox());
  m.NM_EnterEmailFrame();
  step(1);
  ASSERT_NE(m.getMessagePopUp(), nullptr);
  EXPECT_TRUE(m.getMessagePopUp()->isInbox());
  // The close button, pressed through the menu's touch routing.
  engine::Node* close = node(*m.getMessagePopUp(), kTagClose);
  const engine::Vec2 at = centre(close);
  // The menu receives the touch, not the pop-up, so this also checks that it passes touches on to
  // whatever is open.
  m.LogicTouchBegan(at, 0);
  m.LogicTouchEnded(at, at);
  // The close follows the button's release with a delay, so time has to pass first. Afterwards the
  // pop-up has left the menu, and close must not be used again.
  step(5);
  EXPECT_EQ(m.getMessagePopUp(), nullptr);
  EXPECT_EQ(status_.detailStatus, kDetailStatusDefault);
  EXPECT_TRUE(m.getPageContainer()->isVisible());
}

TEST_F(MenuPopUpsTest, ALanguageSwitchInTheSettingsRebuildsThePagesAndKeepsTheSettingsOpen) {
  GC_ChangeGameLanguage(0);
  // The dictionary and the stored type are set to agree on 0, so a single press leads to 2.
  user()->setLanType(0);
  LogicMainMenu& m = menuOnItems();
  m.SG_EnterSettingFrame();
  step(1);
  // Kept only to compare addresses: the rebuild replaces the page, so this pointer must not be
  // followed afterwards.
  ZVSelectGoods* before = m.getItemPage();
  ZVPopSetting* settingsPopUp = m.getSettingsPopUp();
  ASSERT_NE(settingsPopUp, nullptr);
  tapOn(*settingsPopUp, node(*settingsPopUp, kTagLanguage));
  step(1);
  EXPECT_EQ(user()->getLanType(), 2);
  EXPECT_NE(m.getItemPage(), before) << "pages rebuilt";
  // It has to be the same object, not a new one of the same kind, because the language change is
  // reported from a press inside these very settings.
  ASSERT_EQ(m.getSettingsPopUp(), settingsPopUp);
  EXPECT_EQ(status_.detailStatus, kDetailStatusSettings);
  EXPECT_EQ(text(*settingsPopUp, 19), "Settings") << "the open settings read the new language";
  EXPECT_FALSE(m.getPageContainer()->isVisible()) << "the pages stay behind the settings";
  // The dictionary's language is set through a free function and does not belong to the fixture,
  // so it is put back to 0 at the end.
  GC_ChangeGameLanguage(0);
}

TEST_F(MenuPopUpsTest, AnAwardReplyReachesTheOpenInboxEvenWhenItFailed) {
  LogicMainMenu& m = menuOnItems();
  m.NM_EnterEmailFrame();
  step(1);
  ZVPopMsgInfo* inbox = m.getMessagePopUp();
  ASSERT_NE(inbox, nullptr);
  // Opening an inbox without mails has already asked for the first page, and further requests are
  // held back until an answer comes.
  EXPECT_TRUE(inbox->getPaging().isWaiting());
  std::vector<AwardEmailInfo*> none;
  // The first argument is the result, and 1 reports a failure. The waiting has to end here too, or
  // the inbox could not ask for a page again.
  m.ReceiveAwardEmailList(1, none, 0);
  EXPECT_FALSE(inbox->getPaging().isWaiting()) << "a failed page lets the inbox ask again";
  std::vector<AwardEmailInfo*> page = {new AwardEmailInfo{1, 5, 0, "2026-12-01"}};
  // Result 0 with one mail and a total of 1. The menu stores the mail and tells the open inbox,
  // which shows it as row 0 without being opened again.
  m.ReceiveAwardEmailList(0, page, 1);
  delete page[0];
  // One mail in all, so the failed reply before it added nothing. The test's own record is already
  // deleted at this point.
  EXPECT_EQ(data_->GetAwardEmailInfos().size(), 1u);
  EXPECT_NE(inbox->getTableView()->GetShowCellByIndex(0), nullptr);
}

}  // namespace
