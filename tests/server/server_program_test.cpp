// The server program as its user starts it: what reaches its standard streams.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "socket_client.h"

namespace server {
namespace {

// Reads the whole file at `path`.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A diagnostic line must be in the log file even when the process is killed right after it:
// nothing may wait in a buffer.
TEST(ServerProgram, DiagnosticsReachAFileLineByLineBeforeAKill) {
  char logPath[] = "/tmp/lumerath_server_stderr_XXXXXX";
  const int log = mkstemp(logPath);
  ASSERT_GE(log, 0);
  int portLine[2];
  ASSERT_EQ(pipe(portLine), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(portLine[1], STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    // In a cross build the server is a program for another processor: its emulator runs it.
    const std::string emulator = LUMERATH_TEST_EMULATOR;
    std::vector<const char*> args;
    if (!emulator.empty()) args.push_back(emulator.c_str());
    for (const char* arg :
         {LUMERATH_SERVER_BINARY, "--host", "127.0.0.1", "--port", "0", "--http-port", "0"}) {
      args.push_back(arg);
    }
    args.push_back(nullptr);
    execvp(args[0], const_cast<char* const*>(args.data()));
    _exit(127);
  }
  close(portLine[1]);
  close(log);
  FILE* out = fdopen(portLine[0], "r");
  char line[256] = {};
  int gamePort = 0, httpPort = 0;
  if (out && std::fgets(line, sizeof line, out)) {
    std::sscanf(line, "lumerath_server: game port %d, http port %d", &gamePort, &httpPort);
  }
  EXPECT_GT(gamePort, 0) << "no port line on standard output: " << line;

  if (gamePort > 0) {
    const int fd = testing::connectTo(gamePort);
    testing::sendAll(fd, std::string("\0\0\0\5", 4));  // a frame length below the header
    bool closed = false;
    testing::readBytes(fd, 1, &closed);
    EXPECT_TRUE(closed) << "the broken frame did not end the connection";
    close(fd);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  if (out) std::fclose(out);
  const std::string logged = fileText(logPath);
  std::remove(logPath);
  EXPECT_NE(
      logged.find("server: closing a game connection: frame length 5 is below the header size\n"),
      std::string::npos)
      << "standard error held: " << logged;
}

}  // namespace
}  // namespace server
