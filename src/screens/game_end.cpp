/*
 * Runs the page after a round: it reports the score, then plays out what the round brought.
 * Setting up the frame hides the ways out and sends the report; the answer comes back to
 * ReceiveReportScoreMsg(). A good answer sets the local user's totals back to those before the
 * round and starts countUp_, which updateStatus() advances until the server's totals are written
 * and the buttons appear. A failed answer shows the buttons at once. Leaving goes through the end
 * delegate, one frame after the press.
 */
#include "screens/game_end.h"

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "data/text_helpers.h"
#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "engine/label_atlas.h"
#include "engine/label_ttf.h"
#include "engine/message_box.h"
#include "engine/particle_system.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "gameplay/rules/score_formulas.h"
#include "logic/share_controller.h"
#include "logic/sound_mgr.h"
#include "net/net_data_manager.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "platform/random.h"
#include "screens/frame_nodes.h"
#include "screens/rules/star_burst_origin.h"

namespace {

using engine::RefPtr;

constexpr int kTagPanel = 0;
constexpr int kTagRay = 3;
constexpr int kTagPulses[] = {4, 5};
constexpr int kTagMascot = 6;
constexpr int kTagBonusBadge = 7;
constexpr int kTagRecordBadge = 8;
constexpr int kTagRecordSparkle = 9;
constexpr int kTagScorePlace = 10;
constexpr int kTagBestCaption = 11;
constexpr int kTagBestScore = 12;
constexpr int kTagGold = 15;
constexpr int kTagAgainTexts[] = {24, 16};
constexpr int kTagDiamondRow = 18;
constexpr int kTagDiamonds = 19;
constexpr int kTagExperience = 20;
constexpr int kTagBonusCaption = 21;
constexpr int kTagBonus = 22;
constexpr int kTagToItemPage = 52;
constexpr int kTagToContestPage = 59;
constexpr int kTagContestText = 25;
constexpr int kTagLevelUp = 26;
// The buttons with the labels drawn over them, which are nodes of their own.
constexpr int kTagWaysOut[] = {kTagToItemPage, 16, 24, kTagToContestPage, kTagContestText};
// Not a layout tag: showScoreNum() gives it to the label it creates, beside the score's
// placeholder, and finds the label again by it. No other child of that parent may use it.
constexpr int kTagScoreLabel = 100;

const char* const kLeaveKey = "ZVGameEnd.leave";
constexpr float kRaySeconds = 5.8f;
constexpr float kBurstPause = 0.7f;
// Used twice, to push the badge aside and to fly it back, so that it lands where it started.
constexpr float kRecordFlyDistance = 300;
constexpr float kRecordFlySeconds = 0.3f;
constexpr float kLevelUpPopSeconds = 0.25f;
const char* const kScoreGlyphs = kScoreDigitsRoundEndImage;
// The picture is one row of 16 equal cells in character order from '*' (42) to '9' (57). That
// range holds the digits and the comma of the thousands separators; the comma (44) is the third
// cell.
constexpr int kScoreGlyphCount = 16;
constexpr unsigned kScoreFirstGlyph = '*';

DataLocalUser* user() { return DataLocalUser::sharedUserData(); }

// Names without a loaded frame are left out, and the result is null when none is found, so callers
// test it before running it.
RefPtr<engine::Animation> framesAnimation(std::initializer_list<const char*> names, float delay) {
  std::vector<RefPtr<engine::SpriteFrame>> frames;
  for (const char* name : names) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().spriteFrameByName(name)) {
      frames.emplace_back(frame);
    }
  }
  return frames.empty() ? nullptr : engine::Animation::create(frames, delay);
}

// An endless run of 0.2 s steps.
RefPtr<engine::RepeatForever> forever(std::vector<RefPtr<engine::FiniteTimeAction>> steps) {
  return engine::RepeatForever::create(engine::Sequence::create(std::move(steps)));
}

// What a round brought, written with the score's thousands separators ("+ 4,729").
std::string gained(long long amount) {
  std::string digits;
  // Raised to 0 before the cast, because a negative amount would turn into a huge unsigned number;
  // a loss therefore reads "+ 0".
  ZVGetNumberFormatShow(static_cast<unsigned long long>(std::max(0LL, amount)), digits);
  return "+ " + digits;
}

}  // namespace

