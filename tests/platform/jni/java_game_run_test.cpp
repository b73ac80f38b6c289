// The game library as an Android app runs it: the VM loads liblumerath.so (the one the app
// ships, exporting only JNI_OnLoad, the Java_* callbacks and SDL_main), a Java thread calls its
// SDL_main as SDL's activity does, and the headless player plays the whole game against the
// local server, start-up, registration, the shop, two rounds and their results, while the Java
// test host answers the text entry, the dialogs and the store from threads of its own, as a
// phone's UI and store do.

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/screenshot_stats.h"
#include "engine/backends/sdl/png_file.h"
#include "logic/scratch_dir.h"
#include "net/server_process.h"
#include "platform/jni/java_env.h"
#include "platform/jni/jvm_environment.h"
#include "store_receipt_signer.h"
#include "support/raw_server_client.h"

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

// The texts a static String[] method of the Java host returns.
std::vector<std::string> takeStrings(const char* method) {
  LocalRef<jclass> support(env(), env()->FindClass("com/zorvelink/support/ZVSupport"));
  const jmethodID take = env()->GetStaticMethodID(support.get(), method, "()[Ljava/lang/String;");
  LocalRef<jobjectArray> names(
      env(), static_cast<jobjectArray>(env()->CallStaticObjectMethod(support.get(), take)));
  std::vector<std::string> out;
  if (env()->ExceptionCheck()) {
    env()->ExceptionClear();
    ADD_FAILURE() << "ZVSupport." << method << " failed";
    return out;
  }
  for (jsize i = 0; names && i < env()->GetArrayLength(names.get()); ++i) {
    LocalRef<jstring> name(env(),
                           static_cast<jstring>(env()->GetObjectArrayElement(names.get(), i)));
    out.push_back(platform::jni::javaStringToUtf8(env(), name.get()));
  }
  return out;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// While it lives, the process's standard output (where the library's diagnostic lines go off
// Android) is written to a file.
class StdoutToFile {
 public:
  explicit StdoutToFile(const std::string& path) {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
      dup2(file, STDOUT_FILENO);
      close(file);
    }
  }
  ~StdoutToFile() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }
  StdoutToFile(const StdoutToFile&) = delete;
  StdoutToFile& operator=(const StdoutToFile&) = delete;

 private:
  int saved_ = -1;
};

std::vector<long long> numbersAfter(const std::string& text, const std::string& prefix) {
  std::vector<long long> out;
  const std::regex line(prefix + "(\\d+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it) {
    out.push_back(std::stoll((*it)[1].str()));
  }
  return out;
}

