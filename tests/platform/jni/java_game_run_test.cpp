// The game library as an Android app runs it: the VM loads liblumerath.so (the one the app
// ships, exporting only JNI_OnLoad, the Java_* callbacks and SDL_main), a Java thread calls its
// SDL_main as SDL's activity does, and the game plays headless against the local server with
// the Java test host answering it. A store answer given on another Java thread reaches the
// game on SDL's thread.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/screenshot_stats.h"
#include "engine/backends/sdl/png_file.h"
#include "logic/scratch_dir.h"
#include "net/server_process.h"
#include "platform/jni/java_env.h"
#include "platform/jni/jvm_environment.h"

namespace {

using jvm_test::env;
using platform::jni::LocalRef;

// SDL's Java part has this native: open the library, find the function, call it with the
// arguments (the library's name first, as argv[0]).
jint JNICALL runMain(JNIEnv* e, jclass, jstring library, jstring function, jobjectArray arguments) {
  const std::string libraryPath = platform::jni::javaStringToUtf8(e, library);
  const std::string functionName = platform::jni::javaStringToUtf8(e, function);
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) return -100;
  using Main = int (*)(int, char**);
  auto main = reinterpret_cast<Main>(dlsym(handle, functionName.c_str()));
  if (!main) return -101;
  std::vector<std::string> texts{libraryPath};
  for (jsize i = 0; i < e->GetArrayLength(arguments); ++i) {
    LocalRef<jstring> text(e, static_cast<jstring>(e->GetObjectArrayElement(arguments, i)));
    texts.push_back(platform::jni::javaStringToUtf8(e, text.get()));
  }
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  return main(static_cast<int>(texts.size()), argv.data());
}

jclass gameThreadClass() { return env()->FindClass("com/quentorfall/Lumerath/GameThread"); }

std::vector<std::string> dialogThreads() {
  LocalRef<jclass> support(env(), env()->FindClass("com/zorvelink/support/ZVSupport"));
  const jmethodID take =
      env()->GetStaticMethodID(support.get(), "takeDialogThreads", "()[Ljava/lang/String;");
  LocalRef<jobjectArray> names(
      env(), static_cast<jobjectArray>(env()->CallStaticObjectMethod(support.get(), take)));
  std::vector<std::string> out;
  if (env()->ExceptionCheck()) {
    env()->ExceptionClear();
    ADD_FAILURE() << "ZVSupport.takeDialogThreads failed";
    return out;
  }
  for (jsize i = 0; names && i < env()->GetArrayLength(names.get()); ++i) {
    LocalRef<jstring> name(env(),
                           static_cast<jstring>(env()->GetObjectArrayElement(names.get(), i)));
    out.push_back(platform::jni::javaStringToUtf8(env(), name.get()));
  }
  return out;
}

bool calledSince(const std::vector<std::string>& calls, const std::string& method) {
  return std::any_of(calls.begin(), calls.end(),
                     [&](const std::string& c) { return c.rfind(method, 0) == 0; });
}

TEST(JavaGameRun, SdlMainFromAJavaThreadPlaysAgainstTheServerWithTheJavaHost) {
  net_test::ServerProcess server(LUMERATH_SERVER_BINARY, {});
  ASSERT_TRUE(server.started());
  ScratchDir scratch;
  const std::string shot = scratch.path() + "last-frame.png";

  LocalRef<jclass> gameThread(env(), gameThreadClass());
  ASSERT_TRUE(gameThread);
  const JNINativeMethod natives[] = {
      {const_cast<char*>("nativeRunMain"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)I"),
       reinterpret_cast<void*>(&runMain)}};
  ASSERT_EQ(env()->RegisterNatives(gameThread.get(), natives, 1), JNI_OK);

  const std::string udid = "java-game-run-" + std::to_string(::getpid());
  LocalRef<jbyteArray> udidBytes(env(), jvm_test::byteArray(udid));
  jvm_test::callStatic("com/zorvelink/support/ZVSupport", "setUdid", "([B)V", udidBytes.get());
  jvm_test::takeCalls();
  dialogThreads();

  const std::vector<std::string> arguments = {"--headless",
                                              "--resources",
                                              std::string(LUMERATH_SOURCE_DIR) + "/assets",
                                              "--writable",
                                              scratch.path() + "writable",
                                              "--server",
                                              "127.0.0.1:" + std::to_string(server.gamePort()),
                                              "--http",
                                              "127.0.0.1:" + std::to_string(server.httpPort()),
                                              "--seed",
                                              "3",
                                              "--frames",
                                              "1500",
                                              "--screenshot",
                                              shot};
  LocalRef<jclass> stringClass(env(), env()->FindClass("java/lang/String"));
  LocalRef<jobjectArray> argumentArray(
      env(),
      env()->NewObjectArray(static_cast<jsize>(arguments.size()), stringClass.get(), nullptr));
  for (size_t i = 0; i < arguments.size(); ++i) {
    LocalRef<jstring> text(env(), env()->NewStringUTF(arguments[i].c_str()));
    env()->SetObjectArrayElement(argumentArray.get(), static_cast<jsize>(i), text.get());
  }
  LocalRef<jstring> library(env(), env()->NewStringUTF(LUMERATH_JNI_LIBRARY));
  const jmethodID start = env()->GetStaticMethodID(gameThread.get(), "start",
                                                   "(Ljava/lang/String;[Ljava/lang/String;)V");
  env()->CallStaticVoidMethod(gameThread.get(), start, library.get(), argumentArray.get());
  ASSERT_FALSE(env()->ExceptionCheck());

  // The game logs in with the host's device identifier once it runs. A safety net only.
  std::vector<std::string> calls;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!calledSince(calls, "getDeviceUDID") && std::chrono::steady_clock::now() < limit) {
    for (std::string& call : jvm_test::takeCalls()) calls.push_back(std::move(call));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(calledSince(calls, "getDeviceUDID")) << "the game never asked for the device";

  // A failed purchase, reported on the store's own thread: the game answers with its message,
  // a dialog of the host, shown from the game's thread.
  jvm_test::callStatic("com/zorvelink/support/ZVSupport", "answerStoreFromAnotherThread", "(III)V",
                       1, 0, 0);

  const jmethodID join = env()->GetStaticMethodID(gameThread.get(), "join", "()I");
  const jint code = env()->CallStaticIntMethod(gameThread.get(), join);
  ASSERT_FALSE(env()->ExceptionCheck());
  EXPECT_EQ(code, 0);
  for (std::string& call : jvm_test::takeCalls()) calls.push_back(std::move(call));

  const std::vector<std::string> threads = dialogThreads();
  ASSERT_FALSE(threads.empty()) << "the failed purchase showed no message";
  for (const std::string& thread : threads) EXPECT_EQ(thread, "SDLThread");
  EXPECT_TRUE(calledSince(calls, "showZVDialog"));

  engine::Image frame;
  std::string error;
  ASSERT_TRUE(engine::sdl::readPng(shot, frame, error)) << error;
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 960);
  EXPECT_GT(statsOf(frame).spread, 10) << "the last frame is blank";
}

}  // namespace