ZVGameEnd::ZVGameEnd() {
  // Done in the constructor, so the sheet is requested before initWithDataMgr() looks frames up by
  // name.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ZN_GE_actor.plist");
}

// False without a data manager or when the layout can't be set up, and then no report is sent. A
// null `gameStatus` is allowed and leaves status_ as it was; otherwise its value is copied.
bool ZVGameEnd::initWithDataMgr(DataManager* dataManager, GameStatus* gameStatus) {
  if (!dataManager || !initWithData(dataManager->getGameEndDataRoot(), false)) return false;
  dataManager_ = dataManager;
  if (gameStatus) status_ = *gameStatus;
  // The display comes before the report, because it hides the buttons that the report's answer may
  // show.
  initGameEndUIShow();
  SendReportScoreMsg();
  return true;
}

void ZVGameEnd::initGameEndUIShow() {
  ZVUILayer* ui = getContentLayer();
  for (int tag : kTagAgainTexts) frame_nodes::setLabel(ui, tag, GC_GetLanguageWord("再玩一次按钮"));
  // The contest page's title is longer in some languages than the button it is written on.
  if (auto* contest = dynamic_cast<ZVLabel*>(ui->GetNodeByTag(kTagContestText))) {
    // Fitting starts from the label's own wanted size, so the title shrinks only where it is too
    // long for the button.
    frame_nodes::setLabelInBox(ui, kTagContestText, kTagToContestPage,
                               GC_GetLanguageWord("限时比赛题头"), contest->getWantedFontSize(),
                               ZVLabelFit::kOneLine);
  }
  // Hidden until the report is settled; ShowWaysOut() brings them back after a failed answer or a
  // finished count.
  for (int tag : kTagWaysOut) ui->SetZVUINodeVisiable(tag, false);
  setLevelBonusVisible();
  frame_nodes::setLabel(ui, kTagBonusCaption, GC_GetLanguageWord("等级对分数加成显示"));
  frame_nodes::setLabel(
      ui, kTagBonus, frame_nodes::format("%lld%%", ZN_GetOneGameEndUpgradeExp(user()->getLevel())));
  setNewRecordSpVisible(false);
  ui->SetZVUINodeVisiable(kTagDiamondRow, false);
  ui->SetZVUINodeVisiable(kTagDiamonds, false);
  ui->SetZVUINodeVisiable(kTagLevelUp, false);
  frame_nodes::setLabel(ui, kTagBestCaption, GC_GetLanguageWord("历史最高"));
  showBestScore();
  // This first call also creates the score label; later ones only change its text.
  showScoreNum(0);
  frame_nodes::setLabel(ui, kTagGold, "+ 0");
  frame_nodes::setLabel(ui, kTagExperience, "+ 0");

  if (engine::Node* ray = ui->GetNodeByTag(kTagRay)) {
    // Each repeat is one full turn, so the rotation has no visible seam.
    ray->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRaySeconds, 360)));
  }
  ui->SetZVUINodeVisiable(kTagMascot, false);
  if (engine::Node* badge = ui->GetNodeByTag(kTagBonusBadge)) {
    if (RefPtr<engine::Animation> turn =
            framesAnimation({"dd2.png", "dd3.png", "dd2.png", "dd1.png"}, 0.2f)) {
      badge->runAction(engine::RepeatForever::create(engine::Animate::create(turn.get())));
    }
  }
  for (int tag : {kTagBonusCaption, kTagBonus}) {
    if (engine::Node* node = ui->GetNodeByTag(tag)) {
      // The four steps add up to zero (-2 - 1 + 1 + 2), so the texts return to their place every
      // 0.8 s and don't drift however long the page stays open.
      node->runAction(
          forever({engine::MoveBy::create(0.2f, {0, -2}), engine::MoveBy::create(0.2f, {0, -1}),
                   engine::MoveBy::create(0.2f, {0, 1}), engine::MoveBy::create(0.2f, {0, 2})}));
    }
  }
}

