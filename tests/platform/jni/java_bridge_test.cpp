// The bridge against the full Java test host in a real VM: every call the game makes reaches
// its Java method with its arguments, and every answer the host gives reaches the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/file_utils.h"
#include "logic/logic_manager.h"
#include "logic/share_controller.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "platform/host_bridge.h"
#include "platform/host_services.h"
#include "platform/jni/java_env.h"
#include "platform/jni/jvm_environment.h"
#include "platform/platform_services.h"
#include "platform/recording_blue_tooth.h"
#include "platform/simple_iap.h"

#ifdef LUMERATH_SERVER_BINARY
#include <chrono>
#include <thread>

#include "logic/main_menu_receiver.h"
#include "logic/screen_logic_factory.h"
#include "net/net_requests.h"
#include "net/net_settings.h"
#include "net/server_process.h"
#include "store_receipt_signer.h"
#endif

namespace {

using jvm_test::callStatic;
using jvm_test::hex;
using jvm_test::takeCalls;
using Calls = std::vector<std::string>;

// Class name with slashes, the form JNI class lookups take.
constexpr const char* kSupport = "com/zorvelink/support/ZVSupport";
// A nickname with a character outside the basic plane, which modified UTF-8 cannot carry.
const std::string kEmojiText = "玩家 \xF0\x9F\x98\x80 42";

// Gives each test an empty list of recorded Java calls and collects diagnostic lines in lines_.
// State kept in the Java host's static methods, such as the store result, is not reset here, so a
// test that changes it has to put it back itself.
class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink's lambda captures this fixture, so TearDown must restore the previous sink before
    // the fixture is destroyed.
    previousSink_ =
        engine::setDiagnosticSink([this](const std::string& line) { lines_.push_back(line); });
    takeCalls();
  }
  void TearDown() override {
    engine::setDiagnosticSink(previousSink_);
    // A pending exception would spill into the next test, because JNI allows hardly any calls
    // while one is waiting.
    EXPECT_FALSE(jvm_test::env()->ExceptionCheck()) << "a Java exception was left pending";
  }

  // Passes text to a host method as a raw byte array. UTF-8 bytes cross unchanged this way,
  // including four-byte characters that a modified UTF-8 string cannot hold.
  void giveBytes(const char* method, const std::string& bytes) {
    platform::jni::LocalRef<jbyteArray> array(jvm_test::env(), jvm_test::byteArray(bytes));
    callStatic(kSupport, method, "([B)V", array.get());
  }

  engine::DiagnosticSink previousSink_;
  std::vector<std::string> lines_;
};

std::vector<std::pair<int, int>> g_dialogAnswers;
void recordDialogAnswer(int handle, int button) { g_dialogAnswers.emplace_back(handle, button); }

TEST_F(JavaBridgeTest, ADialogCrossesWithItsTextsAndItsAnswerComesBackOnce) {
  g_dialogAnswers.clear();
  showZVDialogJNI(kEmojiText.c_str(), "标题", "OK", nullptr, recordDialogAnswer, 7);
  // Java gets the title before the message, the reverse of the C++ call. Texts are compared as
  // hex, so a single changed byte shows up; the null second button leaves its field empty between
  // the two bars.
  EXPECT_EQ(takeCalls(), (Calls{"showZVDialog|" + hex("标题") + "|" + hex(kEmojiText) + "|" +
                                hex("OK") + "||7"}));

  // A one-button dialog answers with button 0, and that answer must arrive.
  callStatic(kSupport, "answerDialog", "(II)V", 7, 0);
  // The first answer used up the callback, so this repeat must add nothing to the list.
  callStatic(kSupport, "answerDialog", "(II)V", 7, 0);
  EXPECT_EQ(g_dialogAnswers, (std::vector<std::pair<int, int>>{{7, 0}}));

  showZVDialogJNI("again?", "", "yes", "no", recordDialogAnswer, 8);
  dismissZVDialogJNI(8);
  callStatic(kSupport, "answerDialog", "(II)V", 8, 1);
  EXPECT_EQ(g_dialogAnswers.size(), 1u) << "a dismissed dialog has no answer";
  EXPECT_EQ(takeCalls(), (Calls{"showZVDialog|" + hex("") + "|" + hex("again?") + "|" + hex("yes") +
                                    "|" + hex("no") + "|8",
                                "dismissZVDialog|8"}));
}

