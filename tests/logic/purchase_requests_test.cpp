#include "logic/purchase_requests.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/file_utils.h"
#include "logic/diagnostic_capture.h"
#include "logic/logic_manager.h"
#include "logic/photo_upload.h"
#include "logic/scratch_dir.h"
#include "logic/share_controller.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "platform/testing/test_host_services.h"

namespace {

// The game's managers without a server: requests end in the message layer's offline queue.
class PurchaseRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({320, 480});
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    host_.setWritableDirectory(dir_.path());
    data_ = std::make_unique<DataManager>();
    logic_ = engine::makeRef<LogicManager>();
    ASSERT_TRUE(logic_->init(nullptr, &status_, data_.get()));
    content_.init(&net_, logic_.get());
    net_.init(&content_);
    ZVShareController::shareContoller()->init(nullptr, logic_.get(), &content_);
  }
  void TearDown() override {
    ZVShareController::ReleaseShareController();
    logic_.reset();
    data_.reset();
    DataLocalUser::purgeSharedUserData();
  }

  ScratchDir dir_;
  platform::TestHostServices host_;
  GameStatus status_;
  std::unique_ptr<DataManager> data_;
  engine::RefPtr<LogicManager> logic_;
  NetManager net_;
  NetDataManager content_;
};

TEST_F(PurchaseRequestsTest, AnnouncesOffersOfTheTableAndClampsPastItsEnd) {
  ASSERT_EQ(data_->GetIapItemInfos().size(), 6u);
  const size_t before = net_.DelayedCount();
  GC_SendBuyIapAction(2, 1);
  nativePayTypeCallBack(0, 9);  // past the table: the last offer
  EXPECT_EQ(net_.DelayedCount(), before + 2);
}

TEST_F(PurchaseRequestsTest, ANegativeOfferSendsNothing) {
  DiagnosticCapture diagnostics;
  const size_t before = net_.DelayedCount();
  GC_SendBuyIapAction(-1, 1);
  EXPECT_EQ(net_.DelayedCount(), before);
  EXPECT_EQ(diagnostics.lines().size(), 1u);
  EXPECT_TRUE(diagnostics.saw("offer -1"));
}

TEST_F(PurchaseRequestsTest, AConfirmedPurchaseIsReportedOnlyForAnOfferOfTheTable) {
  const size_t before = net_.DelayedCount();
  std::string text;
  {
    DiagnosticCapture diagnostics;
    logic_->SimpleIAPCheckBuyScuess(6, 1, 0, text);
    logic_->SimpleIAPCheckBuyScuess(-1, 1, 0, text);
    EXPECT_EQ(diagnostics.lines().size(), 2u);
  }
  EXPECT_EQ(net_.DelayedCount(), before);
  logic_->SimpleIAPCheckBuyScuess(5, 1, 0, text);
  EXPECT_EQ(net_.DelayedCount(), before + 1);
}

TEST_F(PurchaseRequestsTest, ThePickedPhotoIsWrittenWholeToTheTemporaryFolder) {
  const std::string jpeg("\xFF\xD8\xFF\xE0 photo \0 bytes \xFF\xD9", 20);
  nativeUploadPhoto(jpeg.data(), static_cast<int>(jpeg.size()));
  std::ifstream file(dir_.path() + "headTmp.jpg", std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string written((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(written, jpeg);

  nativeUploadPhoto(jpeg.data(), 0);  // nothing to upload: the file stays as it was
  nativeUploadPhoto("short", 5);
  std::ifstream again(dir_.path() + "headTmp.jpg", std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, "short");  // replaced, not appended
}

TEST_F(PurchaseRequestsTest, APhotoThatCannotBeWrittenIsNotUploaded) {
  host_.setWritableDirectory(dir_.path() + "missing-folder/");
  DiagnosticCapture diagnostics;
  nativeUploadPhoto("jpeg", 4);
  EXPECT_EQ(diagnostics.lines().size(), 1u);
  EXPECT_TRUE(diagnostics.saw("headTmp.jpg: cannot be written"));
}

}  // namespace
