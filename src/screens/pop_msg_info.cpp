/*
 * Shows either the help or the award inbox in one frame, as the flag given at initialisation
 * decides. The help stacks wrapped paragraphs from the top down, measuring each one to place the
 * next. The inbox is a table over the data manager's award mails: filling a row may make paging_
 * ask for a further page, and the reply reloads the table. The first rule label of the layout has
 * a second use as the line that says the inbox is empty.
 */
#include "screens/pop_msg_info.h"

#include <iterator>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/text_helpers.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"
#include "screens/contact_line.h"
#include "screens/frame_nodes.h"
#include "screens/list_touches.h"
#include "screens/menu_request.h"
#include "screens/word_format.h"
#include "ui/label.h"

namespace {

constexpr int kTagTitle = 19;
constexpr int kTagClose = 3;
constexpr int kTagConfirm = 52;
constexpr int kTagConfirmText = 25;
constexpr int kTagListArea = 1;
constexpr int kTagRowTemplate = 0;
constexpr int kTagHelpLines[] = {20, 21, 22, 23, 24};
// Must equal the number of tags above. showHelp pairs paragraphs and tags by position, so the
// contact lines start at index 5.
constexpr int kHelpLineCount = 5;
// The help's contact lines are made below the rules, with tags the layout does not use.
constexpr int kTagHelpContact = 120;
constexpr int kTagHelpWebsite = 121;
constexpr int kTagHelpGroup = 122;
constexpr int kTagRowIcon = 10;
constexpr int kTagRowTitle = 11;
constexpr int kTagRowAmount = 12;
constexpr int kTagRowButton = 13;
constexpr int kTagRowButtonText = 15;
constexpr int kListZ = 1;
constexpr float kEmptyFontScale = 1.2f;    // the empty-inbox line, against a rule line
constexpr float kRowGap = 4;               // tablet points between rows
constexpr float kHelpInset = 30;           // tablet points from the frame's edge to the help's text
constexpr float kHelpParagraphGap = 0.7f;  // of the text size, between paragraphs
constexpr float kHelpContactGap = 1.6f;    // between the rules and the contact lines
constexpr float kHelpLineGap = 0.3f;       // between the contact lines

// Looks only under the given root. Each row copy carries the same tags as the template, so a
// search through the whole layer could not tell one row from another.
engine::Node* below(engine::Node* root, int tag) { return ZVUILayer::GetChildNode(tag, root); }

}  // namespace

bool ZVPopMsgInfo::initWithData(DataManager* dataManager, bool inbox) {
  // The null test comes first because the layout root is read from the data manager in the same
  // condition.
  if (!dataManager || !ZVDialogFrameBase::initWithData(dataManager->getHelpDataRoot(), false))
    return false;
  dataManager_ = dataManager;
  inbox_ = inbox;
  SetCloseBtnTag(kTagClose);
  ZVUILayer* ui = getContentLayer();
  // The template is only a model to copy for the inbox, and the help has no rows, so it is hidden
  // for both.
  ui->SetZVUINodeVisiable(kTagRowTemplate, false);
  if (auto* confirm = dynamic_cast<ZVLabel*>(ui->GetNodeByTag(kTagConfirmText))) {
    // Inside the button's rim, at most the size the layout gives the text.
    frame_nodes::setLabelWithin(ui, kTagConfirmText, GC_GetLanguageWord("确定按钮"),
                                confirm->getWantedFontSize(),
                                ui->GetNodeAbsShowRect(kTagConfirm).size.width * 0.8f);
  }
  if (inbox) {
    buildInbox();
  } else {
    showHelp();
  }
  return true;
}

void ZVPopMsgInfo::ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) {
  // The confirm button closes as the close button does, after its release has shown.
  ZVDialogFrameBase::ZVUIButtonCallBack(layer, node, tag == kTagConfirm ? kTagClose : tag);
}

// --- help ----------------------------------------------------------------------------------

