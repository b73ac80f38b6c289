/*
 * Carries out the game's host-service operations by calling methods on objects of the Java app. An
 * operation turns its texts or bytes into local references, then goes through callJava,
 * callJavaVoid or callJavaString, which fetch the thread's environment, find the receiver object
 * and the method, make the call and clear what it threw. The receiver comes from a static getter
 * on one of two host classes. Those classes are the only state kept between calls; receiver
 * objects and method ids are looked up afresh each time. A failed step ends the operation quietly
 * or with its fallback value, so callers see no Java error.
 */
#include "platform/jni/java_host_services.h"

#include <string>
#include <type_traits>

#include "platform/jni/java_env.h"

namespace platform::jni {
namespace {

// Global references to the host's classes, kept for the life of the process.
jclass g_activityClass = nullptr;
// Null until hostClass finds the class; like g_activityClass, it is never released.
jclass g_supportClass = nullptr;

// A lookup that fails leaves ClassNotFound/NoSuchMethod pending: that is a host without the
// class or method, which the contract allows, so it is cleared without a line.
void clearQuietly(JNIEnv* env) {
  // ExceptionCheck and ExceptionClear are among the few JNI functions allowed while an exception
  // is pending, so this can directly follow a failed lookup.
  if (env->ExceptionCheck()) env->ExceptionClear();
}

// Returns the cached class, or finds it and fills `cached`. A failure leaves `cached` null, so the
// next call tries again.
jclass hostClass(JNIEnv* env, jclass& cached, const char* name) {
  if (cached) return cached;
  LocalRef<jclass> found(env, env->FindClass(name));
  clearQuietly(env);
  if (!found) return nullptr;
  // FindClass gives a local reference, valid only on this thread and deleted when `found` goes out
  // of scope. The global one stays valid across calls and on other threads.
  cached = static_cast<jclass>(env->NewGlobalRef(found.get()));
  return cached;
}

// The object a method is called on: the support object, or one of the objects it hands out.
enum class Receiver { Support, PushManager, BlueTooth };

// Calls a static getter without parameters and returns its object as a local reference that the
// caller must delete. Null when the class or the getter is missing, or when the getter throws or
// returns null.
jobject staticObject(JNIEnv* env, jclass owner, const char* method) {
  if (!owner) return nullptr;
  // JNI matches the signature exactly: a host getter declared with a narrower return type than
  // Object is not found.
  const jmethodID getter = env->GetStaticMethodID(owner, method, "()Ljava/lang/Object;");
  clearQuietly(env);
  if (!getter) return nullptr;
  jobject object = env->CallStaticObjectMethod(owner, getter);
  if (clearPendingException(env, method)) return nullptr;
  return object;
}

// Returns a new local reference, which lookUp hands to a LocalRef. Support comes from the activity
// class, the other two from the support class, so these two do not need the support object first.
jobject receiverObject(JNIEnv* env, Receiver receiver) {
  switch (receiver) {
    case Receiver::Support:
      return staticObject(env, hostClass(env, g_activityClass, kActivityClass), "getSupportObject");
    case Receiver::PushManager:
      return staticObject(env, hostClass(env, g_supportClass, kSupportClass), "GetPushMgr");
    case Receiver::BlueTooth:
      return staticObject(env, hostClass(env, g_supportClass, kSupportClass), "getBlueToothObject");
  }
  // Reached only by a value outside the enum; lookUp treats the null as a missing receiver.
  return nullptr;
}

// A method found on its receiver; `id` is null when the host lacks the receiver or the method.
struct JavaMethod {
  LocalRef<jobject> target;
  jmethodID id = nullptr;
};

// Pairs the receiver with the method id. The target travels inside the result because the call
// needs both, and its reference is deleted when the caller's JavaMethod goes out of scope.
JavaMethod lookUp(JNIEnv* env, Receiver receiver, const char* name, const char* signature) {
  JavaMethod found{LocalRef<jobject>(env, receiverObject(env, receiver))};
  if (!found.target) return found;
  // The object's own class is searched, not the Object type its getter declares. No class has to
  // be found by name here, so this works on any attached thread. The id outlives this local class
  // reference because the target keeps its class loaded.
  LocalRef<jclass> type(env, env->GetObjectClass(found.target.get()));
  found.id = env->GetMethodID(type.get(), name, signature);
  clearQuietly(env);
  return found;
}

// Calls `name` with signature `signature` on the receiver and returns its result, or
// `fallback` when the receiver or the method is missing or the method throws. Result is jint,
// jboolean or jobject (a local reference the caller owns).
template <typename Result, typename... Args>
Result callJava(Receiver receiver, const char* name, const char* signature, Result fallback,
                Args... args) {
  // `fallback` also covers a thread without an environment. The arguments travel as C varargs,
  // which nothing checks against `signature`: callers must pass exact JNI types, such as jlong for
  // a J.
  JNIEnv* env = currentEnv();
  if (!env) return fallback;
  const JavaMethod method = lookUp(env, receiver, name, signature);
  // A null id stands for a missing receiver as well as a missing method, so one test covers both.
  if (!method.id) return fallback;
  Result result = fallback;
  if constexpr (std::is_same_v<Result, jint>) {
    result = env->CallIntMethod(method.target.get(), method.id, args...);
  } else if constexpr (std::is_same_v<Result, jboolean>) {
    result = env->CallBooleanMethod(method.target.get(), method.id, args...);
  } else {
    // Stops the build for any other Result, which would otherwise end up in CallObjectMethod.
    static_assert(std::is_same_v<Result, jobject>);
    result = env->CallObjectMethod(method.target.get(), method.id, args...);
  }
  // After a throw the returned value means nothing, so it is dropped for the fallback.
  if (clearPendingException(env, name)) return fallback;
  return result;
}

// Same path as callJava, for methods without a result: a missing receiver or method, or a throw,
// simply means that nothing is returned or reported to the caller.
template <typename... Args>
void callJavaVoid(Receiver receiver, const char* name, const char* signature, Args... args) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  const JavaMethod method = lookUp(env, receiver, name, signature);
  if (!method.id) return;
  env->CallVoidMethod(method.target.get(), method.id, args...);
  clearPendingException(env, name);
}

// A Java string argument that lives for one call.
LocalRef<jstring> text(JNIEnv* env, const std::string& utf8) {
  // The reference is deleted with the returned object, so callers keep it in a local variable
  // until the Java call is over.
  return LocalRef<jstring>(env, newJavaString(env, utf8));
}

// For methods that take nothing and return a String. A missing method, a throw and a null result
// all give an empty text.
std::string callJavaString(Receiver receiver, const char* name) {
  JNIEnv* env = currentEnv();
  if (!env) return {};
  // The signature guarantees a String, which makes the downcast below valid. The LocalRef deletes
  // the reference only after the text has been copied out.
  LocalRef<jobject> result(env, callJava<jobject>(receiver, name, "()Ljava/lang/String;", nullptr));
  return javaStringToUtf8(env, static_cast<jstring>(result.get()));
}

}  // namespace

