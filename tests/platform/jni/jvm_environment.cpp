/*
 * Registers a test environment during static initialization, so that googletest starts the Java VM
 * and loads the library before it runs the tests. SetUp fills g_env, and the JNI helpers work
 * through that pointer, so they are for the thread that ran SetUp and only after it. The VM's own
 * text takes another path: captureOutput gathers it in g_output from whichever thread prints, and
 * TearDown searches it for warnings once the tests are over.
 */
#include "platform/jni/jvm_environment.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/jni/java_env.h"

// Under AddressSanitizer: the VM is never destroyed (it cannot be created again in the
// process), and LeakSanitizer reports its own allocations, from libjvm and compiled Java code,
// at exit. Everything else of ASan stays on; the VM's SIGSEGV use needs nothing changed.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace jvm_test {
namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
std::mutex g_outputLock;
std::string g_output;

// The VM prints through this hook instead of stdout, from any of its threads.
jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
  char line[4096];
  const int length = std::vsnprintf(line, sizeof line, format, args);
  std::lock_guard<std::mutex> lock(g_outputLock);
  // vsnprintf returns the length the whole text would have had, not what fitted: of 5000
  // characters the buffer holds 4095 and a NUL, so 4095 are appended. A negative result, a
  // formatting error, appends nothing.
  g_output.append(line, length < 0 ? 0 : std::min<size_t>(length, sizeof line - 1));
  return length;
}

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = std::string("-Djava.class.path=") + LUMERATH_JAVA_HOST_JAR;
    JavaVMOption options[3] = {};
    // The options hold bare pointers, so classPath has to stay alive until JNI_CreateJavaVM has
    // returned.
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&captureOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    // An option the VM does not know makes its creation fail instead of being skipped, so the
    // tests cannot run unnoticed without the JNI checks.
    args.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK)
        << "the Java VM did not start";

    // The host's activity loads the bridge (which runs its JNI_OnLoad), so that the native
    // methods belong to the host classes' loader.
    platform::jni::LocalRef<jclass> activity(g_env,
                                             g_env->FindClass("com/quentorfall/Lumerath/Lumerath"));
    ASSERT_TRUE(activity) << "the host classes are not on the class path";
    const jmethodID load =
        g_env->GetStaticMethodID(activity.get(), "loadGameLibrary", "(Ljava/lang/String;)V");
    ASSERT_NE(load, nullptr);
    platform::jni::LocalRef<jstring> path(g_env, g_env->NewStringUTF(LUMERATH_JNI_LIBRARY));
    g_env->CallStaticVoidMethod(activity.get(), load, path.get());
    if (g_env->ExceptionCheck()) {
      g_env->ExceptionDescribe();
      g_env->ExceptionClear();
      FAIL() << "System.load(" << LUMERATH_JNI_LIBRARY << ") failed";
    }
  }

  void TearDown() override {
    const std::string output = jvmOutput();
    // The JNI checks report many misuses only as printed WARNING lines and let the call go on, so
    // this search is what turns them into a failed run.
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "the VM warned:\n" << output;
  }
};

// The pointer is there for its initializer, which runs before main; googletest takes ownership of
// the object and deletes it.
[[maybe_unused]] auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JNIEnv* env() { return g_env; }

std::vector<std::string> takeCalls() {
  platform::jni::LocalRef<jclass> support(g_env,
                                          g_env->FindClass("com/zorvelink/support/ZVSupport"));
  const jmethodID take =
      g_env->GetStaticMethodID(support.get(), "takeCalls", "()[Ljava/lang/String;");
  platform::jni::LocalRef<jobjectArray> calls(
      g_env, static_cast<jobjectArray>(g_env->CallStaticObjectMethod(support.get(), take)));
  std::vector<std::string> out;
  if (g_env->ExceptionCheck()) {
    g_env->ExceptionClear();
    ADD_FAILURE() << "ZVSupport.takeCalls failed";
    return out;
  }
  for (jsize i = 0; i < g_env->GetArrayLength(calls.get()); ++i) {
    platform::jni::LocalRef<jstring> call(
        g_env, static_cast<jstring>(g_env->GetObjectArrayElement(calls.get(), i)));
    out.push_back(platform::jni::javaStringToUtf8(g_env, call.get()));
  }
  return out;
}

// The variadic arguments reach Java as they are passed, so each has to match its type in
// `signature`; the compiler cannot check that. A failed ASSERT leaves only this function, and the
// calling test goes on.
void callStatic(const char* className, const char* method, const char* signature, ...) {
  platform::jni::LocalRef<jclass> owner(g_env, g_env->FindClass(className));
  ASSERT_TRUE(owner) << className << " is not on the class path";
  const jmethodID id = g_env->GetStaticMethodID(owner.get(), method, signature);
  ASSERT_NE(id, nullptr) << className << "." << method << signature << " is missing";
  va_list args;
  va_start(args, signature);
  g_env->CallStaticVoidMethodV(owner.get(), id, args);
  va_end(args);
  if (g_env->ExceptionCheck()) {
    g_env->ExceptionDescribe();
    g_env->ExceptionClear();
    ADD_FAILURE() << className << "." << method << " threw";
  }
}

jbyteArray byteArray(const std::string& bytes) {
  jbyteArray array = g_env->NewByteArray(static_cast<jsize>(bytes.size()));
  g_env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
  return array;
}

std::string hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  // The unsigned type keeps bytes from 0x80 up from giving negative indexes: 0xE7 splits into 14
  // and 7, so "e7".
  for (unsigned char byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

std::string jvmOutput() {
  std::lock_guard<std::mutex> lock(g_outputLock);
  return g_output;
}

}  // namespace jvm_test
