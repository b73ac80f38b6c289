// The contest page against the local game server: two devices play a round each; the first
// device's contest page ranks both by score with the right medals, and the photo the second
// uploaded shows on the first's ranking after one download, which a refresh does not repeat.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/data_manager.h"
#include "data/text_helpers.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "logic/screen_logic_factory.h"
#include "net/loopback_peer.h"
#include "net/net_requests.h"
#include "net/net_settings.h"
#include "net/recording_receivers.h"
#include "net/server_process.h"
#include "screens/logic_main_menu.h"
#include "screens/menu_frame_fixture.h"
#include "screens/net_menu.h"
#include "support/played_round.h"

namespace {

// A device that only speaks the protocol: it registers, plays a round and uploads a photo.
struct ProtocolDevice {
  explicit ProtocolDevice(std::string deviceId) : udid(std::move(deviceId)) {
    net.init(&content);
    content.init(&net, &logic);
  }
  void send(int command, const std::string& text) {
    ZVMutableData* body = NetRequests::NewBody(text);
    content.NoticeNetDataMgrSendMessage(command, body);
    delete body;
  }
  // Ticks until a call starting with `prefix` arrives after the first `from` calls; empty when
  // it did not within the shared safety net.
  std::string waitFor(const std::string& prefix, size_t from) {
    std::string found;
    const ::testing::AssertionResult arrived =
        net_test::waitUntil([this] { net.NetMgrLoop(0.025f); },
                            [&] {
                              for (size_t i = from; i < logic.menu.calls.size(); ++i) {
                                if (logic.menu.calls[i].rfind(prefix, 0) == 0)
                                  found = logic.menu.calls[i];
                              }
                              return !found.empty();
                            },
                            "the reply " + prefix);
    EXPECT_TRUE(arrived);
    return found;
  }
  // Registers `nickname` and plays one round with a tap every `ticksBetweenTaps` ticks (0: no
  // taps), moving the server's clock on by the round's time; the account, or 0.
  long long registerAndPlay(const std::string& nickname, int ticksBetweenTaps,
                            const std::string& clockFile) {
    size_t mark = logic.menu.calls.size();
    send(1003, NetRequests::Register(udid, nickname, 0, 0));
    if (waitFor("Register(", mark).rfind("Register(0,", 0) != 0) return 0;
    const long long account = logic.menu.lastUser.accountId;
    mark = logic.menu.calls.size();
    send(2004, NetRequests::BuyItems(account, 0, 0, {}));
    if (waitFor("GameStart(", mark).rfind("GameStart(0,", 0) != 0) return 0;
    ::testing::internal::CaptureStdout();
    const played_round::PlayedRound played = played_round::play(
        logic.menu.lastRoundSeed, {}, 21, 0, ticksBetweenTaps > 0 ? ticksBetweenTaps : 1000000);
    ::testing::internal::GetCapturedStdout();
    score = played.score;
    long long offset = 0;
    std::ifstream(clockFile) >> offset;
    std::ofstream(clockFile) << offset + static_cast<long long>(played.seconds) + 2;
    mark = logic.menu.calls.size();
    send(2009,
         NetRequests::ReportScore(account, played.score, logic.menu.lastRoundId, played.compact));
    return waitFor("ReportScore(", mark).rfind("ReportScore(0,", 0) == 0 ? account : 0;
  }
  bool uploadPhoto(long long account, const std::string& path) {
    const size_t mark = logic.menu.calls.size();
    send(9001, NetRequests::PhotoUpload(account, path, logic.menu.lastUser.sessionToken));
    return waitFor("Upload(", mark) == "Upload(0)";
  }

  std::string udid;
  long long score = 0;  // of the round played
  net_test::RecordingLogic logic;
  NetDataManager content;
  NetManager net;
};

class ContestServerTest : public MenuFrameTest {
 protected:
  void SetUp() override {
    server_ = std::make_unique<net_test::ServerProcess>(
        LUMERATH_SERVER_BINARY, std::vector<std::string>{"--clock-offset-file", clockFile()});
    ASSERT_TRUE(server_->started());
    sharedNetServerSettings().host = "127.0.0.1";
    sharedNetServerSettings().port = server_->gamePort();
    sharedNetServerSettings().httpPort = server_->httpPort();
    MenuFrameTest::SetUp();
    installScreenLogicFactory([](int mainStatus) -> engine::RefPtr<LogicBase> {
      if (mainStatus == MainStatusMainMenu) return engine::makeRef<LogicMainMenu>();
      return nullptr;
    });
    host_.setDeviceUdid("contest-device-a");
  }
  void TearDown() override {
    MenuFrameTest::TearDown();
    installScreenLogicFactory({});
    sharedNetServerSettings() = NetServerSettings{};
  }
  // One frame of the game as the game scene runs it: network, logic, engine.
  void frame() {
    game_.net.NetMgrLoop(kTick);
    game_.logic->MainLogicLoop(kTick);
    engine::Director::instance().mainLoop(kTick);
  }
  ::testing::AssertionResult frameUntil(const std::function<bool()>& done,
                                        const std::string& what) {
    return net_test::waitUntil([this] { frame(); }, done, what);
  }
  LogicMainMenu* menu() const {
    return dynamic_cast<LogicMainMenu*>(game_.logic->getMainMenuLogic());
  }
  ZVNetMenu* contest() const { return menu() ? menu()->getContestPage() : nullptr; }
  ZVTableViewCell* row(int index) const {
    return contest() && contest()->getTableView()
               ? contest()->getTableView()->GetShowCellByIndex(index)
               : nullptr;
  }
  static std::string picture(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return "<none>";
    const std::string& name = sprite->getTexture()->getName();
    return name.substr(name.find_last_of('/') + 1);
  }