void ZVPopMsgInfo::showHelp() {
  ZVUILayer* ui = getContentLayer();
  frame_nodes::setLabel(ui, kTagTitle, GC_GetLanguageWord("游戏帮助界面题头"));
  // The first rule is the model for the others: its font, size, colour, scale and parent are used
  // for the lines made below. Without it only the title is set.
  auto* model = dynamic_cast<ZVLabel*>(ui->GetNodeByTag(kTagHelpLines[0]));
  if (!model || !model->getParent() || !dataManager_) return;
  std::vector<std::string> paragraphs;
  for (int i = 0; i < kHelpLineCount; ++i) {
    paragraphs.push_back(GC_GetLanguageWord("游戏帮助内容" + std::to_string(i + 1)));
  }
  // The contact lines, one a line: a number is never broken over two.
  paragraphs.push_back(GC_GetLanguageWord("客服") + " " + dataManager_->getServiceTelephone());
  paragraphs.push_back(GC_GetLanguageWord("玩家") + " " + dataManager_->getPlayerGroupNumber());
  paragraphs.push_back(GC_GetLanguageWord("官方网站") + " " + dataManager_->getOfficialWebsite());
  std::vector<int> tags(std::begin(kTagHelpLines), std::end(kTagHelpLines));
  // The same order as the paragraphs above: telephone, group number, website. Index 5 gets tag
  // 120, index 6 tag 122 and index 7 tag 121; a different order would put a text under the wrong
  // tag.
  tags.push_back(kTagHelpContact);
  tags.push_back(kTagHelpGroup);
  tags.push_back(kTagHelpWebsite);

  // Paragraphs from the top of the frame's inside down, each wrapped to the inside's width at
  // the rules' one size, with the frame's rim and a margin kept clear on both sides.
  const engine::Rect area = ui->GetNodeAbsShowRect(kTagListArea);
  const float inset = PlatformConverIpadHeightToCurrentHeight(kHelpInset);
  const float left = area.minX() + inset;
  const float width = area.size.width - 2 * inset;
  const float fontSize = model->getWantedFontSize();
  float top = area.maxY() - inset;
  engine::Node* parent = model->getParent();
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    // A rule line of the layout is found by its tag and reused; a tag without a label gets a new
    // one styled after the model.
    auto* line = dynamic_cast<ZVLabel*>(ui->GetNodeByTag(tags[i]));
    engine::RefPtr<ZVLabel> made;
    if (!line) {
      made = ZVLabel::create("", model->getFontName().c_str(), fontSize);
      // A line that could not be made takes no space, because top has not moved yet.
      if (!made) continue;
      made->setColor(model->getColor());
      made->setScaleX(model->getScaleX());
      made->setScaleY(model->getScaleY());
      made->setTag(tags[i]);
      parent->addChild(made.get(), model->getZOrder());
      line = made.get();
    }
    // The world length of one unit of the label. It converts the available width into label units
    // and the label's height back into world units: at scale 0.5, a width of 600 becomes a box of
    // 1200.
    const float scale = line->convertToWorldSpace({1, 0}).x - line->convertToWorldSpace({0, 0}).x;
    // Zero or less would make the division below fail or turn the box negative.
    if (scale <= 0) continue;
    // Anchored at its top left corner, a paragraph grows downwards however many lines it wraps to.
    line->setAnchorPoint({0, 1});
    // left and top are world coordinates, while a position is relative to the parent.
    line->setPosition(parent->convertToNodeSpace({left, top}));
    line->setHorizontalAlignment(engine::TextHAlign::kLeft);
    line->setFontSize(fontSize);
    line->setFitBox({width / scale, 0}, ZVLabelFit::kWrap);
    line->setString(paragraphs[i]);
    // The gap follows the line just placed. With a text size of 20 and scale 0.5 it is 7 after
    // each of the first four rules, 16 after the fifth and 3 after a contact line.
    const float share = i + 1 == kHelpLineCount ? kHelpContactGap
                        : i >= kHelpLineCount   ? kHelpLineGap
                                                : kHelpParagraphGap;
    const float gap = fontSize * scale * share;
    // The height is read after the text is set, since it depends on how many lines the paragraph
    // wrapped to.
    top -= line->getContentSize().height * scale + gap;
  }
}