// The results are ignored on purpose: the calls matter for filling the two caches, and a class
// that is missing stays null there.
void rememberHostClasses(JNIEnv* env) {
  hostClass(env, g_activityClass, kActivityClass);
  hostClass(env, g_supportClass, kSupportClass);
}

void JavaHostServices::showDialog(const std::string& title, const std::string& message,
                                  const std::string& firstButton, const std::string& secondButton,
                                  int dialogHandle) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  // The four references live until the function returns, past the call that uses them. A text that
  // could not be created is passed as null.
  const auto t = text(env, title), m = text(env, message), b1 = text(env, firstButton),
             b2 = text(env, secondButton);
  callJavaVoid(Receiver::Support, "showZVDialog",
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
               t.get(), m.get(), b1.get(), b2.get(), static_cast<jint>(dialogHandle));
}

void JavaHostServices::dismissDialog(int dialogHandle) {
  callJavaVoid(Receiver::Support, "dismissZVDialog", "(I)V", static_cast<jint>(dialogHandle));
}

void JavaHostServices::showTextEntry(const std::string& firstText, const std::string& secondText,
                                     int n1, int n2, int n3, int n4) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  const auto first = text(env, firstText), second = text(env, secondText);
  callJavaVoid(Receiver::Support, "showZVEditText", "(Ljava/lang/String;Ljava/lang/String;IIII)V",
               first.get(), second.get(), static_cast<jint>(n1), static_cast<jint>(n2),
               static_cast<jint>(n3), static_cast<jint>(n4));
}

void JavaHostServices::startShare() {
  callJavaVoid(Receiver::Support, "StartToShowUMengShared", "()V");
}

int JavaHostServices::systemLanguage() {
  // The 1 is returned for a throwing method too, not just for a missing one.
  return callJava<jint>(Receiver::Support, "getCurSystemLanguage", "()I", 1);
}

