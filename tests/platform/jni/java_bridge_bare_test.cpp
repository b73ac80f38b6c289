// The bridge against a Java host whose support object lacks every method (one has the wrong
// signature), with no notification manager and no Bluetooth object: every call is a no-op
// that answers its default and leaves no Java exception pending.

#include <gtest/gtest.h>

#include "platform/host_bridge.h"
#include "platform/host_services.h"
#include "platform/jni/jvm_environment.h"
#include "platform/platform_services.h"

namespace {

bool g_answered = false;
void answered(int, int) { g_answered = true; }

TEST(JavaBridgeBareHostTest, EveryCallIsANoOpWithItsDefault) {
  showZVDialogJNI("message", "title", "OK", "Cancel", answered, 3);
  dismissZVDialogJNI(3);
  showTextFieldJNI("", "name", 0, 0, 0, 0, nullptr, nullptr);
  StartToShowUMengSharedJNI();
  simpleSendMailJNIWithMailtoJNI("mailto:a@example.org");
  openUrlJNI("http://127.0.0.1/");
  SetScreenAlwaysLightingJNI(true);
  ExitAndroidGameJNI();
  showAdJNI();
  showPhotoActionJNI();
  OpenIAPPayJNI(1, 0);
  platform::hostServices().confirmPurchase("token");
  SetJpushAliasNameJNI("alias");
  PlatformLocalPushInfo("message", "title", 10, 20, false);
  PlatformStopAllLocalPush();
  sendMessageByBlueToothJNI("x", 1);
  EXPECT_FALSE(jvm_test::env()->ExceptionCheck());

  EXPECT_EQ(GetAndroidLanguageJNI(), 1) << "a getCurSystemLanguage of another signature is missing";
  EXPECT_EQ(GetAndroidPhoneProviderJNI(), 0);
  EXPECT_EQ(getDeviceUDIDJNI(), "");
  EXPECT_EQ(getLocalIpCallFunJNI(), "");
  EXPECT_FALSE(startConnectBluetoothJNI("pad"));
  EXPECT_FALSE(g_answered);
  EXPECT_FALSE(jvm_test::env()->ExceptionCheck());
}

}  // namespace