// The Java host as the app: the device, the nickname its keyboard types (four columns of Latin
// and two Chinese characters, which cross as UTF-16), every dialog answered with its first
// button, and a store that pays on a thread of its own with a receipt signed by the test
// store's key for the offer the player buys (offer 1, product 2: 55 diamonds).
class JavaGameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalRef<jclass> gameThread(env(), gameThreadClass());
    ASSERT_TRUE(gameThread);
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeRunMain"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)I"),
         reinterpret_cast<void*>(&runMain)}};
    ASSERT_EQ(env()->RegisterNatives(gameThread.get(), natives, 1), JNI_OK);

    LocalRef<jbyteArray> udidBytes(env(), jvm_test::byteArray(udid_));
    LocalRef<jbyteArray> nicknameBytes(env(), jvm_test::byteArray(nickname_));
    jvm_test::callStatic(kSupport, "setUdid", "([B)V", udidBytes.get());
    jvm_test::callStatic(kSupport, "setTextEntryAnswer", "([B)V", nicknameBytes.get());
    jvm_test::callStatic(kSupport, "setAnswerDialogs", "(Z)V", JNI_TRUE);
    jvm_test::callStatic(kSupport, "setStoreResult", "(I)V", 0);
    jvm_test::callStatic(kSupport, "setStoreOnItsThread", "(Z)V", JNI_TRUE);
    ASSERT_TRUE(receipt_);
    LocalRef<jstring> token(env(), platform::jni::newJavaString(env(), receipt_->token));
    LocalRef<jstring> signature(env(), platform::jni::newJavaString(env(), receipt_->signature));
    jvm_test::callStatic(kSupport, "setStoreReceipt", "(Ljava/lang/String;Ljava/lang/String;)V",
                         token.get(), signature.get());
    jvm_test::takeCalls();
    takeStrings("takeThreads");
  }

  // Starts SDL_main on a Java thread as SDL's activity does, against `server`, with the
  // player's files and screenshots in `folder`, and waits for it to return; its exit code, and
  // what the library logged in `printed`.
  jint play(const net_test::ServerProcess& server, const std::string& folder,
            std::string& printed) {
    // A phone of the smallest profile (320 x 480, design size = frame): the software
    // renderer's time grows with the pixels, and the desktop's run covers the 640 x 960 one.
    const std::vector<std::string> arguments = {
        "--headless",    "--autoplay",
        "--resources",   std::string(LUMERATH_SOURCE_DIR) + "/assets",
        "--writable",    folder + "writable",
        "--screenshots", folder + "shots",
        "--server",      "127.0.0.1:" + std::to_string(server.gamePort()),
        "--http",        "127.0.0.1:" + std::to_string(server.httpPort()),
        "--seed",        "7",
        "--size",        "320x480"};
    LocalRef<jclass> gameThread(env(), gameThreadClass());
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
    const jmethodID join = env()->GetStaticMethodID(gameThread.get(), "join", "()I");
    jint code = -1;
    {
      const StdoutToFile log(folder + "log.txt");
      env()->CallStaticVoidMethod(gameThread.get(), start, library.get(), argumentArray.get());
      if (env()->ExceptionCheck()) {
        env()->ExceptionClear();
        ADD_FAILURE() << "GameThread.start threw";
        return code;
      }
      // The player ends the run itself, also when a step does not come about.
      code = env()->CallStaticIntMethod(gameThread.get(), join);
      if (env()->ExceptionCheck()) {
        env()->ExceptionClear();
        ADD_FAILURE() << "GameThread.join threw";
      }
    }
    printed = readAll(folder + "log.txt");
    return code;
  }

  static constexpr const char* kSupport = "com/zorvelink/support/ZVSupport";
  const std::string udid_ = "java-game-run-" + std::to_string(::getpid());
  const std::string nickname_ = "Java\xE7\x8E\xA9\xE5\xAE\xB6";
  const std::optional<StoreReceipt> receipt_ = signStoreReceipt(kTestStorePrivateKey, 2);
};

