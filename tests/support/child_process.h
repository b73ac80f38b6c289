#pragma once
// Runs one of our programs as a child process with its output (stdout and stderr together) on
// a pipe, for tests of what a user sees: the lines it prints, its exit status, how it takes a
// signal. No shell is involved, so arguments need no quoting.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// Tests of a cross build run under an emulator (CMake passes its name); elsewhere, none.
#ifndef LUMERATH_TEST_EMULATOR
#define LUMERATH_TEST_EMULATOR ""
#endif

namespace test_support {

// The longest a test waits for a child's output or end: a safety net far above the normal
// time, so a busy machine never trips it. Reaching it is a failure.
constexpr std::chrono::seconds kChildSafetyNet{240};

class ChildProcess {
 public:
  // Starts args[0] (a path) with the rest as its arguments, in `workingDirectory` when not empty.
  explicit ChildProcess(const std::vector<std::string>& args,
                        const std::string& workingDirectory = "") {
    int out[2];
    if (args.empty() || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
      std::vector<std::string> copy = args;
      // In a cross build our programs are for another processor: its emulator runs them.
      if (std::string emulator = LUMERATH_TEST_EMULATOR; !emulator.empty())
        copy.insert(copy.begin(), emulator);
      std::vector<char*> argv;
      for (std::string& arg : copy) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    if (pid_ < 0) {
      close(out[0]);
      return;
    }
    output_ = out[0];
  }
  // A child still running is killed: a failed test leaves no process behind.
  ~ChildProcess() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads output until it holds `text` after what was read before this call.
  ::testing::AssertionResult waitForOutput(const std::string& text) {
    const size_t from = printed_.size();
    const auto end = std::chrono::steady_clock::now() + kChildSafetyNet;
    while (printed_.find(text, from) == std::string::npos) {
      if (!readSome(end)) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" was not printed; the output was:\n"
               << printed_;
      }
    }
    return ::testing::AssertionSuccess();
  }

  void signal(int number) const {
    if (pid_ > 0 && !ended_) kill(pid_, number);
  }

  // Reads the rest of the output and waits for the end. `status` is what waitpid reports.
  ::testing::AssertionResult waitForExit(int& status) {
    if (pid_ <= 0) return ::testing::AssertionFailure() << "the program did not start";
    const auto end = std::chrono::steady_clock::now() + kChildSafetyNet;
    while (readSome(end)) {
    }
    if (std::chrono::steady_clock::now() >= end) {
      return ::testing::AssertionFailure() << "the program's end did not arrive; its output was:\n"
                                           << printed_;
    }
    waitpid(pid_, &status, 0);
    ended_ = true;
    return ::testing::AssertionSuccess();
  }

  // Everything printed so far.
  const std::string& output() const { return printed_; }

 private:
  // Appends what the pipe has; false at the end of the output or at `end`.
  bool readSome(std::chrono::steady_clock::time_point end) {
    if (output_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(output_, chunk, sizeof chunk);
    if (got <= 0) return false;
    printed_.append(chunk, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  bool ended_ = false;
  std::string printed_;
};

// What a program run to its end left: its exit code (128 + the signal when one ended it) and
// everything it printed.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

inline ProgramRun runProgram(const std::vector<std::string>& args,
                             const std::string& workingDirectory = "") {
  ChildProcess child(args, workingDirectory);
  ProgramRun run;
  int status = 0;
  if (child.waitForExit(status)) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  run.output = child.output();
  return run;
}

}  // namespace test_support
