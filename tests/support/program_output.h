#pragma once
// Runs one of our programs to its end with its standard output and standard error kept apart,
// for tests of what a user sees on which stream and which exit code ends it. No shell is
// involved, so arguments need no quoting.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#ifndef LUMERATH_TEST_EMULATOR
#define LUMERATH_TEST_EMULATOR ""
#endif

namespace test_support {

struct ProgramOutput {
  int exitCode = -1;  // -1 when it did not end by itself within the safety net, or did not start
  std::string out;
  std::string err;
};

// A safety net far above the normal time: a program that is still running then is killed.
inline ProgramOutput runProgramStreamsApart(
    const std::vector<std::string>& args,
    std::chrono::seconds safetyNet = std::chrono::seconds(120)) {
  ProgramOutput result;
  int out[2], err[2];
  if (args.empty() || pipe(out) != 0) return result;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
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
  close(err[1]);
  const auto end = std::chrono::steady_clock::now() + safetyNet;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = pid > 0 ? 2 : 0;
  while (open > 0 && std::chrono::steady_clock::now() < end) {
    if (poll(fds, 2, 200) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(count));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  if (pid <= 0) return result;
  int status = 0;
  if (open > 0) kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  if (open == 0 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

// One command line and what the user must see: with exit code 0 (--help) `text` on stdout and
// nothing on stderr; with any other code one line on stderr that starts with the program's
// name and holds `text`, and nothing on stdout.
struct OptionCase {
  std::vector<std::string> args;
  int exitCode;
  std::string text;
};

inline void expectOptionCases(const std::string& program, const std::vector<OptionCase>& cases) {
  const std::string name = std::filesystem::path(program).filename().string();
  for (const OptionCase& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), program);
    const ProgramOutput run = runProgramStreamsApart(args);
    std::string given;
    for (const std::string& arg : c.args) given += " " + arg;
    SCOPED_TRACE(name + given);
    EXPECT_EQ(run.exitCode, c.exitCode);
    const std::string& shown = c.exitCode == 0 ? run.out : run.err;
    EXPECT_NE(shown.find(c.text), std::string::npos) << "printed: " << shown;
    EXPECT_EQ(c.exitCode == 0 ? run.err : run.out, "");
    if (c.exitCode != 0) {
      EXPECT_EQ(shown.rfind(name + ": ", 0), 0u) << shown;
      EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    }
  }
}

}  // namespace test_support
