#pragma once
// The Java VM the host loaded the library into, and the checked steps every call into Java
// takes. Only this folder includes jni.h; the rest of the game knows nothing of Java.

#include <jni.h>

#include <string>
#include <utility>

namespace platform::jni {

// Kept by JNI_OnLoad; null until the host loads the library.
void setJavaVm(JavaVM* vm);
JavaVM* javaVm();

// The calling thread's environment. A thread the VM does not know yet is attached (and stays
// attached). Null without a VM or when attaching fails.
JNIEnv* currentEnv();

// Clears a pending Java exception, printing one line that names `what`. True when there was
// one. Every call into Java is followed by this, so no JNI function runs with an exception
// pending.
bool clearPendingException(JNIEnv* env, const char* what);

// Owns one local reference and deletes it on scope exit, so that a long-running native thread
// does not fill its local reference table.
template <typename T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef(LocalRef&& other) noexcept
      : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  T ref_;
};

// A Java string holding the UTF-8 text, built from UTF-16 so that characters outside the basic
// plane survive. Null when the VM is out of memory (its exception is cleared).
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// The string's text in UTF-8; empty for null.
std::string javaStringToUtf8(JNIEnv* env, jstring text);
// The first min(length, array length) bytes of the array; empty for null or a length of 0 or
// less. Hosts pass a length beside the array, and it is never trusted past the array's end.
std::string byteArrayPrefix(JNIEnv* env, jbyteArray bytes, jint length);
// All bytes of the array; empty for null.
std::string byteArrayBytes(JNIEnv* env, jbyteArray bytes);

}  // namespace platform::jni
