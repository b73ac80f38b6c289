/*
 * Tests the free functions through which the game asks its platform for the device class,
 * directories, files, delays and notifications. A TestHostServices object becomes the host those
 * functions ask for as long as it lives: a test sets its answers, calls the functions, and checks
 * the results or the calls the host recorded. Its destruction brings the defaults back, so each
 * test keeps its host in a local scope. The last tests leave the host out, or give it no frame
 * size, and see the engine's values come through.
 */
#include "platform/platform_services.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/node.h"
#include "platform/host_services.h"
#include "platform/testing/test_host_services.h"

namespace {

struct FrameCase {
  float width, height;
  int deviceType;
};

class DeviceTypeTest : public ::testing::TestWithParam<FrameCase> {};

// The classification is checked twice: directly with the two sides in either order, then through
// the global functions, which take the frame from the installed host.
TEST_P(DeviceTypeTest, ClassifiesBothOrientationsAlike) {
  const FrameCase c = GetParam();
  EXPECT_EQ(platform::deviceTypeForFrameSize(c.width, c.height), c.deviceType);
  EXPECT_EQ(platform::deviceTypeForFrameSize(c.height, c.width), c.deviceType);

  platform::TestHostServices host;
  host.setFrameSize(c.width, c.height);
  EXPECT_EQ(GetCurrentDeviceType(), c.deviceType);
  EXPECT_EQ(PlatformGetCurrentDeviceType(), c.deviceType);
}

// The shorter side divided by the longer is matched to the nearest of 0.6, 2/3 and 0.75, and for
// the last two the shorter side then picks the class. For 1000 x 700 the ratio 0.7 is 0.033 from
// 2/3 and 0.05 from 0.75, and 700 is above 400, so the class is 1. Both limits are exclusive:
// exactly 400 or 1400 stays in the lower class.
INSTANTIATE_TEST_SUITE_P(Frames, DeviceTypeTest,
                         ::testing::Values(FrameCase{1280, 720, 2},   // 0.5625, nearest 0.6
                                           FrameCase{2048, 1536, 4},  // 0.75, short above 1400
                                           FrameCase{1024, 768, 3},   // 0.75
                                           FrameCase{960, 640, 1},    // 2/3, short above 400
                                           FrameCase{480, 320, 0},    // 2/3
                                           FrameCase{600, 400, 0},    // short exactly 400
                                           FrameCase{1866, 1400, 3},  // short exactly 1400
                                           FrameCase{1136, 640, 2},   // 0.563
                                           FrameCase{1000, 700, 1},   // 0.7, nearest 2/3
                                           FrameCase{0, 0, 0}));      // no window yet

// Tablet heights scale by the shorter side over 768 and widths by the longer over 1024, whichever
// way the window is turned. Here the height function therefore follows the window's width: 50
// becomes 46.875.
TEST(TabletConversionTest, ScalesByTheWindowsShorterAndLongerSide) {
  platform::TestHostServices host;
  host.setFrameSize(720, 1280);  // portrait: the shorter side is the width
  EXPECT_FLOAT_EQ(PlatformConverIpadHeightToCurrentHeight(768), 720);
  EXPECT_FLOAT_EQ(PlatformConverIpadHeightToCurrentHeight(50), 50.0f / 768 * 720);
  EXPECT_FLOAT_EQ(PlatformConverIpadWidthToCurrentWidth(1024), 1280);
  EXPECT_FLOAT_EQ(PlatformConverIpadWidthToCurrentWidth(256), 320);
}

TEST(SpritePositionTest, FractionsOfTheContentSizeAndNothingForNoNode) {
  const auto node = engine::makeRef<engine::Node>();
  node->setContentSize({80.0f, 40.0f});
  const engine::Vec2 centre = ConverSpriteRatePosToTurePos(node.get(), 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(centre.x, 40.0f);
  EXPECT_FLOAT_EQ(centre.y, 20.0f);
  const engine::Vec2 corner = ConverSpriteRatePosToTurePos(node.get(), 1.0f, 0.25f);
  EXPECT_FLOAT_EQ(corner.x, 80.0f);
  EXPECT_FLOAT_EQ(corner.y, 10.0f);
  // A null node gives the origin, so a caller cannot tell it from a fraction of zero.
  const engine::Vec2 none = ConverSpriteRatePosToTurePos(nullptr, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(none.x, 0.0f);
  EXPECT_FLOAT_EQ(none.y, 0.0f);
}

// The text is days, hours and minutes, and the result is in seconds. From 17:00, "003:18:00" is
// three days and one hour ahead: 259200 + 3600 = 262800.
TEST(RegularDelayTest, CountsToTheLocalTimeSomeDaysAhead) {
  platform::TestHostServices host;
  host.setLocalTimeOfDay(17, 0, 0);
  EXPECT_EQ(GC_GetRegularDelayTime("003:18:00"), 3 * 86400 + 3600);
  EXPECT_EQ(GC_GetRegularDelayTime("000:17:30"), 1800);
  // Earlier today lies in the past: the next such time is tomorrow.
  EXPECT_EQ(GC_GetRegularDelayTime("000:08:15"), 86400 - (8 * 3600 + 45 * 60));
  // Midnight is 86399 seconds back on the same day, so adding a day leaves one second.
  host.setLocalTimeOfDay(23, 59, 59);
  EXPECT_EQ(GC_GetRegularDelayTime("000:00:00"), 1);
}

// The form is exactly three, two and two digits with colons between them. The last text has the
// right length, but a sign does not count as a digit.
TEST(RegularDelayTest, AnyOtherFormGivesZero) {
  platform::TestHostServices host;
  host.setLocalTimeOfDay(17, 0, 0);
  for (const char* text : {"", "03:18:00", "003:18:0", "003-18:00", "003:18-00", "0a3:18:00",
                           "003:1x:00", "003:18:00 ", "-03:18:00"}) {
    EXPECT_EQ(GC_GetRegularDelayTime(text), 0) << '"' << text << '"';
  }
}

// The slash is added only where the host's path lacks one, so callers can append a file name
// directly in both cases.
TEST(DirectoryTest, DocumentAndTemporaryDirectoryAreTheWritableDirectoryWithASlash) {
  platform::TestHostServices host;
  host.setWritableDirectory("/data/game");
  EXPECT_EQ(GetDocumentDiretory(), "/data/game/");
  EXPECT_EQ(GetTempDiretory(), "/data/game/");
  host.setWritableDirectory("/data/other/");
  EXPECT_EQ(PlatformGetDocumentDiretory(), "/data/other/");
  EXPECT_EQ(PlatformGetTempDiretory(), "/data/other/");
}

TEST(FileTest, AsksTheHostAndTreatsNullAsMissing) {
  platform::TestHostServices host;
  host.addExistingFile("/data/UserData.Info");
  EXPECT_TRUE(IsLocalFileExist("/data/UserData.Info"));
  EXPECT_FALSE(IsLocalFileExist("/data/headList"));
  EXPECT_FALSE(IsLocalFileExist(nullptr));
}

// No test host is created here on purpose; one would replace the defaults being checked.
TEST(HostInformationTest, DefaultsWithoutAHostAreThoseOfAMissingMethod) {
  EXPECT_EQ(PlatformGetCurSystemLanguageType(), 1);
  EXPECT_EQ(PlatformGetThePhoneCarrier(), 0);
  EXPECT_EQ(PlatformGetPlatformType(), 0);
}

// The language and carrier differ from the defaults 1 and 0, so a function that ignored the host
// would fail here.
TEST(HostInformationTest, ReportsTheHostsAnswers) {
  platform::TestHostServices host;
  host.setSystemLanguage(2);
  host.setPhoneCarrier(3);
  host.setWallClock(1234.5);
  EXPECT_EQ(PlatformGetCurSystemLanguageType(), 2);
  EXPECT_EQ(PlatformGetThePhoneCarrier(), 3);
  EXPECT_DOUBLE_EQ(GetCurrentSystemTime(), 1234.5);
}

// The function takes the message first, while the host receives the title first. If either is
// null, nothing is scheduled, which is why the log later holds just two calls.
TEST(NotificationTest, SchedulesOnlyWithBothTextsAndPassesTitleFirst) {
  platform::TestHostServices host;
  PlatformLocalPushInfo("message", nullptr, 10, 0, false);
  PlatformLocalPushInfo(nullptr, "title", 10, 0, false);
  EXPECT_TRUE(host.callsTo("addLocalNotification").empty());

  PlatformLocalPushInfo("reminder", "Lumerath", 262800, 86400, true);
  PlatformStopAllLocationPush();
  ASSERT_EQ(host.calls().size(), 2u);
  EXPECT_EQ(host.calls()[0].method, "addLocalNotification");
  EXPECT_EQ(host.calls()[0].args,
            (std::vector<std::string>{"Lumerath", "reminder", "262800", "86400", "true"}));
  EXPECT_EQ(host.calls()[1].method, "stopAllLocalNotifications");
}

// The null calls come first, while the log is still empty; the later checks by index rely on that
// and on the order of the calls.
TEST(HostServiceTest, WebLightShareAndAliasReachTheHostAndNullDoesNothing) {
  platform::TestHostServices host;
  GC_OpenWebUrl(nullptr);
  GC_SetJPushAlias(nullptr);
  EXPECT_TRUE(host.calls().empty());

  GC_OpenWebUrl("https://example.org/");
  PlatformChangeAlawyLighting(true);
  ShowSharePlatform();
  GC_showPhotoAction();
  GC_SetJPushAlias("42st_Zandorite");
  std::vector<std::string> methods;
  for (const auto& call : host.calls()) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"openUrl", "setScreenAlwaysLit", "startShare",
                                               "startPhotoPicker", "setPushAlias"}));
  EXPECT_EQ(host.calls()[0].args[0], "https://example.org/");
  EXPECT_EQ(host.calls()[4].args[0], "42st_Zandorite");
}