std::vector<std::pair<std::string, void*>> g_entries;
void recordEntry(const std::string& text, void* field) { g_entries.emplace_back(text, field); }

TEST_F(JavaBridgeTest, TextEntryCarriesAnEmojiBothWays) {
  g_entries.clear();
  int field = 0;
  // The address of field only identifies the entry and is handed back with the text; nothing reads
  // the int behind it.
  showTextFieldJNI(nullptr, kEmojiText.c_str(), 1, 2, 3, 4, recordEntry, &field);
  EXPECT_EQ(takeCalls(), (Calls{"showZVEditText||" + hex(kEmojiText) + "|1|2|3|4"}));

  giveBytes("answerTextEntry", "昵称\xF0\x9F\x8E\xAE");
  giveBytes("answerTextEntry", "late");
  ASSERT_EQ(g_entries.size(), 1u) << "one entry, one answer";
  EXPECT_EQ(g_entries[0].first, "昵称\xF0\x9F\x8E\xAE");
  EXPECT_EQ(g_entries[0].second, &field);
}

TEST_F(JavaBridgeTest, QueriesAnswerWhatTheHostReports) {
  // 2 and 3 differ from the defaults 1 and 0 that the bridge answers when the Java methods are
  // missing, so a call that fell back to its default would fail here.
  callStatic(kSupport, "setLanguage", "(I)V", 2);
  callStatic(kSupport, "setCarrier", "(I)V", 3);
  giveBytes("setUdid", "设备-\xF0\x9F\x98\x80-42");
  EXPECT_EQ(GetAndroidLanguageJNI(), 2);
  EXPECT_EQ(GetAndroidPhoneProviderJNI(), 3);
  EXPECT_EQ(getDeviceUDIDJNI(), "设备-\xF0\x9F\x98\x80-42");
  EXPECT_EQ(getLocalIpCallFunJNI(), "");
  // The recorded names show that even the empty address came from asking the Java method and not
  // from a skipped call.
  EXPECT_EQ(takeCalls(), (Calls{"getCurSystemLanguage", "getProvidersType", "getDeviceUDID",
                                "getLocalIpAddress"}));
}

TEST_F(JavaBridgeTest, EveryServiceReachesItsMethodWithItsArguments) {
  // Pairs each game call with the one line the Java host should record: the method name, then the
  // arguments, with texts in hex and numbers and booleans in plain form. For the local
  // notification the title again moves ahead of the message.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] { StartToShowUMengSharedJNI(); }, "StartToShowUMengShared"},
      {[] { simpleSendMailJNIWithMailtoJNI("mailto:help@example.org?subject=帮助"); },
       "SendEMail|" + hex("mailto:help@example.org?subject=帮助")},
      {[] { openUrlJNI("http://127.0.0.1/app"); }, "OpenURL|" + hex("http://127.0.0.1/app")},
      {[] { SetScreenAlwaysLightingJNI(true); }, "SetScreenAlwaysLighting|true"},
      {[] { SetScreenAlwaysLightingJNI(false); }, "SetScreenAlwaysLighting|false"},
      {[] { showAdJNI(); }, "showAd"},
      {[] { showPhotoActionJNI(); }, "StartToShowClipImage"},
      {[] { SetJpushAliasNameJNI("42st_Zandorite"); },
       "SetJpushAliasName|" + hex("42st_Zandorite")},
      {[] { OpenIAPPayJNI(1, 2); }, "buyDiamond|1|2"},
      {[] { platform::hostServices().confirmPurchase("a1-b2.c3"); },
       "confirmPurchase|" + hex("a1-b2.c3")},
      {[] { PlatformLocalPushInfo(kEmojiText.c_str(), "标题", 262800, 86400, true); },
       "StartToAddShowNotice|" + hex("标题") + "|" + hex(kEmojiText) + "|262800|86400|true"},
      {[] { PlatformStopAllLocalPush(); }, "StopAllNotifications"},
      {[] { ExitAndroidGameJNI(); }, "ExitCurGame"},
  };
  for (const auto& [call, expected] : cases) {
    call();
    // takeCalls also empties the record, so comparing with a one-element list proves that this
    // call caused exactly one Java call and that nothing is left over from the case before.
    EXPECT_EQ(takeCalls(), Calls{expected});
  }
}

