/*
 * Shows a scrolling list of recommended apps and keeps it in step with the list the data manager
 * holds. Drawing a row does more than fill it in: it may ask for a missing icon and, through the
 * paging rules, for the next page. Replies come back through StartToRefreshList and
 * ShowOneAppIcon, which redraw the table or a single row. Rows look their app up by index when
 * they need it, since the held list can be emptied and filled again.
 */
#include "screens/more_games.h"

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/text_helpers.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "platform/simple_email_send.h"
#include "screens/frame_nodes.h"
#include "screens/list_touches.h"
#include "screens/menu_request.h"
#include "ui/label.h"

namespace {
constexpr int kTagTitle = 19;
constexpr int kTagCaption = 20;
constexpr int kTagRowTemplate = 0;
constexpr int kTagListArea = 1;
constexpr int kTagRefresh = 52;
constexpr int kTagRefreshText = 24;
constexpr const char* kRefreshingKey = "refreshing";
constexpr float kRefreshingLimit = 10;  // seconds the button waits for the list at most
constexpr int kTagRowIcon = 10;
constexpr int kTagRowName = 11;
constexpr int kTagRowDescription = 12;
constexpr float kDescriptionLines = 2.5f;  // of the text size: the height two lines take
constexpr int kTagRowDownload = 13;
constexpr int kTagRowDownloadText = 15;
constexpr int kListZ = 1;
constexpr float kRowGap = 4;      // tablet points between rows
constexpr float kListInset = 16;  // tablet points inside the list frame's rim
const char* const kDefaultIcon = "UI_AppIcon.png";

engine::Node* below(engine::Node* root, int tag) { return ZVUILayer::GetChildNode(tag, root); }
DataLocalUser* user() { return DataLocalUser::sharedUserData(); }

}  // namespace

ZVMoreGames::ZVMoreGames() { setMoveStatus(kUndecided); }

bool ZVMoreGames::initWithDataMgr(DataManager* dataManager, GameStatus*) {
  if (!dataManager || !initWithData(dataManager->getMoreGameDataRoot(), false)) return false;
  dataManager_ = dataManager;
  frame_nodes::setLabel(getContentLayer(), kTagTitle, GC_GetLanguageWord("推荐界面题头"));
  frame_nodes::setLabel(getContentLayer(), kTagCaption, GC_GetLanguageWord("推荐界面说明"));
  frame_nodes::setLabel(getContentLayer(), kTagRefreshText, GC_GetLanguageWord("刷新列表按钮"));
  buildList();
  // The template stays in the layout, hidden, because new cells are copied from it and the
  // description's font size is read from it.
  getContentLayer()->SetZVUINodeVisiable(kTagRowTemplate, false);
  return true;
}

// Measures the layout, then creates the table. cellSize_ and iconSize_ must be set before
// reloadTableData, because the cells drawn from then on use both.
void ZVMoreGames::buildList() {
  ZVUILayer* ui = getContentLayer();
  const engine::Rect area = ui->GetNodeAbsShowRect(kTagListArea);
  const engine::Rect row = ui->GetNodeAbsShowRect(kTagRowTemplate);
  const float inset = PlatformConverIpadHeightToCurrentHeight(kListInset);
  const engine::Rect view(area.minX() + inset, area.minY() + inset, area.size.width - 2 * inset,
                          area.size.height - 2 * inset);
  cellSize_ = {view.size.width, row.size.height + PlatformConverIpadHeightToCurrentHeight(kRowGap)};
  if (engine::Node* icon = ui->GetNodeByTag(kTagRowIcon)) {
    const engine::Size size = icon->getContentSize();
    iconSize_ = {size.width * icon->getScaleX(), size.height * icon->getScaleY()};
  }
  table_ = ZVTableView::create(view, this, ZVTableView::kVerticalList);
  if (!table_) return;
  table_->SetNormalCellSize(cellSize_);
  addChild(table_.get(), kListZ);
  table_->reloadTableData(false);
}

std::string ZVMoreGames::iconPath(int appId) {
  // No separator is put in, so the directory text has to end with one. The path doubles as the
  // texture cache's key.
  return GetTempDiretory() + "Icon" + std::to_string(appId) + ".png";
}

// --- requests and replies ------------------------------------------------------------------

void ZVMoreGames::SendRequestApplist(int startIndex) {
  // Start 0 begins the list anew, so the paging state is told first. Later starts come from
  // rowShown, when a row is drawn.
  if (startIndex == 0) paging_.firstPageRequested();
  SendMenuRequest(1010,
                  NetRequests::RecommendPage(user()->getUserInfo()->accountId, startIndex,
                                             PlatformGetPlatformType(), user()->getLanType()));
}

void ZVMoreGames::StartIntoRecommendList() {
  if (dataManager_ && dataManager_->GetRecommendApplist().empty()) SendRequestApplist(0);
}