void ZVPopMsgInfo::setTextLine(int tag, const std::string& text, float fontSize) {
  ZVUILayer* ui = getContentLayer();
  engine::Node* label = ui->GetNodeByTag(tag);
  if (!label) return;
  // From where the line starts to the inside of the frame's right rim.
  const float right =
      ui->GetNodeAbsShowRect(kTagListArea).maxX() - PlatformConverIpadHeightToCurrentHeight(24);
  // The start is measured on the label itself, so the permitted width follows wherever the layout
  // puts the line.
  const float left = label->convertToWorldSpace({0, 0}).x;
  frame_nodes::setLabelWithin(ui, tag, text, fontSize, right - left);
}

// --- inbox ---------------------------------------------------------------------------------

void ZVPopMsgInfo::buildInbox() {
  ZVUILayer* ui = getContentLayer();
  frame_nodes::setLabel(ui, kTagTitle, GC_GetLanguageWord("邮件界面题头"));
  // The inbox does not use the rules; updateEmptyShow brings the first of these labels back when
  // there is no mail.
  for (int tag : kTagHelpLines) ui->SetZVUINodeVisiable(tag, false);
  const engine::Rect area = ui->GetNodeAbsShowRect(kTagListArea);
  const engine::Rect row = ui->GetNodeAbsShowRect(kTagRowTemplate);
  // The frame's picture has a rim: the rows stay inside it.
  const float inset = PlatformConverIpadHeightToCurrentHeight(16);
  // With an inset of 16 on this screen, an area of 600 by 400 leaves a view of 568 by 368.
  const engine::Rect view(area.minX() + inset, area.minY() + inset, area.size.width - 2 * inset,
                          area.size.height - 2 * inset);
  // Kept in a member because each row copy is later centred in a cell of this size.
  cellSize_ = {view.size.width, row.size.height + PlatformConverIpadHeightToCurrentHeight(kRowGap)};
  table_ = ZVTableView::create(view, this, ZVTableView::kVerticalList);
  if (table_) {
    table_->SetNormalCellSize(cellSize_);
    addChild(table_.get(), kListZ);
  }
  // Mails already held are shown at once without a request. When there are none, the request goes
  // out before updateEmptyShow, which tests whether paging_ is waiting, so the empty line does not
  // appear ahead of the answer.
  if (dataManager_->GetAwardEmailInfos().empty()) {
    SendGetEmailListInfo(DataLocalUser::sharedUserData()->getUserInfo()->accountId, 0);
  }
  if (table_) table_->reloadTableData(false);
  updateEmptyShow();
}

void ZVPopMsgInfo::SendGetEmailListInfo(long long account, int startIndex) {
  // Only a first page is announced here. A later start index was handed out by paging_ itself in
  // rowShown.
  if (startIndex == 0) paging_.firstPageRequested();
  SendMenuRequest(2012, NetRequests::AwardPage(account, startIndex));
}

void ZVPopMsgInfo::ReceiveGetEmailEnd(int) {
  // Has to precede the reload: filling the rows consults paging_ again and may send the next
  // request, and the empty line below depends on the wait being over.
  paging_.replyArrived();
  if (table_) table_->reloadTableData(false);
  updateEmptyShow();
}

void ZVPopMsgInfo::updateEmptyShow() {
  ZVUILayer* ui = getContentLayer();
  if (!inbox_ || !ui || !dataManager_) return;
  // An empty list counts as an empty inbox only when no reply is outstanding.
  const bool empty = dataManager_->GetAwardEmailInfos().empty() && !paging_.isWaiting();
  ui->SetZVUINodeVisiable(kTagHelpLines[0], empty);
  if (empty) {
    auto* line = dynamic_cast<ZVLabel*>(ui->GetNodeByTag(kTagHelpLines[0]));
    // Taken once, while the label still has the layout's size. Reading it on each call would
    // enlarge an enlarged text: 20 would become 24 and then 28.8.
    if (line && emptyFontSize_ == 0) emptyFontSize_ = line->getFontSize() * kEmptyFontScale;
    setTextLine(kTagHelpLines[0], GC_GetLanguageWord("没有邮件提示"), emptyFontSize_);
  }
}