void ZVGameEnd::showLevelUp() {
  ZVUILayer* ui = getContentLayer();
  engine::Node* line = ui->GetNodeByTag(kTagLevelUp);
  if (!line) return;
  frame_nodes::setLabel(ui, kTagLevelUp, GC_GetLanguageWord("升级提示"));
  if (line->isVisible()) return;  // a second level in one count keeps the line as it stands
  ui->SetZVUINodeVisiable(kTagLevelUp, true);
  // Read before it is set to 0, as the pop has to end at the layout's scale. The test above keeps
  // a second call from reading a half-grown value here.
  const float scale = line->getScale();
  line->setScale(0);
  line->runAction(engine::ScaleTo::create(kLevelUpPopSeconds, scale));
}

void ZVGameEnd::setLevelBonusVisible() {
  for (int tag : {kTagBonusBadge, kTagBonusCaption, kTagBonus}) {
    getContentLayer()->SetZVUINodeVisiable(tag, true);
  }
}

void ZVGameEnd::showBestScore() {
  std::string best;
  // A negative record is shown as 0, since the cast to unsigned would make it huge.
  ZVGetNumberFormatShow(static_cast<unsigned long long>(std::max(0LL, user()->getScoreTopRecord())),
                        best);
  frame_nodes::setLabel(getContentLayer(), kTagBestScore, best);
}

// The layout's node only marks the place: it is hidden, and a glyph label with its position and
// scale is put beside it under the same parent. When the glyph picture can't be loaded, no score
// is shown and the next call tries again.
void ZVGameEnd::showScoreNum(long long value) {
  engine::Node* place = getContentLayer()->GetNodeByTag(kTagScorePlace);
  if (!place || !place->getParent()) return;
  place->setVisible(false);
  std::string text;
  ZVGetNumberFormatShow(static_cast<unsigned long long>(std::max(0LL, value)), text);
  auto* label =
      dynamic_cast<engine::LabelAtlas*>(place->getParent()->getChildByTag(kTagScoreLabel));
  if (label) {
    label->setString(text);
    return;
  }
  engine::Texture2D* glyphs = engine::TextureCache::instance().addImage(kScoreGlyphs);
  if (!glyphs) return;
  const engine::Size size = glyphs->getContentSize();
  // The cell width is a sixteenth of the picture, so a 320-point-wide picture has cells of 20
  // points.
  RefPtr<engine::LabelAtlas> made = engine::LabelAtlas::create(
      text, kScoreGlyphs, size.width / kScoreGlyphCount, size.height, kScoreFirstGlyph);
  if (!made) return;
  made->setAnchorPoint({0.5f, 0.5f});
  made->setPosition(place->getPosition());
  made->setScaleX(place->getScaleX());
  made->setScaleY(place->getScaleY());
  place->getParent()->addChild(made.get(), 0, kTagScoreLabel);
}

// --- the report ----------------------------------------------------------------------------

void ZVGameEnd::SendReportScoreMsg() {
  if (!dataManager_) return;
  ZVMutableData body;
  const long long account = user()->getUserInfo()->accountId;
  const long long score = dataManager_->getGamePlayData()->score;
  const RoundTicket& ticket = dataManager_->roundTicket();
  // A round with an issued ticket is reported with its round id and recording; without one, only
  // the account and the score are sent.
  body.AppenString(ticket.issued
                       ? NetRequests::ReportScore(account, score, ticket.roundId, ticket.recording)
                       : NetRequests::ReportScore(account, score));
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(2009, &body);
}

