/*
 * Shows a timed contest: the player's own place, score, photo and lives, the time left, the
 * rewards and the ranking list, all read from the local user and the data manager. Initialisation
 * fills the page from what is already held, builds the table and then, for a nonzero account id,
 * requests rankings and rewards. The update methods and reloadTableViewCellUI redraw their parts
 * from held data. Photos load as rows are drawn: a row uses the current file or asks for it, and
 * ChangeHeadImg puts an arrived texture on the page.
 */
#include "screens/net_menu.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/text_helpers.h"
#include "engine/label_atlas.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "screens/frame_nodes.h"
#include "screens/list_touches.h"
#include "screens/menu_request.h"
#include "screens/rules/contest_numbers.h"
#include "screens/word_format.h"
#include "ui/label.h"
#include "ui/label_fit.h"
#include "ui/menu_item_sprite.h"

namespace {

constexpr int kTagTitle = 19;
constexpr int kTagPlayTexts[] = {24, 39};
constexpr int kTagRewardWord = 26;
constexpr int kTagTimeLeftWord = 27;
constexpr int kTagTimeLeft = 29;
constexpr int kTagRewardsWord = 33;
constexpr int kTagPlaceDiamonds[] = {34, 35, 36};
constexpr int kTagOwnRanking = 6;
constexpr int kTagOwnPhoto = 7;
constexpr int kTagOwnNickname = 21;
constexpr int kTagOwnScore = 9;
constexpr int kTagBuyLives = 10;
constexpr int kTagPlay = 52;
constexpr int kTagShare = 56;
constexpr int kTagInbox = 59;
constexpr int kTagHearts[] = {4, 8, 11, 13, 15};
constexpr int kTagHeartText = 17;
constexpr int kTagRowTemplate = 0;
constexpr int kTagListFrame = 1;
constexpr int kTagOwnRow = 12;
constexpr int kTagListHeader = 5;
constexpr int kTagRowMedal = 2;
constexpr int kTagRowRanking = 28;
constexpr int kTagRowPhoto = 20;
constexpr int kTagRowNickname = 22;
constexpr int kTagRowScorePlace = 25;
// 12 is also kTagOwnRow. The two do not meet: this one is looked up among the children of a row's
// copy, the other in the page's layout.
constexpr int kTagRowScore = 12;  // the score label, a child of the row made on first use
constexpr int kTagNoScores = 41;
constexpr float kNicknameGap = 12;  // tablet points between a name and its score
constexpr int kListZ = 1;
constexpr float kRowGap = 6;            // tablet points between rows
constexpr float kListFrameRim = 0.02f;  // shares of the box's width kept free at its ends
constexpr float kOwnRowRim = 0.03f;
constexpr float kOwnPlaceRim = 0.01f;       // the row's own rim is thin
constexpr float kScoreToTextHeight = 1.3f;  // the score glyphs against the layout's score text
// The glyphs run from '*' (code 42) to '9' (code 57), so '0' is the seventh. An image 160 wide
// gives glyphs 10 wide.
constexpr int kScoreGlyphs = 16;            // "ShuZi.png" holds 16 glyphs from '*'
constexpr char kFirstScoreGlyph = '*';
const char* const kDefaultPhoto = "XiangKuan.png";

DataLocalUser* user() { return DataLocalUser::sharedUserData(); }
engine::Node* below(engine::Node* root, int tag) { return ZVUILayer::GetChildNode(tag, root); }

// The size a node takes in its parent's coordinates.
engine::Size shownSize(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

}  // namespace

ZVNetMenu::ZVNetMenu() { setMoveStatus(kUndecided); }

bool ZVNetMenu::initWithDataMgr(DataManager* dataManager, GameStatus*) {
  if (!dataManager || !initWithData(dataManager->getNetMenuDataRoot(), false)) return false;
  dataManager_ = dataManager;
  ZVUILayer* ui = getContentLayer();
  frame_nodes::setLabel(ui, kTagTitle, GC_GetLanguageWord("限时比赛题头"));
  for (int tag : kTagPlayTexts) frame_nodes::setLabel(ui, tag, GC_GetLanguageWord("继续挑战按钮"));
  frame_nodes::setLabel(ui, kTagRewardWord, GC_GetLanguageWord("奖励赛游戏标题"));
  frame_nodes::setLabel(ui, kTagTimeLeftWord, GC_GetLanguageWord("游戏剩余时间"));
  frame_nodes::setLabel(ui, kTagRewardsWord, GC_GetLanguageWord("比赛奖励"));
  // The time left ends where the list below it does, short of the panel's rim, in every
  // language; the own name and score stay on their row, whatever their length.
  label_fit::fitInNode(ui, kTagTimeLeft, kTagListFrame, kListFrameRim, ZVLabelFit::kOneLine);
  label_fit::fitInNode(ui, kTagNoScores, kTagListFrame, kListFrameRim * 3, ZVLabelFit::kWrap);
  for (int tag : {kTagOwnNickname, kTagOwnScore}) {
    label_fit::fitInNode(ui, tag, kTagOwnRow, kOwnRowRim, ZVLabelFit::kOneLine);
  }
  // The place is centred near the row's left end: "1W+" is wider than the numbers.
  label_fit::fitInNode(ui, kTagOwnRanking, kTagOwnRow, kOwnPlaceRim, ZVLabelFit::kOneLine);
  updateHeartShow();
  updateMineInfoShow();
  updateOneWeekTopReward();
  updateOneWeekGameTimeCD();
  buildList();
  ui->SetZVUINodeVisiable(kTagRowTemplate, false);
  heartsSeen_ = user()->getRedHeartCnt();
  if (user()->getUserInfo()->accountId != 0) {
    SendGetTopUserList(true);
    SendGetTopReward();
  }
  return true;
}

// Places the table between the own row and the list header, then works out from the row template
// the scale, offset and sizes that cells use. These must be set before reloadTableData, which can
// draw cells at once.
void ZVNetMenu::buildList() {
  ZVUILayer* ui = getContentLayer();
  const engine::Rect frame = ui->GetNodeAbsShowRect(kTagListFrame);
  const engine::Rect own = ui->GetNodeAbsShowRect(kTagOwnRow);
  const engine::Rect header = ui->GetNodeAbsShowRect(kTagListHeader);
  // The height runs from the top of the own row up to the bottom of the header: 120 and 700 give
  // 580.
  tableRect_ = {own.minX(), own.maxY(), frame.size.width, header.minY() - own.maxY()};
  engine::Node* row = ui->GetNodeByTag(kTagRowTemplate);
  engine::Node* nickname = ui->GetNodeByTag(kTagRowNickname);
  engine::Node* photo = ui->GetNodeByTag(kTagRowPhoto);
  engine::Node* score = ui->GetNodeByTag(kTagRowScorePlace);
  // Without these nodes there is nothing to measure and table_ stays null, which
  // reloadTableViewCellUI and ChangeHeadImg allow for.
  if (!row || !nickname || !photo || !score) return;
  // The row template is a layer of loose nodes: its height is the height they cover.
  float bottom = 0, top = 0;
  // Marks the first child, whose edges replace the starting zeros. Otherwise a row whose nodes
  // span 10 to 50 would be measured from 0.
  bool first = true;
  for (const engine::RefPtr<engine::Node>& child : row->getChildren()) {
    const engine::Size size = shownSize(child.get());
    // The position is where the anchor lies, so a node 40 high at y 30 with anchor 0.5 spans 10 to
    // 50.
    const float low = child->getPositionY() - size.height * child->getAnchorPoint().y;
    bottom = first ? low : std::min(bottom, low);
    top = first ? low + size.height : std::max(top, low + size.height);
    first = false;
  }
  // The template's scale on the frame: every copy is drawn at it.
  float scaleX = 1, scaleY = 1;
  // Multiplies the scales from the row upwards and stops short of the page, whose own scale the
  // table inherits as its child. A row at 0.5 in a layer at 0.8 gives 0.4.
  for (const engine::Node* up = row; up && up != this; up = up->getParent()) {
    scaleX *= up->getScaleX();
    scaleY *= up->getScaleY();
  }
  rowScale_ = {scaleX, scaleY};
  cellSize_ = {tableRect_.size.width,
               (top - bottom) * scaleY + PlatformConverIpadHeightToCurrentHeight(kRowGap)};
  // A copy's nickname lands at the x the template's has on screen; its middle on the row's.
  const engine::Vec2 nickAt = nickname->getParent()->convertToWorldSpace(nickname->getPosition());
  // With the nickname at x 250 in the template and 200 on screen, a table starting at 40 and a
  // scale of 0.4, x is 200 - 40 - 100 = 60; in the cell the name then lands at 60 + 100 = 160,
  // which is 200 on screen. With nodes from 10 to 110 and a cell 44 high, y is 22 - 24 = -2, and
  // the nodes' middle lands at 22.
  rowOffset_ = {nickAt.x - tableRect_.minX() - nickname->getPositionX() * scaleX,
                cellSize_.height * 0.5f - (top + bottom) * 0.5f * scaleY};
  photoSize_ = shownSize(photo);
  // The height the score glyphs should have on the row: a score text 20 high at scale 1 gives 26.
  // changeTableViewCellInfo divides this by the glyph height to get the label's scale.
  scoreHeight_ = score->getContentSize().height * score->getScaleY() * kScoreToTextHeight;
  table_ = ZVTableView::create(tableRect_, this, ZVTableView::kVerticalList);
  if (!table_) return;
  table_->SetNormalCellSize(cellSize_);
  addChild(table_.get(), kListZ);
  table_->reloadTableData(false);
}

// --- requests ------------------------------------------------------------------------------

void ZVNetMenu::SendGetTopUserList(bool force) {
  if (!throttle_.take(force)) return;
  SendMenuRequest(2011, NetRequests::Ranking(user()->getUserInfo()->accountId));
}

void ZVNetMenu::SendGetTopReward() { SendMenuRequest(2010, NetRequests::ContestRewards()); }

void ZVNetMenu::SendGetPlayerHeadImg(long long uid, std::string url, int version) {
  // The last argument tells whether the photo is the player's own. An empty body has to be stopped
  // here, because SendMenuRequest would still send the message, just without data.
  const std::string body =
      NetRequests::PhotoDownload(url, uid, version, uid == user()->getUserInfo()->accountId);
  if (!body.empty()) SendMenuRequest(9002, body);
}

// --- displays ------------------------------------------------------------------------------

void ZVNetMenu::updateHeartShow() {
  frame_nodes::showLives(getContentLayer(), kTagHearts, kTagHeartText, user()->getRedHeartCnt(),
                         user()->getRedHeartCountdown());
}

void ZVNetMenu::updateMineInfoShow() {
  ZVUILayer* ui = getContentLayer();
  const int ranking = user()->getMatchRanking();
  const std::string place = contest_numbers::ownRankingText(ranking);
  // Beyond the plain places the text is a word, abbreviated as the language writes numbers.
  frame_nodes::setLabel(
      ui, kTagOwnRanking,
      ranking > contest_numbers::kLastPlainRanking ? GC_GetLanguageWord(place) : place);
  frame_nodes::setLabel(ui, kTagOwnNickname, user()->getUserNick());
  std::string score;
  // A negative score is raised to 0 before the cast, since -1 would turn into the largest unsigned
  // value.
  ZVGetNumberFormatShow(static_cast<unsigned long long>(std::max(0LL, user()->getMatchScore())),
                        score);
  frame_nodes::setLabel(ui, kTagOwnScore, score);
  if (!dataManager_) return;
  const std::string path = dataManager_->GetHeadImagePath(user()->getUserInfo()->accountId);
  if (!IsLocalFileExist(path.c_str())) return;
  showOwnPhoto(engine::TextureCache::instance().addImage(path));
}

void ZVNetMenu::showOwnPhoto(engine::Texture2D* texture) {
  auto* button = dynamic_cast<ZVMenuItemSprite*>(getContentLayer()->GetNodeByTag(kTagOwnPhoto));
  if (!button || !texture || !button->GetNormalSprite()) return;
  const engine::Size own = texture->getContentSize();
  if (own.width <= 0 || own.height <= 0) return;
  // Read before the swap, as the scales below need the old picture's size: one 100 wide at scale
  // 1, replaced by one 200 wide, gives scale 0.5 and 100 on screen again. The button's current
  // scale is part of the product, so later swaps keep that size too.
  const engine::Size replaced = button->GetNormalSprite()->getContentSize();
  engine::RefPtr<engine::Sprite> normal = engine::Sprite::createWithTexture(texture);
  engine::RefPtr<engine::Sprite> selected = engine::Sprite::createWithTexture(texture);
  if (!normal || !selected) return;
  selected->setColor({200, 200, 200});
  button->SetNormalSprite(normal.get());
  button->SetSelectedSprite(selected.get());
  // The picture keeps the size on screen of the one it replaces.
  button->setScaleX(button->getScaleX() * replaced.width / own.width);
  button->setScaleY(button->getScaleY() * replaced.height / own.height);
}

void ZVNetMenu::updateOneWeekGameTimeCD() {
  if (!dataManager_) return;
  long long seconds = static_cast<long long>(dataManager_->GetOneWeekTimeCD());
  // Before the server's answer: the time left of the week's end as it last said.
  if (seconds <= 0 && user()->getContestEndTime() > 0) {
    // Once the stored end has passed, the difference is negative and is held at 0.
    seconds =
        std::max(0LL, user()->getContestEndTime() - static_cast<long long>(GetCurrentSystemTime()));
  }
  const contest_numbers::DaysHours left = contest_numbers::daysAndHours(seconds);
  frame_nodes::setLabel(getContentLayer(), kTagTimeLeft,
                        GC_FormatLanguageWord("具体时间", left.days, left.hours));
}

void ZVNetMenu::updateOneWeekTopReward() {
  if (!dataManager_) return;
  const std::vector<NetTopReward*> rewards = dataManager_->GetNetTopReward();
  for (size_t i = 0; i < 3; ++i) {
    // With fewer than three rewards all three places show 0, not a part of the list; with three or
    // more, a null entry shows 0 for its own place.
    const int diamonds = rewards.size() >= 3 && rewards[i] ? rewards[i]->diamonds : 0;
    frame_nodes::setLabel(getContentLayer(), kTagPlaceDiamonds[i], std::to_string(diamonds));
  }
}

void ZVNetMenu::reloadTableViewCellUI() {
  if (table_) table_->reloadTableData(false);
  // Reloaded with the server's answer: an empty ranking says so rather than show a bare list.
  if (ZVUILayer* ui = getContentLayer()) {
    // The count ignores its table argument and reads the data manager, so this works even when
    // table_ is null.
    ui->SetZVUINodeVisiable(kTagNoScores, ZVTableViewShowCellCount(table_.get()) == 0);
    frame_nodes::setLabel(ui, kTagNoScores, GC_GetLanguageWord("暂无成绩"));
  }
}

// Adds ".." when GC_GetStringByMaxLen reports that it cut the name. The dots come on top of the
// columns, so the result can be wider than the number asked for.
std::string ZVNetMenu::rankingNickname(const std::string& nickname, int columns) {
  std::string text = nickname, cut;
  return GC_GetStringByMaxLen(text, columns, cut) ? cut + ".." : cut;
}

void ZVNetMenu::showRankingNickname(ZVLabel* label, const std::string& nickname, float right) {
  if (!label) return;
  const auto fits = [&] {
    return label->convertToWorldSpace({label->getContentSize().width, 0}).x <= right;
  };
  // The whole name when the row has room for it (most have); else as much of it as fits.
  label->setString(nickname);
  if (fits()) return;
  // size() counts bytes, so for names beyond plain ASCII the first rounds may give the whole name
  // again before the cuts begin. If not even one column fits, that last try stays on the label.
  for (int columns = static_cast<int>(nickname.size()); columns > 0; --columns) {
    label->setString(rankingNickname(nickname, columns));
    if (fits()) return;
  }
}

// --- photos --------------------------------------------------------------------------------

void ZVNetMenu::ChangeHeadImg(engine::Texture2D* texture, long long uid) {
  if (!texture || !dataManager_) return;
  const UserInfo* own = user()->getUserInfo();
  // The player's own photo can be needed twice, on the button here and in a ranking row below, so
  // this branch does not return. The version is recorded here for the own account and in the loop
  // for others, which keeps it to one call.
  if (uid == own->accountId) {
    showOwnPhoto(texture);
    dataManager_->SetHeadImgCheckOneTime(uid, own->headImageVersion);
  }
  const std::vector<NetUserInfo*>& ranking = dataManager_->getTopUserList();
  for (size_t i = 0; i < ranking.size(); ++i) {
    if (!ranking[i] || ranking[i]->accountId != uid) continue;
    // Every player's photo counts as fetched at its version, not only the player's own.
    if (uid != own->accountId)
      dataManager_->SetHeadImgCheckOneTime(uid, ranking[i]->headImageVersion);
    // A row out of view gives a null cell, which showPhoto ignores; the row looks for its photo
    // file when it is next drawn.
    if (table_) showPhoto(table_->GetShowCellByIndex(static_cast<int>(i)), texture);
    break;
  }
}

void ZVNetMenu::showPhoto(ZVTableViewCell* cell, engine::Texture2D* texture) {
  if (!cell) return;
  frame_nodes::showTextureAtSize(dynamic_cast<engine::Sprite*>(below(cell, kTagRowPhoto)), texture,
                                 photoSize_);
}

// --- buttons and touches -------------------------------------------------------------------

void ZVNetMenu::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {
  ZVDialogFrameBase::ZVUIButtonCallBack(layer, node, tag);
  // These two buttons work without a delegate. Those in the second switch need netDelegate_ and do
  // nothing while it is null.
  switch (tag) {
    case kTagOwnPhoto:
      GC_showPhotoAction();
      return;
    case kTagShare:
      ShowSharePlatform();
      return;
    default:
      break;
  }
  if (!netDelegate_) return;
  switch (tag) {
    case kTagPlay:
      netDelegate_->NM_EnterSelectGoodsFrame();
      break;
    case kTagInbox:
      netDelegate_->NM_EnterEmailFrame();
      break;
    case kTagBuyLives:
      netDelegate_->NM_EnterBuyHeartFrame();
      break;
    default:
      break;
  }
}

void ZVNetMenu::DlbTouchBegan(const engine::Vec2& point) {
  list_touches::began(*this, table_.get(), point);
}

void ZVNetMenu::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) {
  list_touches::moved(*this, table_.get(), now, previous);
}