TEST_F(JavaGameRun, SdlMainFromAJavaThreadPlaysTheWholeGameWithTheJavaHostAnswering) {
  ScratchDir scratch;
  // The headless game plays its rounds faster than real time.
  net_test::ServerProcess server(LUMERATH_SERVER_BINARY,
                                 {"--db", scratch.path() + "server.db", "--accept-fast-rounds"});
  ASSERT_TRUE(server.started());
  const std::string shots = scratch.path() + "shots";
  std::string printed;
  const jint code = play(server, scratch.path(), printed);
  EXPECT_EQ(code, 0) << printed;
  EXPECT_EQ(printed.find("unanswered"), std::string::npos) << printed;

  // Two seeded rounds were played to their end and scored.
  const std::vector<long long> scores = numbersAfter(printed, "final score: ");
  ASSERT_EQ(scores.size(), 2u) << printed;
  EXPECT_GT(scores[0], 0);
  EXPECT_GT(scores[1], 0);
  EXPECT_EQ(numbersAfter(printed, "hearts after paying: ").size(), 2u) << printed;
  // The shop as on the desktop: 55 diamonds from the Java store on top of the 25 a new player
  // holds, then 1000 gold for 5, a life for 2 and a fourth item slot for 30; the apps page's
  // first download has paid its 200 gold before.
  EXPECT_NE(printed.find("after the shop: diamonds 43, gold 3200, hearts 6, item slots 4\n"),
            std::string::npos)
      << printed;
  const std::vector<long long> diamonds = numbersAfter(printed, "totals: gold \\d+, diamonds ");
  ASSERT_EQ(diamonds.size(), 1u) << printed;

  // The server knows the player by the nickname the Java host typed, holds the diamonds the
  // game ended with and ranks the better of the two rounds.
  test_support::RawClient client(server.gamePort());
  ASSERT_TRUE(client.connected());
  Json::Value login;
  login["UDID"] = udid_;
  login["package"] = "com.quentorfall.Lumerath";
  const Json::Value account = client.ask(1001, login);
  ASSERT_EQ(account["res_code"].asInt(), 0) << account;
  EXPECT_EQ(account["nickname"].asString(), nickname_);
  Json::Value base;
  ASSERT_TRUE(Json::Reader().parse(account["body_msg"].asString(), base)) << account;
  EXPECT_EQ(base["diamond"].asInt64(), diamonds[0]);
  Json::Value ask;
  ask["account"] = account["account"];
  const Json::Value ranking = client.ask(2011, ask);
  ASSERT_EQ(ranking["res_code"].asInt(), 0) << ranking;
  EXPECT_EQ(ranking["my_ranking"].asInt(), 1);
  EXPECT_EQ(ranking["match_score"].asInt64(), std::max(scores[0], scores[1]));

  // The app's part, through the library's real calls and the host's native answers: the
  // nickname's entry, the store and the dialogs were asked on SDL's thread, and the answers
  // came from the host's own threads.
  const std::vector<std::string> calls = jvm_test::takeCalls();
  const std::vector<std::string> threads = takeStrings("takeThreads");
  auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has(threads, "showZVEditText SDLThread"));
  EXPECT_TRUE(has(threads, "nativeSetEditTextFieldResult ui"));
  EXPECT_TRUE(has(threads, "buyDiamond SDLThread"));
  EXPECT_TRUE(has(threads, "nativePayReceiptCallBack store"));
  EXPECT_TRUE(has(threads, "nativeClickDialogBtn ui"));
  for (const std::string& line : threads) {
    // Every call into Java came from the game's thread: none ran game code on the store's or
    // the UI's thread.
    if (line.rfind("native", 0) != 0) {
      EXPECT_EQ(line.substr(line.find(' ') + 1), "SDLThread") << line;
    }
  }
  // The store's answer reached the game: after it the game showed its purchase message and,
  // once it had recorded the purchase, confirmed the receipt to the store.
  const auto paid = std::find(threads.begin(), threads.end(), "nativePayReceiptCallBack store");
  EXPECT_NE(std::find(paid, threads.end(), "showZVDialog SDLThread"), threads.end())
      << "no message followed the store's answer";
  EXPECT_EQ(
      std::count(calls.begin(), calls.end(), "confirmPurchase|" + jvm_test::hex(receipt_->token)),
      1);

  // Every screen was drawn, none of them blank.
  for (const char* shot : {"registration", "registration-typed", "menu-contest", "menu-items",
                           "menu-apps", "shop-diamonds", "shop-gold", "items-1-chosen", "round-1",
                           "results-1", "menu-after-round-1", "round-2", "results-2", "menu-end"}) {
    engine::Image frame;
    std::string error;
    ASSERT_TRUE(engine::sdl::readPng(shots + "/" + shot + ".png", frame, error)) << error;
    EXPECT_EQ(frame.width, 320) << shot;
    EXPECT_EQ(frame.height, 480) << shot;
    EXPECT_GT(statsOf(frame).spread, 10) << shot << " is blank";
  }
}

TEST_F(JavaGameRun, StartedAgainInTheSameProcessTheGameRepeatsItsRunExactly) {
  // Two fresh servers that hand out the same round seeds, two fresh devices' files: SDL's
  // activity, created again, calls SDL_main again in the same process, and the headless run
  // plays the same game to the same scores and totals however the app's threads were timed.
  std::vector<std::string> outcomes;
  for (int run = 0; run < 2; ++run) {
    ScratchDir scratch;
    net_test::ServerProcess server(
        LUMERATH_SERVER_BINARY,
        {"--db", scratch.path() + "server.db", "--accept-fast-rounds", "--round-seeds", "1000"});
    ASSERT_TRUE(server.started());
    std::string printed;
    ASSERT_EQ(play(server, scratch.path(), printed), 0) << printed;
    std::string outcome;
    const std::regex line("(final score|after the shop|totals): [^\n]*");
    for (auto it = std::sregex_iterator(printed.begin(), printed.end(), line);
         it != std::sregex_iterator(); ++it) {
      outcome += it->str() + "\n";
    }
    EXPECT_EQ(numbersAfter(outcome, "final score: ").size(), 2u) << printed;
    outcomes.push_back(outcome);
  }
  EXPECT_EQ(outcomes[0], outcomes[1]);
}

}  // namespace