void ZVMoreGames::StartToRefreshList() {
  // The paging state takes in the reply before the reload, because drawing rows runs rowShown,
  // which may ask for the next page straight away.
  paging_.replyArrived();
  setRefreshing(false);
  if (table_) table_->reloadTableData(false);
}

void ZVMoreGames::ShowOneAppIcon(int appId, const std::string&) {
  if (!dataManager_ || !table_) return;
  const std::vector<RecommendAppInfo*>& apps = dataManager_->GetRecommendApplist();
  for (size_t i = 0; i < apps.size(); ++i) {
    if (!apps[i] || apps[i]->appId != appId) continue;
    // A row out of view has no cell and needs nothing now: changeTableViewCellInfo looks for the
    // file on disk when the row is next drawn.
    ZVTableViewCell* cell = table_->GetShowCellByIndex(static_cast<int>(i));
    if (!cell) return;
    const std::string path = iconPath(appId);
    // A new download replaces an icon cached under the same name.
    engine::TextureCache::instance().removeTextureForKey(path);
    frame_nodes::showTextureAtSize(dynamic_cast<engine::Sprite*>(below(cell, kTagRowIcon)),
                                   engine::TextureCache::instance().addImage(path), iconSize_);
    return;
  }
}

void ZVMoreGames::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {
  ZVDialogFrameBase::ZVUIButtonCallBack(layer, node, tag);
  if (tag != kTagRefresh || !dataManager_ || paging_.isWaiting()) return;
  // The order matters: with the list dropped first, the reload counts zero rows and the table
  // empties before the new first page is asked for.
  dataManager_->RemoveRecommendAppList();
  if (table_) table_->reloadTableData(false);
  setRefreshing(true);
  SendRequestApplist(0);
}

void ZVMoreGames::setRefreshing(bool refreshing) {
  ZVUILayer* ui = getContentLayer();
  if (!ui) return;
  // The press shows at once; the button comes back with the list, or after a wait that no
  // answer ended (the network dialog tells why then).
  ui->SetButtonEnable(!refreshing, kTagRefresh);
  frame_nodes::setLabel(ui, kTagRefreshText,
                        GC_GetLanguageWord(refreshing ? "刷新中" : "刷新列表按钮"));
  // Any earlier timer goes first. A press thus gets its full ten seconds, and a timer left from
  // one refresh cannot end a later one early.
  unschedule(kRefreshingKey);
  if (refreshing)
    scheduleOnce(
        kRefreshingKey, [this](float) { setRefreshing(false); }, kRefreshingLimit);
}

void ZVMoreGames::ZVTableViewClickCellButtonByIdx(ZVTableView*, int index, int buttonTag) {
  RecommendAppInfo* pressed = app(index);
  if (buttonTag != kTagRowDownload || !pressed) return;
  if (!pressed->storeAddress.empty())
    SimpleEMailSend::sharedEMail()->openURL(pressed->storeAddress.c_str());
  // The reward is the first download's: a second press opens the store page only.
  if (!pressed->fresh) return;
  // The flag sits on the data manager's entry, not on the cell, so it holds when the row is
  // redrawn or its cell shows another app.
  pressed->fresh = false;
  SendMenuRequest(1011, NetRequests::RecommendReport(user()->getUserInfo()->accountId,
                                                     kDownloadStarted, pressed->appId));
}

// --- touches -------------------------------------------------------------------------------

void ZVMoreGames::DlbTouchBegan(const engine::Vec2& point) {
  list_touches::began(*this, table_.get(), point);
}

void ZVMoreGames::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) {
  list_touches::moved(*this, table_.get(), now, previous);
}

void ZVMoreGames::DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) {
  list_touches::ended(*this, table_.get(), now, previous);
}

// --- the app list --------------------------------------------------------------------------

void ZVMoreGames::showDescription(ZVTableViewCell* cell, const std::string& description,
                                  float fontSize, float room) {
  auto* label = dynamic_cast<ZVLabel*>(below(cell, kTagRowDescription));
  if (!label || room <= 0) return;
  // The world length of one label unit, used to turn room into the label's own units: 300 world
  // points at a scale of 0.5 make a box 600 wide.
  const float scale = label->convertToWorldSpace({1, 0}).x - label->convertToWorldSpace({0, 0}).x;
  if (scale <= 0) return;
  // Up to two lines at the layout's size; a longer text loses whole words (characters in
  // a text without spaces) from its end, and says so with "...".
  label->setFontSize(fontSize);
  label->setHorizontalAlignment(engine::TextHAlign::kLeft);
  label->setFitBox({room / scale, 0}, ZVLabelFit::kWrap);
  label->setString(description);
  // Half a line of slack separates two lines from three: at size 20 the limit is 50, so if a line
  // takes 24, two (48) pass and three (72) do not.
  const float twoLines = fontSize * kDescriptionLines;
  if (label->getContentSize().height <= twoLines) return;
  // Leaves the text it tried on the label, so the one that fits is already shown when the loops
  // below return. If none fits, the last try stays.
  const auto fits = [&](const std::string& shorter) {
    label->setString(shorter + "...");
    return label->getContentSize().height <= twoLines;
  };
  if (description.find(' ') != std::string::npos) {
    // Cuts at one space after another, from the end: "one two three" is tried as "one two...",
    // then as "one...". The test end > 0 keeps end - 1 from wrapping round to the largest size_t.
    for (size_t end = description.find_last_of(' '); end != std::string::npos && end > 0;
         end = description.find_last_of(' ', end - 1)) {
      if (fits(description.substr(0, end))) return;
    }
    return;
  }
  std::string text = description;
  for (int columns = GC_GetStringWordLength(text) - 1; columns > 0; --columns) {
    std::string cut;
    GC_GetStringByMaxLen(text, columns, cut);
    if (fits(cut)) return;
  }
}