void JavaHostServices::sendMail(const std::string& mailto) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  const auto address = text(env, mailto);
  callJavaVoid(Receiver::Support, "SendEMail", "(Ljava/lang/String;)V", address.get());
}

void JavaHostServices::openUrl(const std::string& url) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  const auto address = text(env, url);
  callJavaVoid(Receiver::Support, "OpenURL", "(Ljava/lang/String;)V", address.get());
}

void JavaHostServices::setScreenAlwaysLit(bool lit) {
  callJavaVoid(Receiver::Support, "SetScreenAlwaysLighting", "(Z)V",
               static_cast<jboolean>(lit ? JNI_TRUE : JNI_FALSE));
}

void JavaHostServices::exitGame() { callJavaVoid(Receiver::Support, "ExitCurGame", "()V"); }
void JavaHostServices::showAd() { callJavaVoid(Receiver::Support, "showAd", "()V"); }

std::string JavaHostServices::deviceUdid() {
  return callJavaString(Receiver::Support, "getDeviceUDID");
}

void JavaHostServices::startPhotoPicker() {
  callJavaVoid(Receiver::Support, "StartToShowClipImage", "()V");
}

int JavaHostServices::phoneCarrier() {
  return callJava<jint>(Receiver::Support, "getProvidersType", "()I", 0);
}

void JavaHostServices::buyDiamond(int payType, int offerIndex) {
  callJavaVoid(Receiver::Support, "buyDiamond", "(II)V", static_cast<jint>(payType),
               static_cast<jint>(offerIndex));
}

// The game has recorded the purchase with this receipt: the store may let it go (a phone's
// store consumes it) and stop delivering it again at every start.
void JavaHostServices::confirmPurchase(const std::string& receiptToken) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  const auto token = text(env, receiptToken);
  callJavaVoid(Receiver::Support, "confirmPurchase", "(Ljava/lang/String;)V", token.get());
}

void JavaHostServices::setPushAlias(const std::string& alias) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  const auto name = text(env, alias);
  callJavaVoid(Receiver::Support, "SetJpushAliasName", "(Ljava/lang/String;)V", name.get());
}

std::string JavaHostServices::localIpAddress() {
  return callJavaString(Receiver::Support, "getLocalIpAddress");
}

// False means either that Java answered false or that the call could not be made; the caller
// cannot tell these apart.
bool JavaHostServices::startBluetooth(const std::string& device) {
  JNIEnv* env = currentEnv();
  if (!env) return false;
  const auto name = text(env, device);
  return callJava<jboolean>(Receiver::BlueTooth, "startConnectBluetooth", "(Ljava/lang/String;)Z",
                            static_cast<jboolean>(JNI_FALSE), name.get()) == JNI_TRUE;
}

void JavaHostServices::sendBluetoothData(const std::string& bytes) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  // The bytes go over as a Java array, not as a string, so zero bytes and non-text data arrive
  // unchanged. Empty input still sends an array of length 0.
  LocalRef<jbyteArray> array(env, env->NewByteArray(static_cast<jsize>(bytes.size())));
  // A failed allocation leaves an exception pending, which must be cleared before any further JNI
  // call.
  if (clearPendingException(env, "NewByteArray") || !array) return;
  // The region is exactly as long as the array just made, so the copy cannot run out of bounds.
  env->SetByteArrayRegion(array.get(), 0, static_cast<jsize>(bytes.size()),
                          reinterpret_cast<const jbyte*>(bytes.data()));
  callJavaVoid(Receiver::BlueTooth, "SendBlueDataData", "([B)V", array.get());
}

void JavaHostServices::addLocalNotification(const std::string& title, const std::string& message,
                                            int64_t delaySeconds, int64_t repeatSeconds,
                                            bool repeating) {
  JNIEnv* env = currentEnv();
  if (!env) return;
  const auto t = text(env, title), m = text(env, message);
  // The two J parameters read 64 bits each from the varargs, hence the jlong casts; both times
  // stay in seconds.
  callJavaVoid(Receiver::PushManager, "StartToAddShowNotice",
               "(Ljava/lang/String;Ljava/lang/String;JJZ)V", t.get(), m.get(),
               static_cast<jlong>(delaySeconds), static_cast<jlong>(repeatSeconds),
               static_cast<jboolean>(repeating ? JNI_TRUE : JNI_FALSE));
}

void JavaHostServices::stopAllLocalNotifications() {
  callJavaVoid(Receiver::PushManager, "StopAllNotifications", "()V");
}

}  // namespace platform::jni
