/*
 * Checks where diagnostic lines go: to an installed sink, even from several threads at once, or to
 * standard output when the sink is empty. Setting a sink returns the previous one, which each test
 * puts back at its end.
 */
#include "engine/diagnostics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The network's threads report beside the game thread: every line must arrive whole, once.
TEST(Diagnostics, LinesFromSeveralThreadsReachTheSinkWhole) {
  std::vector<std::string> lines;
  const engine::DiagnosticSink previous =
      engine::setDiagnosticSink([&](const std::string& line) { lines.push_back(line); });
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        engine::diagnostic("thread " + std::to_string(t) + " line " + std::to_string(i));
      }
    });
  }
  // Joining comes before the sink is replaced and the lines are read, since the threads still
  // write to them until then.
  for (std::thread& thread : threads) thread.join();
  engine::setDiagnosticSink(previous);

  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  // The count alone would miss one line lost and another doubled; the set catches that.
  const std::set<std::string> distinct(lines.begin(), lines.end());
  EXPECT_EQ(distinct.size(), lines.size());
  EXPECT_TRUE(distinct.count("thread 3 line 499"));
}

TEST(Diagnostics, WithoutASinkALineIsPrintedWithItsNewline) {
  const engine::DiagnosticSink previous = engine::setDiagnosticSink({});
  testing::internal::CaptureStdout();
  engine::diagnostic("进入前台");
  engine::diagnostic("Menu Clicked");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "进入前台\nMenu Clicked\n");
  engine::setDiagnosticSink(previous);
}

}  // namespace