  // The seconds the server's clock runs ahead, moved on by each round played.
  std::string clockFile() const { return dir_.path() + "clock-offset"; }

  std::unique_ptr<net_test::ServerProcess> server_;
};

TEST_F(ContestServerTest, TwoPlayersRankByScoreAndAnUploadedPhotoArrivesOnce) {
  ProtocolDevice ann("contest-device-a");
  // Without a tap the round scores only its final clearance, far below a round of taps.
  const long long annAccount = ann.registerAndPlay("Annie", 0, clockFile());
  ASSERT_GT(annAccount, 0) << "the first device's registration and round: "
                           << ::testing::PrintToString(ann.logic.menu.calls);
  ProtocolDevice bob("contest-device-b");
  const long long bobAccount = bob.registerAndPlay("Bobby", 3, clockFile());
  ASSERT_LT(ann.score, bob.score);
  ASSERT_GT(bobAccount, 0) << "the second device's registration and round: "
                           << ::testing::PrintToString(bob.logic.menu.calls);
  const std::string photo = dir_.path() + "bob-photo.jpg";
  std::filesystem::copy_file(std::string(LUMERATH_SOURCE_DIR) + "/assets/JinPai.png", photo);
  ASSERT_GT(std::filesystem::file_size(photo), 400u) << "a photo the client takes for one";
  ASSERT_TRUE(bob.uploadPhoto(bobAccount, photo)) << "the upload (9001)";

  // The test host knows files by name: the photo's place is announced, its version is not.
  const std::string bobPhoto = data_->GetHeadImagePath(bobAccount);
  host_.addExistingFile(bobPhoto);

  // The first device opens the menu on its contest page and logs in (the logic manager makes
  // the menu when the main status changes to it).
  status_.mainStatus = 0;
  frame();
  status_.mainStatus = MainStatusMainMenu;
  status_.subStatus = kSubStatusMenuContestPage;
  status_.detailStatus = kDetailStatusDefault;
  ASSERT_TRUE(frameUntil([&] { return data_->getTopUserList().size() == 2 && row(1) != nullptr; },
                         "the ranking of both players"))
      << "menu " << (menu() != nullptr) << ", players " << data_->getTopUserList().size()
      << ", account " << user()->getUserInfo()->accountId << ", "
      << ::testing::PrintToString(diagnostics_);
  EXPECT_EQ(user()->getUserInfo()->accountId, annAccount);
  EXPECT_EQ(text(row(0)->GetChildNodeByTag(22)), "Bobby");
  EXPECT_EQ(text(row(1)->GetChildNodeByTag(22)), "Annie");
  EXPECT_EQ(picture(row(0)->GetChildNodeByTag(2)), "JinPai.png");
  EXPECT_EQ(picture(row(1)->GetChildNodeByTag(2)), "YinPai.png");
  EXPECT_TRUE(row(0)->GetChildNodeByTag(2)->isVisible());
  EXPECT_FALSE(row(0)->GetChildNodeByTag(28)->isVisible());
  EXPECT_EQ(text(*contest(), 6), "2") << "the own place";
  std::string annScore;
  ZVGetNumberFormatShow(static_cast<unsigned long long>(ann.score), annScore);
  EXPECT_EQ(text(*contest(), 9), annScore) << "the own contest score";

  ASSERT_TRUE(frameUntil(
      [&] { return row(0) && picture(row(0)->GetChildNodeByTag(20)) != "XiangKuan.png"; },
      "the second player's photo (9002)"));
  EXPECT_EQ(picture(row(0)->GetChildNodeByTag(20)), "head" + std::to_string(bobAccount) + ".jpg");
  EXPECT_TRUE(
      data_->IsCurVerHeadImageExist(bobAccount, data_->getTopUserList()[0]->headImageVersion));

  // A refresh brings the same players again: the photo is shown from disk, not downloaded.
  // The held entry is marked, so the fresh copies of the reply can be told from it.
  data_->getTopUserList()[0]->score = -1;
  contest()->SendGetTopUserList(true);
  ASSERT_TRUE(frameUntil(
      [&] {
        return !data_->getTopUserList().empty() && data_->getTopUserList()[0]->score == bob.score;
      },
      "the refreshed ranking"));
  frame();
  EXPECT_FALSE(data_->getTopUserList()[0]->photoRequested) << "no second download";
  ASSERT_NE(row(0), nullptr);
  EXPECT_EQ(picture(row(0)->GetChildNodeByTag(20)), "head" + std::to_string(bobAccount) + ".jpg");
}

}  // namespace