void ZVPopMsgInfo::rowShown(int index) {
  if (!dataManager_) return;
  const int held = static_cast<int>(dataManager_->GetAwardEmailInfos().size());
  // paging_ gets the row, the mails held and the server's total, and answers with the index the
  // next page starts at; a negative answer means no request now.
  const int start = paging_.rowShown(index, held, dataManager_->getTotalAwardCount());
  if (start < 0) return;
  SendGetEmailListInfo(DataLocalUser::sharedUserData()->getUserInfo()->accountId, start);
}

int ZVPopMsgInfo::ZVTableViewShowCellCount(ZVTableView*) {
  return dataManager_ ? static_cast<int>(dataManager_->GetAwardEmailInfos().size()) : 0;
}

// One key for all rows, since they are copies of the same template and are filled from their
// index.
void ZVPopMsgInfo::ZVTableViewCellByIdx(ZVTableView*, int, std::string& key) { key = "a"; }

engine::RefPtr<ZVTableViewCell> ZVPopMsgInfo::ZVTableViewCreateNewCellByIdx(ZVTableView*,
                                                                            int index) {
  ZVUILayer* ui = getContentLayer();
  engine::RefPtr<ZVTableViewCell> cell = ZVTableViewCell::create();
  engine::RefPtr<engine::Node> row = frame_nodes::copyRowCentred(ui, kTagRowTemplate, cellSize_);
  // When the template cannot be copied, the table gets the cell without content.
  if (!cell || !row) return cell;
  cell->addChild(row.get());
  // Set before the fill, which finds its mail through the cell's index.
  cell->setIndex(index);
  changeTableViewCellInfo(cell.get());
  return cell;
}

void ZVPopMsgInfo::ZVTableViewShowToExistCellByIdx(ZVTableView*, ZVTableViewCell* cell) {
  changeTableViewCellInfo(cell);
}

void ZVPopMsgInfo::changeTableViewCellInfo(ZVTableViewCell* cell) {
  if (!cell || !dataManager_) return;
  const std::vector<AwardEmailInfo*>& mails = dataManager_->GetAwardEmailInfos();
  const int index = cell->getIndex();
  // An index outside the mails or an empty entry leaves the cell as it is, and such a row asks for
  // no further page.
  if (index < 0 || index >= static_cast<int>(mails.size()) || !mails[index]) return;
  const AwardEmailInfo& mail = *mails[index];
  // The awards are credited when they are given; a mail only tells of one.
  frame_nodes::setVisibleBelow(cell, kTagRowButton, false);
  frame_nodes::setVisibleBelow(cell, kTagRowButtonText, false);
  frame_nodes::setPicture(dynamic_cast<engine::Sprite*>(below(cell, kTagRowIcon)),
                          mail.awardKind == 1 ? "ZuanShi.png" : "JinBi.png");
  // A positive ranking is put into the contest text; zero or less marks the new player's reward,
  // which has no place to name.
  frame_nodes::setLabelBelow(cell, kTagRowTitle,
                             mail.ranking > 0 ? GC_FormatLanguageWord("邮件奖励名次", mail.ranking)
                                              : GC_GetLanguageWord("新玩家奖励"));
  std::string amount;
  // Negative amounts become 0 before the cast; -1 as an unsigned 64-bit number would show as
  // 18446744073709551615.
  ZVGetNumberFormatShow(static_cast<unsigned long long>(mail.amount > 0 ? mail.amount : 0), amount);
  frame_nodes::setLabelBelow(cell, kTagRowAmount, "x " + amount + "    " + mail.timeText);
  // Filling a row is what drives the paging, for new cells and reused ones alike, so scrolling
  // fetches more mails without a separate scroll check.
  rowShown(index);
}

// --- touches -------------------------------------------------------------------------------

void ZVPopMsgInfo::DlbTouchBegan(const engine::Vec2& point) {
  // The help never creates a table, so there the helpers receive null; the same holds for the two
  // touch methods below.
  list_touches::began(*this, table_.get(), point);
}

void ZVPopMsgInfo::DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) {
  list_touches::moved(*this, table_.get(), now, previous);
}

void ZVPopMsgInfo::DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) {
  list_touches::ended(*this, table_.get(), now, previous);
}
