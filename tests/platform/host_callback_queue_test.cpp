#include "platform/host_callback_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

class HostCallbackQueue : public ::testing::Test {
 protected:
  void TearDown() override { platform::clearGameThread(); }

  // Calls runOnGameThread from a thread of its own (a phone's UI thread) and waits for it.
  void fromOtherThread(std::function<void()> callback) {
    std::thread other([&] { platform::runOnGameThread(callback); });
    other.join();
  }

  std::vector<std::string> ran_;
  std::vector<std::thread::id> threads_;
  std::function<void()> record(const std::string& name) {
    return [this, name] {
      ran_.push_back(name);
      threads_.push_back(std::this_thread::get_id());
    };
  }
};

TEST_F(HostCallbackQueue, WithoutAGameThreadACallbackRunsWhereItArrives) {
  fromOtherThread(record("pay"));
  ASSERT_EQ(ran_, std::vector<std::string>{"pay"});
  EXPECT_NE(threads_[0], std::this_thread::get_id());
}

TEST_F(HostCallbackQueue, OtherThreadsWaitForTheNextTickAndRunInOrderOnTheGameThread) {
  platform::setGameThread();
  fromOtherThread(record("pay type"));
  fromOtherThread(record("pay result"));
  fromOtherThread(record("dialog"));
  EXPECT_TRUE(ran_.empty()) << "a callback from another thread ran before the tick";

  platform::runQueuedHostCallbacks();
  EXPECT_EQ(ran_, (std::vector<std::string>{"pay type", "pay result", "dialog"}));
  for (const std::thread::id& id : threads_) EXPECT_EQ(id, std::this_thread::get_id());

  platform::runQueuedHostCallbacks();
  EXPECT_EQ(ran_.size(), 3u) << "a callback ran twice";
}

TEST_F(HostCallbackQueue, OnTheGameThreadACallbackRunsAtOnce) {
  platform::setGameThread();
  platform::runOnGameThread(record("text"));
  EXPECT_EQ(ran_, std::vector<std::string>{"text"});
}

TEST_F(HostCallbackQueue, ACallbackQueuedWhileTheQueueRunsWaitsForTheNextTick) {
  platform::setGameThread();
  fromOtherThread([this] {
    ran_.push_back("first");
    // Game code answering the host again, from a thread of the host's.
    fromOtherThread(record("second"));
  });
  platform::runQueuedHostCallbacks();
  EXPECT_EQ(ran_, std::vector<std::string>{"first"});
  platform::runQueuedHostCallbacks();
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HostCallbackQueue, ManyThreadsAtOnceLoseNothing) {
  platform::setGameThread();
  int count = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&count] {
      for (int i = 0; i < 250; ++i) platform::runOnGameThread([&count] { ++count; });
    });
  }
  for (std::thread& thread : threads) thread.join();
  platform::runQueuedHostCallbacks();
  EXPECT_EQ(count, 1000);
}

TEST_F(HostCallbackQueue, AWaitForAnAnswerEndsWhenItArrivesFromTheHostsThread) {
  platform::setGameThread();
  const uint64_t before = platform::hostCallbackCount();
  // Nothing has arrived: the wait gives up after its limit.
  EXPECT_FALSE(platform::waitForHostCallbacks(before + 1, std::chrono::milliseconds(1)));

  // The host's thread answers while the game thread waits; a limit far above the normal time
  // is only a safety net.
  std::thread host([this] {
    platform::runOnGameThread(record("pay type"));
    platform::runOnGameThread(record("pay result"));
  });
  EXPECT_TRUE(platform::waitForHostCallbacks(before + 2, std::chrono::seconds(60)));
  host.join();
  EXPECT_EQ(platform::hostCallbackCount(), before + 2);
  EXPECT_TRUE(ran_.empty()) << "the answers wait for the tick";
  platform::runQueuedHostCallbacks();
  EXPECT_EQ(ran_, (std::vector<std::string>{"pay type", "pay result"}));

  // An answer on the game thread itself runs at once and counts too.
  platform::runOnGameThread(record("text"));
  EXPECT_TRUE(platform::waitForHostCallbacks(before + 3, std::chrono::milliseconds(0)));
}

TEST_F(HostCallbackQueue, AGameThatEndsDropsWhatWaitsForIt) {
  platform::setGameThread();
  fromOtherThread(record("late"));
  platform::clearGameThread();
  platform::runQueuedHostCallbacks();
  EXPECT_TRUE(ran_.empty());
}

}  // namespace