void ZVGameEnd::ReceiveReportScoreMsg(int result, NetReportScoreResult* report) {
  // Takes ownership first, so the report is freed on every return below.
  std::unique_ptr<NetReportScoreResult> owned(report);
  // A repeated answer is ignored once counting has begun; handling it would set the totals back
  // and count the same gains a second time.
  if (countUp_.started()) return;
  if (result == kRoundRefused || result == kOutdatedClient) {
    // Sending it again would be refused again: the player learns why.
    engine::messageBox(
        GC_GetLanguageWord(result == kRoundRefused ? "成绩未通过验证" : "游戏版本过旧"),
        GC_GetLanguageWord("成绩未计入标题"));
  }
  // Without a usable report the local totals stay untouched and nothing is counted, but the player
  // must still be able to leave.
  if (result != 0 || !owned) {
    ShowWaysOut();
    return;
  }
  report_ = *owned;
  // The report holds the totals after the round along with the gains. The state before it is
  // worked out from both and written to the local user, so that the count has somewhere to start.
  const PlayerTotals before = countUp_.totalsBeforeRound(
      {report_.gold, report_.diamonds, report_.level, report_.experience}, report_.goldGained,
      report_.diamondsGained, report_.experienceGained);
  DataLocalUser* record = user();
  record->setGoldCnt(before.gold);
  record->setDiamondCnt(before.diamonds);
  record->setLevel(before.level);
  record->setExp(static_cast<int>(before.experience));
  // From here on the play data holds the score the server reported, not the one that was sent.
  if (dataManager_) dataManager_->getGamePlayData()->score = report_.score;
  CountUpTargets targets;
  targets.score = report_.score;
  targets.goldGained = report_.goldGained;
  targets.goldTotal = report_.gold;
  targets.experienceGained = report_.experienceGained;
  targets.recordCode = report_.scoreCode;
  // Diamonds join the count only with level code 2: 3 gained diamonds are then pending as 3, and
  // with another code as 0.
  targets.diamondsPending = report_.levelCode == 2;
  targets.pendingDiamonds = targets.diamondsPending ? report_.diamondsGained : 0;
  countUp_.start(targets);

  // Clears this frame's earlier actions, so that a single burst loop runs. The first burst comes
  // at once, the following ones 0.7 s apart.
  stopAllActions();
  runAction(forever({engine::CallFunc::create([this] { initEndParticleEffect(); }),
                     engine::DelayTime::create(kBurstPause)}));
  initActorAction();
}

// --- decoration ----------------------------------------------------------------------------

void ZVGameEnd::initEndParticleEffect() {
  RefPtr<engine::ParticleSystem> stars = engine::ParticleSystem::createWithTotalParticles(16);
  if (!stars) return;
  stars->setScale(PlatformConverIpadHeightToCurrentHeight(1));
  stars->setDuration(0.1f);
  stars->setGravity({0, -800});
  stars->setRadialAccel(-300);
  stars->setRadialAccelVar(0);
  stars->setTangentialAccel(-50);
  stars->setTangentialAccelVar(0);
  stars->setSpeed(280);
  stars->setSpeedVar(80);
  stars->setAngle(90);
  stars->setAngleVar(360);
  stars->setLife(0.9f);
  stars->setLifeVar(0.1f);
  // Derived from the values set above, so it must follow setDuration(): 16 particles in 0.1 s make
  // 160 per second, which releases the whole burst within its duration.
  stars->setEmissionRate(stars->getTotalParticles() / stars->getDuration());
  stars->setStartColor({1.0f, 0.925f, 0.0f, 1.0f});
  stars->setStartColorVar({0.08f, 0.5f, 0.11f, 0.0f});
  stars->setEndColor({1.0f, 1.0f, 0.412f, 1.0f});
  stars->setEndColorVar({0.07f, 0.96f, 0.0f, 0.0f});
  stars->setStartSize(50);
  stars->setStartSizeVar(10);
  stars->setEndSize(5);
  stars->setTexture(engine::TextureCache::instance().addImage("ShanXing.png"));
  stars->setPosVar({0, 0});
  stars->setBlendAdditive(false);
  // A new system is added every 0.7 s, so finished ones have to remove themselves. A burst lasts
  // at most 0.1 s of emission plus 1.0 s of life, so no more than two overlap.
  stars->setAutoRemoveOnFinish(true);
  const engine::Size win = engine::Director::instance().getWinSize();
  const float panelY = getContentLayer()->GetNodeAbsPosition(kTagPanel).y;
  // Drawn in two statements to fix their order. C++ leaves the order of evaluating call arguments
  // open, and drawing inside the call below could swap x and y between compilers.
  const uint32_t randomX = GC_RandomNext();
  const uint32_t randomY = GC_RandomNext();
  const StarBurstOrigin origin = starBurstOrigin(win.width, win.height, panelY, randomX, randomY);
  stars->setPosition(origin.x, origin.y);
  addChild(stars.get(), -1);
}