TEST(HostServiceTest, DestroyingTheTestHostRestoresTheDefaults) {
  {
    platform::TestHostServices host;
    host.setSystemLanguage(2);
    EXPECT_EQ(PlatformGetCurSystemLanguageType(), 2);
  }
  EXPECT_EQ(PlatformGetCurSystemLanguageType(), 1);
}

}  // namespace

namespace {

// The director is shared by the whole process, so its frame size is put back at the end. EXPECT
// checks let the test run on to that line after a failure.
TEST(DefaultHostTest, TheDeviceClassFollowsTheEnginesFrameUntilAHostReportsItsOwn) {
  engine::Director& director = engine::Director::instance();
  const engine::Size saved = director.getFrameSize();
  director.setFrameSize({1280, 720});
  EXPECT_EQ(GetCurrentDeviceType(), 2);
  EXPECT_FLOAT_EQ(PlatformConverIpadHeightToCurrentHeight(768), 720);
  {
    platform::TestHostServices host;
    // A test host without a frame size of its own still leaves the engine's 1280 x 720 in force.
    EXPECT_EQ(GetCurrentDeviceType(), 2);
    host.setFrameSize(2048, 1536);
    EXPECT_EQ(GetCurrentDeviceType(), 4);
  }
  director.setFrameSize(saved);
}

// The writable path is process-wide too and is restored before the file checks, which look at the
// real disk and need the source tree to be present.
TEST(DefaultHostTest, DirectoriesAndFilesComeFromTheEnginesFileAccess) {
  engine::FileUtils& files = engine::FileUtils::instance();
  const std::string savedWritable = files.getWritablePath();
  files.setWritablePath("/tmp/lumerath-writable");
  EXPECT_EQ(GetDocumentDiretory(), "/tmp/lumerath-writable/");
  files.setWritablePath(savedWritable);

  const std::string self = std::string(LUMERATH_SOURCE_DIR) + "/tests/platform/CMakeLists.txt";
  EXPECT_TRUE(IsLocalFileExist(self.c_str()));
  EXPECT_FALSE(IsLocalFileExist((self + ".missing").c_str()));
}

}  // namespace