// Records how the store's purchases end.
class RecordingPurchases : public SimpleIAPDelegate {
 public:
  // One line per callback in order of arrival, so a missing, doubled or unexpected callback makes
  // the list comparison fail.
  std::vector<std::string> outcomes;
  void SimpleIAPBuyScuess(int index, const void*, int) override {
    outcomes.push_back("receipt " + std::to_string(index));
  }
  void SimpleIAPCheckBuyScuess(int offerIndex, int payType, int, std::string&) override {
    outcomes.push_back("paid " + std::to_string(offerIndex) + " " + std::to_string(payType));
  }
  void SimpleIAPBuyFailed(int reason) override {
    outcomes.push_back("failed " + std::to_string(reason));
  }
  void SimpleIAPBuyCancel() override { outcomes.push_back("cancelled"); }
};

TEST_F(JavaBridgeTest, AStorePurchaseReportsItsPayTypeThenItsResult) {
  RecordingPurchases purchases;
  SimpleIAP::sharedIAP()->setDelegate(&purchases);
  // Maps a store result to the outcome the delegate should see: 0 is paid, here offer 2 with pay
  // type 1, 1 is a failure with reason 0, and 2 is a cancel. 7 stands for a result the game does
  // not know; the empty string means that no callback runs.
  const std::vector<std::pair<int, std::string>> results = {
      {0, "paid 2 1"}, {1, "failed 0"}, {2, "cancelled"}, {7, ""}};
  for (const auto& [result, expected] : results) {
    purchases.outcomes.clear();
    callStatic(kSupport, "setStoreResult", "(I)V", result);
    // The Java host answers during this call, so the outcome can be checked right after it without
    // running a game loop.
    SimpleIAP::sharedIAP()->requstProductData(2);
    EXPECT_EQ(takeCalls(), Calls{"buyDiamond|1|2"});
    EXPECT_EQ(purchases.outcomes, expected.empty() ? Calls{} : Calls{expected})
        << "store result " << result;
  }
  // The store result stays set in the Java host, so it goes back to -1 for later tests. The
  // delegate is cleared because it points to the local purchases object.
  callStatic(kSupport, "setStoreResult", "(I)V", -1);
  SimpleIAP::sharedIAP()->setDelegate(nullptr);
}

// The whole game without a server: requests wait in the message layer's offline queue.
TEST_F(JavaBridgeTest, APaidPurchaseAnnouncesAndReportsItToTheServer) {
  // The process id in the folder name keeps test runs at the same time from sharing files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("jvm_purchase_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::installNullBackend({320, 480});
  engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
  engine::FileUtils::instance().setWritablePath(dir.string() + "/");
  {
    // NetManager and NetDataManager each need a pointer to the other, so both are constructed
    // first and then joined by their init calls. The share controller comes last because it takes
    // the finished logic and content objects.
    GameStatus status;
    auto data = std::make_unique<DataManager>();
    auto logic = engine::makeRef<LogicManager>();
    ASSERT_TRUE(logic->init(nullptr, &status, data.get()));
    NetManager net;
    NetDataManager content;
    content.init(&net, logic.get());
    net.init(&content);
    ZVShareController::shareContoller()->init(nullptr, logic.get(), &content);
    ASSERT_FALSE(data->GetIapItemInfos().empty());

    takeCalls();  // what the game asked while it started
    const size_t before = net.DelayedCount();
    callStatic(kSupport, "setStoreResult", "(I)V", 0);
    SimpleIAP::sharedIAP()->requstProductData(3);
    callStatic(kSupport, "setStoreResult", "(I)V", -1);
    EXPECT_EQ(takeCalls(), Calls{"buyDiamond|0|3"});
    // Compared with the count taken before, since starting the game may already have queued
    // requests. With no server to send to, both messages stay in the queue where they can be
    // counted.
    EXPECT_EQ(net.DelayedCount(), before + 2) << "the announcement (2019) and the report (2016)";

    // The share controller was given pointers to logic and content, so it is released while both
    // still exist. Logic in turn was given a raw pointer to data and goes before it. The shared
    // user data is global and is purged so that it does not reach the next test.
    ZVShareController::ReleaseShareController();
    logic.reset();
    data.reset();
    DataLocalUser::purgeSharedUserData();
  }
  std::filesystem::remove_all(dir);
}