void ZVNetMenu::DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) {
  list_touches::ended(*this, table_.get(), now, previous);
}

// --- the ranking list ----------------------------------------------------------------------

NetUserInfo* ZVNetMenu::rankingEntry(int index) const {
  if (!dataManager_) return nullptr;
  const std::vector<NetUserInfo*>& ranking = dataManager_->getTopUserList();
  return index >= 0 && index < static_cast<int>(ranking.size()) ? ranking[index] : nullptr;
}

int ZVNetMenu::ZVTableViewShowCellCount(ZVTableView*) {
  return dataManager_ ? static_cast<int>(dataManager_->getTopUserList().size()) : 0;
}

void ZVNetMenu::ZVTableViewCellByIdx(ZVTableView*, int, std::string& key) { key = "a"; }

engine::RefPtr<ZVTableViewCell> ZVNetMenu::ZVTableViewCreateNewCellByIdx(ZVTableView*, int index) {
  ZVUILayer* ui = getContentLayer();
  engine::RefPtr<ZVTableViewCell> cell = ZVTableViewCell::create();
  engine::RefPtr<engine::Node> row =
      ui ? ui->ReCreateUiNode(kTagRowTemplate, false, kTagRowTemplate, 0) : nullptr;
  if (!cell || !row) return cell;
  // The copy hangs in a cell, outside the layers that scaled the template, so it takes the whole
  // product found in buildList. That product already includes the template's own scale, so it is
  // set, not multiplied in.
  row->setScaleX(rowScale_.width);
  row->setScaleY(rowScale_.height);
  row->setPosition(rowOffset_);
  row->setVisible(true);
  cell->addChild(row.get());
  // The index must be set first, because changeTableViewCellInfo finds the player by it.
  cell->setIndex(index);
  changeTableViewCellInfo(cell.get());
  return cell;
}

