// The functions the Java host calls: JNI_OnLoad, and the native methods of ZVSupport and
// ZVBlueTooth. Each copies what Java hands over and passes it to the game's own answer
// function; none keeps a Java reference past its return. The host may call them on any thread
// (a phone answers on its UI thread): an answer from a thread other than the game's runs on
// the game thread at the start of its next tick, in order.

#include <jni.h>

#include <string>

#include "logic/photo_upload.h"
#include "logic/purchase_requests.h"
#include "platform/host_bridge.h"
#include "platform/host_callback_queue.h"
#include "platform/jni/java_env.h"
#include "platform/jni/java_host_services.h"
#include "platform/simple_iap.h"

using platform::runOnGameThread;
using platform::jni::byteArrayBytes;
using platform::jni::byteArrayPrefix;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  platform::jni::setJavaVm(vm);
  JNIEnv* env = platform::jni::currentEnv();
  if (!env) return JNI_ERR;
  platform::jni::rememberHostClasses(env);
  static platform::jni::JavaHostServices javaHost;
  platform::installHostServices(&javaHost);
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVSupport_nativeClickDialogBtn(JNIEnv*, jobject,
                                                                                 jint dialogHandle,
                                                                                 jint button) {
  runOnGameThread([=] { nativeClickDialogBtn(dialogHandle, button); });
}

JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVSupport_nativeSetEditTextFieldResult(
    JNIEnv* env, jobject, jbyteArray text) {
  runOnGameThread([entered = byteArrayBytes(env, text)] { nativeSetEditTextFieldResult(entered); });
}

JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVSupport_nativeUploadPhoto(JNIEnv* env, jobject,
                                                                              jbyteArray bytes,
                                                                              jint size) {
  const std::string photo = byteArrayPrefix(env, bytes, size);
  if (photo.empty()) return;
  runOnGameThread([photo] { nativeUploadPhoto(photo.data(), static_cast<int>(photo.size())); });
}

JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVSupport_nativePayResultCallBack(
    JNIEnv*, jobject, jint result, jint offerIndex, jint payType) {
  runOnGameThread([=] { nativePayResultCallBack(result, offerIndex, payType); });
}

// A paid purchase with the store's receipt: its purchase token and the store's signature, as
// Java strings. It goes the way of the desktop store's receipts, into the purchase journal and
// with 2016 to the server, which credits only a receipt the store signed.
JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVSupport_nativePayReceiptCallBack(
    JNIEnv* env, jobject, jint offerIndex, jint payType, jstring token, jstring signature) {
  runOnGameThread([offerIndex, payType, token = platform::jni::javaStringToUtf8(env, token),
                   signature = platform::jni::javaStringToUtf8(env, signature)] {
    nativePayReceiptCallBack(offerIndex, payType, token, signature);
  });
}

JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVSupport_nativePayTypeCallBack(JNIEnv*, jobject,
                                                                                  jint payType,
                                                                                  jint offerIndex) {
  runOnGameThread([=] { nativePayTypeCallBack(payType, offerIndex); });
}

JNIEXPORT void JNICALL
Java_com_zorvelink_support_ZVBlueTooth_nativeCancelOpenBlueTooth(JNIEnv*, jobject, jint reason) {
  runOnGameThread([=] { nativeCancelOpenBlueTooth(reason); });
}

JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVBlueTooth_nativeCloseBlueTooth(JNIEnv*, jobject,
                                                                                   jint reason) {
  runOnGameThread([=] { nativeCloseBlueTooth(reason); });
}

JNIEXPORT void JNICALL
Java_com_zorvelink_support_ZVBlueTooth_nativeConnectedOneDevice(JNIEnv*, jobject, jint device) {
  runOnGameThread([=] { nativeConnectedOneDevice(device); });
}

JNIEXPORT void JNICALL Java_com_zorvelink_support_ZVBlueTooth_nativeReceiveMessageFromeOneDevice(
    JNIEnv* env, jobject, jbyteArray bytes, jint length) {
  const std::string message = byteArrayPrefix(env, bytes, length);
  runOnGameThread([message] {
    nativeReceiveMessageFromeOneDevice(message.data(), static_cast<int>(message.size()));
  });
}

}  // extern "C"