void ZVGameEnd::initActorAction() {
  engine::Node* mascot = getContentLayer()->GetNodeByTag(kTagMascot);
  // Visibility doubles as the mark that the mascot has started: initGameEndUIShow() hides it, and
  // a second call finds it visible and does nothing.
  if (!mascot || mascot->isVisible()) return;
  mascot->setVisible(true);
  RefPtr<engine::Animation> appear =
      engine::Animation::createWithFrameNames("XinXiang%d.png", 1, 9, 0.1f);
  // Without the frames the entrance is skipped, but the idle stage still has to start, as it also
  // sets the pulsing nodes going.
  if (!appear) {
    changeToRepeatAnimation();
    return;
  }
  // The entrance plays nine frames of 0.1 s, and the idle stage takes over after 0.9 s.
  mascot->runAction(
      engine::Sequence::create({engine::Animate::create(appear.get()),
                                engine::CallFunc::create([this] { changeToRepeatAnimation(); })}));
}

void ZVGameEnd::changeToRepeatAnimation() {
  ZVUILayer* ui = getContentLayer();
  if (engine::Node* mascot = ui->GetNodeByTag(kTagMascot)) {
    mascot->stopAllActions();
    // Frame 11 appears on the way up and on the way back, so the loop swings between 10 and 12
    // without a jump.
    if (RefPtr<engine::Animation> idle = framesAnimation(
            {"XinXiang10.png", "XinXiang11.png", "XinXiang12.png", "XinXiang11.png"}, 0.2f)) {
      mascot->runAction(engine::RepeatForever::create(engine::Animate::create(idle.get())));
    }
  }
  for (int tag : kTagPulses) {
    engine::Node* node = ui->GetNodeByTag(tag);
    if (!node) continue;
    // ScaleTo takes absolute values, so the layout's scale is read once and every step is built
    // from it. With a width scale of 0.5 the steps are 0.515, 0.55, 0.515 and 0.5; ending on the
    // original keeps the loop from growing, and the height doesn't change.
    const float sx = node->getScaleX(), sy = node->getScaleY();
    node->runAction(forever({engine::ScaleTo::create(0.2f, 1.03f * sx, sy),
                             engine::ScaleTo::create(0.2f, 1.1f * sx, sy),
                             engine::ScaleTo::create(0.2f, 1.03f * sx, sy),
                             engine::ScaleTo::create(0.2f, sx, sy)}));
  }
}

void ZVGameEnd::setNewRecordSpVisible(bool visible) {
  ZVUILayer* ui = getContentLayer();
  ui->SetZVUINodeVisiable(kTagRecordBadge, visible);
  ui->SetZVUINodeVisiable(kTagRecordSparkle, visible);
  engine::Node* badge = ui->GetNodeByTag(kTagRecordBadge);
  if (!visible || !badge) return;
  badge->stopAllActions();
  // The start is measured from where the badge is now: from x 420 it jumps to 720 and flies back
  // to 420. It therefore has to rest at its layout place when this is called with true.
  badge->setPositionX(badge->getPositionX() + kRecordFlyDistance);
  badge->runAction(
      engine::Spawn::create({engine::MoveBy::create(kRecordFlySeconds, {-kRecordFlyDistance, 0}),
                             engine::RotateTo::create(kRecordFlySeconds, 360)}));
}

// --- counting ------------------------------------------------------------------------------