void ZVNetMenu::ZVTableViewShowToExistCellByIdx(ZVTableView*, ZVTableViewCell* cell) {
  changeTableViewCellInfo(cell);
}

void ZVNetMenu::changeTableViewCellInfo(ZVTableViewCell* cell) {
  NetUserInfo* entry = cell ? rankingEntry(cell->getIndex()) : nullptr;
  if (!entry) return;
  const int row = cell->getIndex();
  // Medals go by the row's index, while the number shown on other rows is the entry's own ranking.
  // Both nodes get their visibility each time, since a reused cell may have shown the other kind.
  const bool medal = contest_numbers::rowHasMedal(row);
  frame_nodes::setVisibleBelow(cell, kTagRowMedal, medal);
  if (medal)
    frame_nodes::setPicture(dynamic_cast<engine::Sprite*>(below(cell, kTagRowMedal)),
                            contest_numbers::medalImage(row));
  frame_nodes::setVisibleBelow(cell, kTagRowRanking, !medal);
  if (!medal) frame_nodes::setLabelBelow(cell, kTagRowRanking, std::to_string(entry->ranking));

  auto* photo = dynamic_cast<engine::Sprite*>(below(cell, kTagRowPhoto));
  engine::Texture2D* picture = nullptr;
  // A stored photo counts only at the entry's current version. Otherwise the default picture
  // stands in and, if there is an address, the photo is requested. photoRequested is kept on the
  // entry, so redrawing or reusing the cell does not ask again.
  if (dataManager_->IsCurVerHeadImageExist(entry->accountId, entry->headImageVersion)) {
    picture =
        engine::TextureCache::instance().addImage(dataManager_->GetHeadImagePath(entry->accountId));
  } else if (!entry->headImageAddress.empty() && !entry->photoRequested) {
    entry->photoRequested = true;
    SendGetPlayerHeadImg(entry->accountId, entry->headImageAddress, entry->headImageVersion);
  }
  if (!picture) picture = engine::TextureCache::instance().addImage(kDefaultPhoto);
  frame_nodes::showTextureAtSize(photo, picture, photoSize_);

  engine::Node* place = below(cell, kTagRowScorePlace);
  engine::Node* nickname = below(cell, kTagRowNickname);
  // The score cannot be placed without these nodes, so the name is cut to rankingNickname's
  // default number of columns instead of being measured against the score.
  if (!place || !nickname || !place->getParent()) {
    frame_nodes::setLabelBelow(cell, kTagRowNickname, rankingNickname(entry->nickname));
    return;
  }
  place->setVisible(false);
  std::string score;
  ZVGetNumberFormatShow(static_cast<unsigned long long>(std::max(0LL, entry->score)), score);
  // Made when the cell is first drawn and found again by its tag on later draws. The raw pointer
  // stays good after made goes out of scope because the parent holds the label as its child.
  auto* label = dynamic_cast<engine::LabelAtlas*>(place->getParent()->getChildByTag(kTagRowScore));
  if (!label) {
    engine::Texture2D* glyphs = engine::TextureCache::instance().addImage(kScoreDigitsMenuImage);
    if (!glyphs) return;
    const engine::Size size = glyphs->getContentSize();
    engine::RefPtr<engine::LabelAtlas> made = engine::LabelAtlas::create(
        score, kScoreDigitsMenuImage, size.width / kScoreGlyphs, size.height, kFirstScoreGlyph);
    if (!made) return;
    // Anchored at its right edge, so a longer score grows to the left from the placeholder's x,
    // towards the name.
    made->setAnchorPoint({1, 0.5f});
    made->setTag(kTagRowScore);
    place->getParent()->addChild(made.get(), place->getZOrder());
    label = made.get();
  }
  label->setString(score);
  label->setPosition(place->getPositionX(), nickname->getPositionY());
  const float height = label->getItemHeight() > 0 ? scoreHeight_ / label->getItemHeight() : 1;
  // Two factors: the first brings the glyphs to scoreHeight_, so 26 over glyphs 52 high gives 0.5;
  // the second depends on how many characters the score has.
  label->setScale(height * contest_numbers::scoreLabelScale(static_cast<int>(score.size())));
  // The name takes the row up to a little before the score's first digit.
  const float scoreLeft = label->convertToWorldSpace({0, 0}).x;
  // This has to come last: the score's left edge is known only after its text, position and scale
  // are set. An edge at 420 and a gap of 6 let the name run to 414.
  showRankingNickname(dynamic_cast<ZVLabel*>(nickname), entry->nickname,
                      scoreLeft - PlatformConverIpadHeightToCurrentHeight(kNicknameGap));
}
