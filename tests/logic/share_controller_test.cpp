/*
 * Checks that the shared controller passes a main-logic message on only once init has given it a
 * logic manager. The loading type of the shared loading manager is the witness: 0 after the first
 * send, 1 after the same message is sent again.
 */
#include "logic/share_controller.h"

#include <gtest/gtest.h>

#include "data/mutable_data.h"
#include "engine/backends/null/null_backend.h"
#include "logic/loading_mgr.h"
#include "logic/logic_manager.h"
#include "logic/scratch_dir.h"
#include "platform/testing/test_host_services.h"

namespace {

TEST(ShareControllerTest, SendsBeforeInitAreDroppedAndAfterwardsReachTheLogicManager) {
  engine::installNullBackend({320, 480});
  ScratchDir dir;
  platform::TestHostServices host;
  host.setWritableDirectory(dir.path());
  GameStatus status;
  auto logic = engine::makeRef<LogicManager>();
  ASSERT_TRUE(logic->init(nullptr, &status, nullptr));

  ZVShareController* shared = ZVShareController::shareContoller();
  ZVMutableData body;
  shared->NoticeMainLogicSendMessage(1001, &body);  // nothing set yet
  EXPECT_EQ(ZVLoadingMgr::shareLdMgr()->GetLoadingType(), 0);

  // Only the logic manager is handed over; the delegate call below depends on the other arguments
  // staying null.
  shared->init(nullptr, logic.get(), nullptr);
  shared->NoticeMainLogicSendMessage(1001, &body);  // the logic manager shows the login overlay
  EXPECT_EQ(ZVLoadingMgr::shareLdMgr()->GetLoadingType(), 1);
  shared->SetMultiTouchDelegate(nullptr);  // no control manager: nothing happens
  ZVShareController::ReleaseShareController();
}

}  // namespace
