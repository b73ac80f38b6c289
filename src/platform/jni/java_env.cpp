/*
 * Finds the JNIEnv of the current thread and converts strings and byte arrays between Java and
 * C++. The conversions check for a Java exception after creating or copying data, because most JNI
 * functions must not be called while one is pending; a failure is logged and yields null or an
 * empty string. Until setJavaVm has stored a VM, currentEnv returns null.
 */
#include "platform/jni/java_env.h"

#include <algorithm>
#include <string>

#include "engine/diagnostics.h"
#include "platform/jni/utf16.h"

namespace platform::jni {
namespace {
JavaVM* g_vm = nullptr;
}  // namespace

void setJavaVm(JavaVM* vm) { g_vm = vm; }
JavaVM* javaVm() { return g_vm; }

JNIEnv* currentEnv() {
  if (!g_vm) return nullptr;
  void* env = nullptr;
  const jint state = g_vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) return static_cast<JNIEnv*>(env);
  // Only a detached thread can be helped by attaching it; another failure, such as an unsupported
  // JNI version, ends here.
  if (state != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
  if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
    engine::diagnostic("java bridge: cannot attach this thread to the Java VM");
    return nullptr;
  }
  return attached;
}

bool clearPendingException(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  engine::diagnostic(std::string("java bridge: ") + what +
                     " raised a Java exception; the call is dropped");
  return true;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
  // NewString takes UTF-16 units. NewStringUTF would expect modified UTF-8, which encodes
  // characters above U+FFFF differently from standard UTF-8.
  const std::u16string units = utf8ToUtf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                static_cast<jsize>(units.size()));
  if (clearPendingException(env, "NewString")) return nullptr;
  return text;
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  // The length counts UTF-16 units, not characters: a character above U+FFFF takes two.
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  if (clearPendingException(env, "GetStringRegion")) return {};
  return utf16ToUtf8(units);
}

std::string byteArrayPrefix(JNIEnv* env, jbyteArray bytes, jint length) {
  if (!bytes || length <= 0) return {};
  // Asking for a region past the array's end raises an exception, so the smaller count wins:
  // length 10 on a 4-byte array copies 4.
  const jsize count = std::min<jsize>(length, env->GetArrayLength(bytes));
  std::string out(static_cast<size_t>(count), '\0');
  env->GetByteArrayRegion(bytes, 0, count, reinterpret_cast<jbyte*>(out.data()));
  if (clearPendingException(env, "GetByteArrayRegion")) return {};
  return out;
}

std::string byteArrayBytes(JNIEnv* env, jbyteArray bytes) {
  if (!bytes) return {};
  return byteArrayPrefix(env, bytes, env->GetArrayLength(bytes));
}

}  // namespace platform::jni