void ZVGameEnd::updateStatus(float dt) {
  // Before a good report there is nothing to count, so frames until then change nothing.
  if (!countUp_.started()) return;
  DataLocalUser* record = user();
  // The local user's record is the running state of the count: its totals are copied out, advanced
  // by tick() and written back, so other readers of the record see the values grow too.
  PlayerTotals totals{record->getGoldCnt(), record->getDiamondCnt(), record->getLevel(),
                      record->getExp()};
  const CountUpStep step = countUp_.tick(dt, totals);
  record->setGoldCnt(totals.gold);
  record->setDiamondCnt(totals.diamonds);
  record->setLevel(totals.level);
  record->setExp(static_cast<int>(totals.experience));

  ZVSoundMgr* sounds = ZVSoundMgr::ShareMgr();
  if (step.addScoreSound) sounds->PlayEffectAddScore();
  if (step.addExpSound) sounds->PlayEffectAddExp();
  // The record is applied when the score has finished counting, so the badge and the new best
  // score don't give the result away early.
  if (step.scoreFinished) applyRecord(countUp_.targets().recordCode, countUp_.targets().score);
  // Several levels gained in one tick still give one line and one sound.
  if (step.levelsGained > 0) {
    setLevelBonusVisible();
    showLevelUp();
    sounds->PlayEffectUpgradeLevel();
  }
  ZVUILayer* ui = getContentLayer();
  showScoreNum(countUp_.shownScore());
  // Gold and experience keep the "+ 0" from the setup until the score is done.
  if (countUp_.scoreDone()) {
    frame_nodes::setLabel(ui, kTagGold, gained(countUp_.shownGold()));
    frame_nodes::setLabel(ui, kTagExperience, gained(countUp_.shownExperience()));
  }
  if (step.diamondsShown) {
    ui->SetZVUINodeVisiable(kTagDiamondRow, true);
    ui->SetZVUINodeVisiable(kTagDiamonds, true);
    // Shows the whole pending amount at once; diamonds have no running figure on this page.
    frame_nodes::setLabel(ui, kTagDiamonds, gained(countUp_.targets().pendingDiamonds));
  }
  if (step.buttonsShown) {
    // Counted: the totals are the server's, whatever the count's steps rounded.
    record->setGoldCnt(report_.gold);
    record->setDiamondCnt(report_.diamonds);
    record->setLevel(report_.level);
    record->setExp(report_.experience);
    ShowWaysOut();
  }
}

void ZVGameEnd::ShowWaysOut() {
  ZVUILayer* ui = getContentLayer();
  if (!ui) return;
  for (int tag : kTagWaysOut) ui->SetZVUINodeVisiable(tag, true);
}

// Code 1 sets the top record, 2 the match score with the badge, and 3 takes both branches; other
// codes change nothing.
void ZVGameEnd::applyRecord(int recordCode, long long score) {
  if (recordCode == 1 || recordCode == 3) {
    // Stored before showBestScore(), which reads the value back from the local user.
    user()->setScoreTopRecord(score);
    showBestScore();
    ZVSoundMgr::ShareMgr()->PlayEffectNewTopRecord();
  }
  if (recordCode == 2 || recordCode == 3) {
    setNewRecordSpVisible(true);
    user()->setMatchScore(score);
  }
}

// --- buttons and touches -------------------------------------------------------------------

void ZVGameEnd::ZVUIButtonCallBack(ZVUILayer*, engine::Node*, int tag) {
  // The menu removes this frame when it is left; the press is still inside the content
  // layer's and the button's own calls here, so the way out is taken on the next frame.
  if (tag != kTagToItemPage && tag != kTagToContestPage) return;
  // Drops a way out that is still waiting, so after two presses within one frame only the later
  // one is taken. The labels shown with the buttons lead nowhere themselves, as their tags are
  // turned away above.
  unschedule(kLeaveKey);
  scheduleOnce(
      kLeaveKey,
      [this, tag](float) {
        if (tag == kTagToItemPage) {
          quitToMainMenu();
        } else {
          backToNetMenu();
        }
      },
      0);
}

void ZVGameEnd::quitToMainMenu() {
  // Without a delegate there is nowhere to go, so not even the click sounds.
  if (!endDelegate_) return;
  // The menu removes this frame from inside the call.
  RefPtr<ZVGameEnd> keep(this);
  ZVSoundMgr::ShareMgr()->PlayEffectClickBtn();
  endDelegate_->GE_quitToSelGoods();
}

void ZVGameEnd::backToNetMenu() {
  if (!endDelegate_) return;
  // Held for the same reason as in quitToMainMenu(): this method is still running when the frame
  // is removed.
  RefPtr<ZVGameEnd> keep(this);
  ZVSoundMgr::ShareMgr()->PlayEffectClickBtn();
  endDelegate_->GE_backToNetMenu();
}

void ZVGameEnd::DlbTouchBegan(const engine::Vec2& point) {
  if (getContentLayer()) getContentLayer()->ZVUITouchBegan(point);
}

// The second point is not needed; the content layer follows the touch by its current position
// alone.
void ZVGameEnd::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2&) {
  if (getContentLayer()) getContentLayer()->ZVUITouchMoved(now);
}
