/*
 * Opens dialogs, keeps one record per tag and passes the player's answers on to its delegate. A
 * show call by number turns the tag into dictionary texts, builds a system dialog that reports to
 * this manager, stores the record and then shows it. The answer comes back through
 * ZVDialogShowInfo(), which forwards tag and button. The shared instance is created on first use
 * without a call to init(), which is what sets the delegate.
 */
#include "ui/dialog/dialog_manager.h"

#include "data/language_dictionary.h"
#include "ui/dialog/dialog_base.h"
#include "ui/dialog/dialog_mgr_delegate.h"
#include "ui/dialog/sys_dialog.h"

namespace {

struct DialogTexts {
  const char* title;
  const char* message;
  const char* firstButton;
  const char* secondButton;  // null: one button
};

// Indexed by tag - 1, so the order fixes the tags: tag 2 is the diamond shortage, tag 9 the retry
// dialog.
constexpr DialogTexts kDialogs[] = {
    {"退出标题", "是否退出游戏", "取消按钮", "确定按钮"},
    {"钻石不足标题", "进入购买钻石界面", "取消按钮", "确定按钮"},
    {"金币不足标题", "进入购买金币界面", "取消按钮", "确定按钮"},
    {"生命不足标题", "进入购买生命界面", "取消按钮", "确定按钮"},
    {"可选道具已满标题", "进入购买道具上限界面", "取消按钮", "确定按钮"},
    {"设置昵称框题头", "昵称不合格提示1", "昵称确定", nullptr},
    {"昵称太长", "昵称不合格提示2", "昵称确定", nullptr},
    {"昵称已被使用", "昵称不合格提示3", "昵称确定", nullptr},
    {"故障题头", "故障内容", "重试按钮", nullptr},
};
constexpr int kFirstTag = 1;
constexpr int kLastTag = 9;

ZVDialogManager* g_shared = nullptr;

}  // namespace

ZVDialogManager* ZVDialogManager::shareDialogMgr() {
  if (!g_shared) {
    g_shared = new ZVDialogManager();
    g_shared->retain();
  }
  return g_shared;
}

void ZVDialogManager::ReleaseDialogMgr() {
  if (!g_shared) return;
  ZVDialogManager* shared = g_shared;
  // Cleared before the release, so a shareDialogMgr() call during destruction cannot return the
  // dying object.
  g_shared = nullptr;
  shared->release();
}

ZVDialogManager::~ZVDialogManager() {
  for (auto& [tag, dialog] : dialogs_) deleteRecord(dialog);
}

bool ZVDialogManager::init(ZVDialogMgrDelegate* delegate) {
  if (!engine::Layer::init()) return false;
  delegate_ = delegate;
  return true;
}

void ZVDialogManager::ShowDialog(int tag) { ShowDialogWithDatas(tag, {}); }

void ZVDialogManager::ShowDialogWithData(int tag, void* data) { ShowDialogWithDatas(tag, {data}); }

void ZVDialogManager::ShowDialogWithDatas(int tag, std::initializer_list<void*>) {
  if (GetDialog(tag)) return;
  if (tag < kFirstTag || tag > kLastTag) return;
  const DialogTexts& texts = kDialogs[tag - kFirstTag];
  const std::string title = GC_GetLanguageWord(texts.title);
  const std::string message = GC_GetLanguageWord(texts.message);
  const std::string first = GC_GetLanguageWord(texts.firstButton);
  const std::string second = texts.secondButton ? GC_GetLanguageWord(texts.secondButton) : "";
  // The table, not the word, decides whether a second button is passed, so an empty word still
  // goes in as a string and not as null. The local strings live until the dialog has been shown.
  ShowSystemDialog(title.c_str(), message.c_str(), first.c_str(),
                   texts.secondButton ? second.c_str() : nullptr, tag);
}

void ZVDialogManager::ShowSystemDialog(const char* title, const char* message,
                                       const char* firstButton, const char* secondButton, int tag) {
  auto* dialog = new ZVSysDialog(title, message, this, tag, firstButton, secondButton);
  // Stored before it is shown, so an answer given during ShowDialog() finds its record.
  AddDialog(dialog);
  dialog->ShowDialog();
}

void ZVDialogManager::AddDialog(ZVDialogBase* dialog) {
  if (!dialog) return;
  ZVDialogBase*& slot = dialogs_[dialog->GetDialogTag()];
  // Adding the same record twice must not delete it.
  if (slot && slot != dialog) deleteRecord(slot);
  slot = dialog;
}

ZVDialogBase* ZVDialogManager::GetDialog(int tag) const {
  const auto found = dialogs_.find(tag);
  return found == dialogs_.end() ? nullptr : found->second;
}

void ZVDialogManager::CloseDialog(int tag) {
  ZVDialogBase* dialog = GetDialog(tag);
  if (!dialog) return;
  dialog->CloseDialog();
  // Looks the tag up again, so a record already removed during its CloseDialog() is not deleted
  // twice.
  RemoveDialog(tag);
}

void ZVDialogManager::RemoveDialog(int tag) {
  const auto found = dialogs_.find(tag);
  if (found == dialogs_.end()) return;
  ZVDialogBase* dialog = found->second;
  dialogs_.erase(found);
  deleteRecord(dialog);
}

void ZVDialogManager::deleteRecord(ZVDialogBase* dialog) {
  if (dialog && dialog->GetDialogType() != kDialogTypeKept) delete dialog;
}

void ZVDialogManager::ZVDialogShowInfo(ZVDialogBase* dialog, int button) {
  if (!dialog) return;
  // The answer may end the game, which releases this manager: stay alive until done.
  engine::RefPtr<ZVDialogManager> keepAlive(this);
  const int tag = dialog->GetDialogTag();
  // A system dialog is forgotten before the delegate hears of it, so an answer that opens the
  // same dialog again (a retry that fails once more) shows it anew.
  const bool system = dialog->GetDialogType() == kDialogTypeSystem && GetDialog(tag) == dialog;
  if (system) dialogs_.erase(tag);
  if (delegate_) delegate_->ZVDialogClickButton(tag, button);
  // Deletes by pointer, not by tag, because the tag may by now belong to a dialog the answer
  // opened. Records of other types stay in the map until they are closed, removed or replaced.
  if (system) deleteRecord(dialog);
}