#ifdef LUMERATH_SERVER_BINARY
// Stands in for the main menu: logs in, registering an unknown device first.
class AccountMenu : public LogicBase, public MainMenuReceiver, public NetMainMenuReceiver {
 public:
  // Wraps the request text in a data object and sends it by way of the share controller, the path
  // set up by its init. That init must therefore have run before a login is tried.
  static void send(int command, const std::string& text) {
    ZVMutableData body;
    body.AppenString(text);
    ZVShareController::shareContoller()->NoticeMainLogicSendMessage(command, &body);
  }
  void SendLoginByUserUDID() override {
    send(1001, NetRequests::Login(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), 0, 0));
  }
  // Result 0 is a finished login. Result 2 means the server does not know the device, so it is
  // registered under the same device id. Other results change nothing, and the waiting test then
  // runs into its time limit.
  void ReceiveLoginResult(int result, UserInfo*) override {
    if (result == 0) ++logins;
    if (result == 2)
      send(1003,
           NetRequests::Register(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), "JavaPhone", 0, 0));
  }
  // The new account becomes the shared user before logins is raised, so a test that waits for the
  // counter finds the user data in place. Registering counts as a login, which lets the caller
  // wait for one counter whichever way the server answers.
  void ReceiveRegisterResult(int result, UserInfo* info) override {
    if (result != 0 || !info) return;
    DataLocalUser::sharedUserData()->setUserInfo(info);
    ++logins;
  }
  // Only ever grows; a waiter remembers the old value and waits for a larger one.
  int logins = 0;
};

// The logic manager, counting the replies it sees.
class CountingLogicManager : public LogicManager {
 public:
  void NoticeMainLogicReceiveMessage(int messageId, void* data) override {
    // A message id not seen before starts at 0 in the map, so the test may read a count before the
    // first reply has come.
    ++replies[messageId];
    LogicManager::NoticeMainLogicReceiveMessage(messageId, data);
  }
  std::map<int, int> replies;
};