// Gives null for an index outside the held list, which a cell or a press may still carry after the
// list was dropped. Callers test for it.
RecommendAppInfo* ZVMoreGames::app(int index) const {
  if (!dataManager_) return nullptr;
  const std::vector<RecommendAppInfo*>& apps = dataManager_->GetRecommendApplist();
  return index >= 0 && index < static_cast<int>(apps.size()) ? apps[index] : nullptr;
}

int ZVMoreGames::ZVTableViewShowCellCount(ZVTableView*) {
  return dataManager_ ? static_cast<int>(dataManager_->GetRecommendApplist().size()) : 0;
}

// One key for all rows, since they share one layout: a cell made for one row can serve another.
// changeTableViewCellInfo therefore has to set whatever differs between apps.
void ZVMoreGames::ZVTableViewCellByIdx(ZVTableView*, int, std::string& key) { key = "a"; }

engine::RefPtr<ZVTableViewCell> ZVMoreGames::ZVTableViewCreateNewCellByIdx(ZVTableView*,
                                                                           int index) {
  ZVUILayer* ui = getContentLayer();
  engine::RefPtr<ZVTableViewCell> cell = ZVTableViewCell::create();
  engine::RefPtr<engine::Node> row = frame_nodes::copyRowCentred(ui, kTagRowTemplate, cellSize_);
  if (!cell || !row) return cell;
  cell->addChild(row.get());
  if (engine::Node* button = below(row.get(), kTagRowDownload)) {
    cell->StartToUseCellBtn(dynamic_cast<ZVMenuManager*>(button->getParent()));
  }
  cell->setIndex(index);
  changeTableViewCellInfo(cell.get());
  return cell;
}

void ZVMoreGames::ZVTableViewShowToExistCellByIdx(ZVTableView*, ZVTableViewCell* cell) {
  changeTableViewCellInfo(cell);
}

void ZVMoreGames::changeTableViewCellInfo(ZVTableViewCell* cell) {
  RecommendAppInfo* shown = cell ? app(cell->getIndex()) : nullptr;
  if (!shown || !dataManager_) return;
  frame_nodes::setLabelBelow(cell, kTagRowName, shown->name);
  frame_nodes::setLabelBelow(cell, kTagRowDownloadText, GC_GetLanguageWord("下载按钮"));
  // The description runs from its start to the download button.
  engine::Node* description = below(cell, kTagRowDescription);
  engine::Node* download = below(cell, kTagRowDownload);
  // The font size comes from the template, not from the cell, so a reused cell starts again from
  // the layout's size whatever its last text did to it.
  auto* model = dynamic_cast<ZVLabel*>(getContentLayer()->GetNodeByTag(kTagRowDescription));
  if (description && download && model) {
    const float room =
        download->convertToWorldSpace({0, 0}).x - description->convertToWorldSpace({0, 0}).x;
    showDescription(cell, shown->description, model->getFontSize(), room);
  }
  engine::Texture2D* icon = nullptr;
  const std::string path = iconPath(shown->appId);
  // A file on disk wins. Otherwise insert(...).second is true the first time an app id goes in, so
  // redrawing the row does not send the icon request again.
  if (IsLocalFileExist(path.c_str())) {
    icon = engine::TextureCache::instance().addImage(path);
  } else if (!shown->iconAddress.empty() && iconsRequested_.insert(shown->appId).second) {
    SendMenuRequest(9000, NetRequests::IconDownload(shown->iconAddress, shown->appId));
  }
  // The default also replaces the picture a reused cell still carries from another app.
  if (!icon) icon = engine::TextureCache::instance().addImage(kDefaultIcon);
  frame_nodes::showTextureAtSize(dynamic_cast<engine::Sprite*>(below(cell, kTagRowIcon)), icon,
                                 iconSize_);
  // Drawing a row doubles as the scroll signal: rowShown gets the row, the number held and the
  // total, and gives the next start index, or a negative number when there is nothing to ask for.
  const int start = paging_.rowShown(cell->getIndex(),
                                     static_cast<int>(dataManager_->GetRecommendApplist().size()),
                                     dataManager_->getTotalRecomend());
  if (start >= 0) SendRequestApplist(start);
}
