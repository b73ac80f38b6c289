#pragma once
// Runs the local game server as a child process on free loopback ports and stops it again.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// Tests of a cross build run under an emulator (CMake passes its name); elsewhere, none.
#ifndef LUMERATH_TEST_EMULATOR
#define LUMERATH_TEST_EMULATOR ""
#endif

namespace net_test {

class ServerProcess {
 public:
  // Starts `binary --host 127.0.0.1 --port 0 --http-port 0` plus `extra`, and reads the ports
  // from its first line. started() is false when that fails. With `errorLog` its standard error
  // goes to that file instead of this process's.
  ServerProcess(std::string const& binary, std::vector<std::string> const& extra,
                std::string const& errorLog = "") {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args = {binary, "--host",      "127.0.0.1", "--port",
                                     "0",    "--http-port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    // In a cross build the server is a program for another processor: its emulator runs it.
    if (std::string emulator = LUMERATH_TEST_EMULATOR; !emulator.empty()) {
      args.insert(args.begin(), emulator);
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      if (!errorLog.empty()) {
        FILE* log = std::fopen(errorLog.c_str(), "w");
        if (log) dup2(fileno(log), STDERR_FILENO);
      }
      // The test's own sockets must not live on in the server: a link the test's side closed
      // would stay open through the copy, and its peer would never see the close.
      for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
      std::vector<char*> argv;
      for (auto& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    output_ = fdopen(out[0], "r");
    char line[256] = {};
    if (output_ && std::fgets(line, sizeof line, output_)) {
      std::sscanf(line, "lumerath_server: game port %d, http port %d", &gamePort_, &httpPort_);
    }
  }
  ~ServerProcess() {
    stop(SIGTERM);
    if (output_) std::fclose(output_);
  }
  // Kills the server at once, as a crash or the machine going down would: no clean-up runs.
  void kill() { stop(SIGKILL); }
  ServerProcess(ServerProcess const&) = delete;
  ServerProcess& operator=(ServerProcess const&) = delete;

  bool started() const { return gamePort_ > 0 && httpPort_ > 0; }
  pid_t pid() const { return pid_; }
  unsigned short gamePort() const { return static_cast<unsigned short>(gamePort_); }
  unsigned short httpPort() const { return static_cast<unsigned short>(httpPort_); }

 private:
  void stop(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  int gamePort_ = 0;
  int httpPort_ = 0;
};

}  // namespace net_test