// The phone's store pays through the Java host with the store's signed receipt: the game
// journals the purchase and reports it with the receipt, the real server credits it once
// however often the store delivers it, and the game confirms it to the store. A store that
// gives no receipt gets nothing credited.
TEST_F(JavaBridgeTest, APhonePurchaseIsCreditedOnceWithTheStoresReceiptAndNotWithoutOne) {
  net_test::ServerProcess server(LUMERATH_SERVER_BINARY, {});
  ASSERT_TRUE(server.started());
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("jvm_receipt_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::installNullBackend({320, 480});
  engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
  engine::FileUtils::instance().setWritablePath(dir.string() + "/");
  sharedNetServerSettings().host = "127.0.0.1";
  sharedNetServerSettings().port = server.gamePort();
  // The device id must be set before the first login, which sends it to the server. It contains
  // the process id, so it differs between runs.
  giveBytes("setUdid", "jvm-receipt-" + std::to_string(::getpid()));
  // Supplies AccountMenu for the main menu and nothing for other states, so no other screen logic
  // comes from this factory. It has to be installed before the logic loop runs and asks for the
  // menu.
  installScreenLogicFactory([](int mainStatus) -> engine::RefPtr<LogicBase> {
    if (mainStatus != MainStatusMainMenu) return nullptr;
    return engine::makeRef<AccountMenu>();
  });
  {
    GameStatus status;
    auto data = std::make_unique<DataManager>();
    auto logic = engine::makeRef<CountingLogicManager>();
    ASSERT_TRUE(logic->init(nullptr, &status, data.get()));
    NetManager net;
    NetDataManager content;
    content.init(&net, logic.get());
    net.init(&content);
    ZVShareController::shareContoller()->init(nullptr, logic.get(), &content);
    // A safety net far above the few ticks each wait takes.
    auto until = [&](const std::function<bool()>& done) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      // Each pass advances network and logic by 0.025 s and only then tests the condition, so at
      // least one step runs even if the condition already holds. The short sleep leaves the server
      // process time to answer. At the limit the result is false, and the caller's assertion fails
      // instead of the test hanging.
      while (std::chrono::steady_clock::now() < limit) {
        net.NetMgrLoop(0.025f);
        logic->MainLogicLoop(0.025f);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      return false;
    };
    // Looked up anew on each use and null until the logic has created the menu. The login helper
    // does not check for null, so the test first waits for menu() to return something.
    auto menu = [&] { return dynamic_cast<AccountMenu*>(logic->getMainMenuLogic()); };
    auto login = [&] {
      // Taken before sending, so only a reply to this login or one after it ends the wait.
      const int before = menu()->logins;
      menu()->SendLoginByUserUDID();
      return until([&] { return menu()->logins > before; });
    };
    auto diamonds = [] { return DataLocalUser::sharedUserData()->getDiamondCnt(); };
    auto settled = [&] { return logic->getPurchaseJournal()->entries().empty(); };
    ASSERT_TRUE(until([&] { return menu() != nullptr; }));
    ASSERT_TRUE(login());
    const long long before = diamonds();

    const int index = 2;
    ASSERT_GT(data->GetIapItemInfos().size(), size_t(index));
    const int offerId = data->GetIapItemInfos()[index]->offerId;
    // Indexed by offer id. Offers run from 1 to 6, so entry 0 is just a placeholder; offer 2, for
    // example, adds 55 diamonds. The check below keeps the index inside the table.
    constexpr long long kStoreDiamonds[] = {0, 10, 55, 130, 300, 800, 1850};
    ASSERT_TRUE(offerId >= 1 && offerId <= 6);
    const std::optional<StoreReceipt> receipt = signStoreReceipt(kTestStorePrivateKey, offerId);
    ASSERT_TRUE(receipt);
    // Both strings are kept for the whole test because the later repeat must deliver exactly the
    // same receipt as the purchase.
    platform::jni::LocalRef<jstring> token(
        jvm_test::env(), platform::jni::newJavaString(jvm_test::env(), receipt->token));
    platform::jni::LocalRef<jstring> signature(
        jvm_test::env(), platform::jni::newJavaString(jvm_test::env(), receipt->signature));
    takeCalls();

    // The receipt has to be in place before the purchase starts, since the host answers as soon as
    // it is asked to buy.
    callStatic(kSupport, "setStoreReceipt", "(Ljava/lang/String;Ljava/lang/String;)V", token.get(),
               signature.get());
    callStatic(kSupport, "setStoreResult", "(I)V", 0);
    SimpleIAP::sharedIAP()->requstProductData(index);
    callStatic(kSupport, "setStoreResult", "(I)V", -1);
    // Waits until the journal is empty and the balance is exactly right. With 100 diamonds before
    // and offer 2, that is 155; a second credit would make it 210.
    ASSERT_TRUE(until([&] { return settled() && diamonds() == before + kStoreDiamonds[offerId]; }))
        << "diamonds " << diamonds();
    EXPECT_EQ(takeCalls(), (Calls{"buyDiamond|1|" + std::to_string(index),
                                  "confirmPurchase|" + hex(receipt->token)}))
        << "confirmed to the store once recorded";

    // The store delivers it again, as a phone's store does at a start before it heard the
    // confirmation: the server answers it without paying twice.
    const int reportsBefore = logic->replies[2016];
    callStatic(kSupport, "deliverPurchaseAgain", "(IILjava/lang/String;Ljava/lang/String;)V", index,
               1, token.get(), signature.get());
    // The journal is already empty before the repeat, so settled() alone could be true too early.
    // A higher count of 2016 replies shows that the server has answered this delivery. The login
    // that follows makes one more round trip before the balance is compared.
    ASSERT_TRUE(until([&] { return settled() && logic->replies[2016] > reportsBefore; }));
    ASSERT_TRUE(login());
    EXPECT_EQ(diamonds(), before + kStoreDiamonds[offerId]) << "credited once";

    // A store that hands over no receipt: the report is refused and nothing is credited.
    callStatic(kSupport, "setStoreReceipt", "(Ljava/lang/String;Ljava/lang/String;)V", nullptr,
               nullptr);
    const int refusedBefore = logic->replies[2016];
    // The store still reports the purchase as paid; the receipt is the only thing missing. The
    // refusal is thus tied to the receipt and not to the store result.
    callStatic(kSupport, "setStoreResult", "(I)V", 0);
    SimpleIAP::sharedIAP()->requstProductData(index);
    callStatic(kSupport, "setStoreResult", "(I)V", -1);
    ASSERT_TRUE(until([&] { return logic->replies[2016] > refusedBefore; }));
    ASSERT_TRUE(login());
    EXPECT_EQ(diamonds(), before + kStoreDiamonds[offerId]) << "nothing without a receipt";
    takeCalls();

    ZVShareController::ReleaseShareController();
    logic.reset();
    data.reset();
    DataLocalUser::purgeSharedUserData();
  }
  // The factory and the server settings are global, so both return to their defaults for the tests
  // that follow.
  installScreenLogicFactory({});
  sharedNetServerSettings() = NetServerSettings{};
  std::filesystem::remove_all(dir);
}
#endif

TEST_F(JavaBridgeTest, APhotoIsTakenUpToTheArraysRealLength) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("jvm_photo_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::FileUtils::instance().setWritablePath(dir.string() + "/");
  const std::filesystem::path photo = dir / "headTmp.jpg";
  // Reads in binary mode so that no byte is translated. A file that does not exist gives an empty
  // string, which would fail the comparisons below.
  const auto fileBytes = [&] {
    std::ifstream in(photo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The length is given because the fifth byte is zero; without it the string would end after four
  // bytes.
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
  platform::jni::LocalRef<jbyteArray> array(jvm_test::env(), jvm_test::byteArray(jpeg));

  // The claimed length is 1048576 but the array holds 10 bytes, so 10 are written. The next call
  // claims 4 and gets just the first four.
  callStatic(kSupport, "deliverPhoto", "([BI)V", array.get(), 1 << 20);  // claims far more
  EXPECT_EQ(fileBytes(), jpeg);
  callStatic(kSupport, "deliverPhoto", "([BI)V", array.get(), 4);
  EXPECT_EQ(fileBytes(), jpeg.substr(0, 4));
  // A zero length and a null array must both leave the file from the previous delivery untouched,
  // hence the same four bytes afterwards.
  callStatic(kSupport, "deliverPhoto", "([BI)V", array.get(), 0);
  callStatic(kSupport, "deliverPhoto", "([BI)V", nullptr, 10);
  EXPECT_EQ(fileBytes(), jpeg.substr(0, 4)) << "no photo, no upload";
  std::filesystem::remove_all(dir);
}

TEST_F(JavaBridgeTest, BluetoothCallsAndEventsCrossWithTheirNumbersAndBytes) {
  // Makes the host report a successful connection; without a Bluetooth object the bridge answers
  // false.
  callStatic("com/zorvelink/support/ZVBlueTooth", "setConnects", "(Z)V", JNI_TRUE);
  EXPECT_TRUE(startConnectBluetoothJNI("pad \xF0\x9F\x8E\xAE"));
  // 0xFF is not valid in UTF-8, so these bytes arrive intact only if they travel as data and not
  // as text.
  sendMessageByBlueToothJNI("\x01\x02\xFF", 3);
  EXPECT_EQ(takeCalls(), (Calls{"startConnectBluetooth|" + hex("pad \xF0\x9F\x8E\xAE"),
                                "SendBlueDataData|0102ff"}));

  RecordingBlueToothHandler handler;
  setBlueToothHandler(&handler);
  platform::jni::LocalRef<jbyteArray> message(jvm_test::env(), jvm_test::byteArray("hello world"));
  // The first number comes back in the cancel and close events, the second in the connect event.
  // Length 5 cuts "hello world" to "hello"; the next call claims 99, which is limited to the
  // array's 11 bytes, so the whole text arrives.
  callStatic("com/zorvelink/support/ZVBlueTooth", "reportEvents", "(II[BI)V", 4, 9, message.get(),
             5);
  callStatic("com/zorvelink/support/ZVBlueTooth", "reportEvents", "(II[BI)V", 1, 2, message.get(),
             99);
  setBlueToothHandler(nullptr);
  EXPECT_EQ(handler.events,
            (Calls{"cancelled 4", "connected 9", "message hello", "closed 4", "cancelled 1",
                   "connected 2", "message hello world", "closed 1"}));
}

}  // namespace
