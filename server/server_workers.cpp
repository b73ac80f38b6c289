/*
 * Runs the server as several forked processes on the same two ports, with the parent only
 * supervising. The parent first reserves both ports, then forks the workers and counts one ready
 * byte from each over a pipe before it announces the ports. After that it sleeps in sigwait(): a
 * worker killed by a signal is replaced, while one that exits by itself, or a stop signal to the
 * parent, ends them all. Signals are blocked before the first fork so that none is missed between
 * these steps.
 */
#include "server_workers.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "diagnostics.h"

namespace server {
namespace {

// A bound socket that does not listen: it holds a chosen port for the workers, which bind it
// too, and takes no connection itself. -1 when the port cannot be had.
int reservePort(const std::string& host, int& port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
      error != 0) {
    diagnostic("lumerath_server: cannot hold a port on " + host + ": " + gai_strerror(error));
    return -1;
  }
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Must be set before bind(), and on the workers' sockets too, or they could not bind a port that
  // is already held here.
  setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const bool bound = fd >= 0 && bind(fd, found->ai_addr, found->ai_addrlen) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  freeaddrinfo(found);
  if (!bound) {
    diagnostic("lumerath_server: cannot hold port " + std::to_string(port) + " on " + host + ": " +
               std::strerror(errno));
    if (fd >= 0) close(fd);
    return -1;
  }
  // For port 0 the kernel has picked one; it is written back so that every worker, replacements
  // included, binds that same port.
  port = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  return fd;
}

}  // namespace

int runWorkers(const ProgramOptions& options,
               const std::function<int(const ProgramOptions& worker, int readyFd)>& serve,
               const std::function<void(int gamePort, int httpPort)>& announce) {
  ProgramOptions worker = options;
  worker.server.sharePorts = true;
  int gameHold = reservePort(options.server.host, worker.server.port);
  int httpHold = gameHold < 0 ? -1 : reservePort(options.server.host, worker.server.httpPort);
  if (httpHold < 0) {
    if (gameHold >= 0) close(gameHold);
    return 1;
  }
  int readyPipe[2];
  if (pipe(readyPipe) != 0) return 1;

  // The signals wait for sigwait() below; each worker takes them back as they were.
  sigset_t watched, previous;
  sigemptyset(&watched);
  for (int s : {SIGINT, SIGTERM, SIGCHLD}) sigaddset(&watched, s);
  // Blocked before any fork: a worker that dies during startup leaves SIGCHLD pending, and the
  // later sigwait() still gets it.
  sigprocmask(SIG_BLOCK, &watched, &previous);
  std::set<pid_t> workers;
  auto startWorker = [&](int readyFd) {
    // Output still buffered would otherwise be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      sigprocmask(SIG_SETMASK, &previous, nullptr);
      // Only the parent holds these; a replacement worker starts after they are closed.
      for (int fd : {readyPipe[0], readyFd < 0 ? readyPipe[1] : -1, gameHold, httpHold})
        if (fd >= 0) close(fd);
      const int code = serve(worker, readyFd);
      std::fflush(nullptr);
      // Skips the exit handlers and static destructors inherited from the parent, hence the flush
      // by hand just before.
      _exit(code);
    }
    if (pid > 0) {
      workers.insert(pid);
      diagnostic("lumerath_server: worker " + std::to_string(pid) + " started");
    }
    return pid > 0;
  };
  auto stopAll = [&] {
    // All are signalled before any is waited for, so they shut down side by side.
    for (pid_t pid : workers) kill(pid, SIGTERM);
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    workers.clear();
  };

  bool started = true;
  for (int i = 0; i < options.workers && started; ++i) started = startWorker(readyPipe[1]);
  // The parent must give up its own write end, or read() below would never see the end of the pipe
  // after a worker failed. If 3 of 4 workers report and no process holds the write end any more,
  // read() returns 0 and `ready` stays 3.
  close(readyPipe[1]);
  readyPipe[1] = -1;
  int ready = 0;
  char byte;
  while (started && ready < options.workers && read(readyPipe[0], &byte, 1) == 1) ++ready;
  // The ports were held until the workers had reported. Setting -1 also tells replacement workers
  // that there is nothing to close.
  for (int* fd : {&readyPipe[0], &gameHold, &httpHold}) {
    close(*fd);
    *fd = -1;
  }
  if (ready < options.workers) {
    diagnostic("lumerath_server: " + std::to_string(options.workers - ready) + " of " +
               std::to_string(options.workers) + " workers did not start");
    stopAll();
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return 1;
  }
  announce(worker.server.port, worker.server.httpPort);

  int exitCode = 0;
  for (bool stopping = false; !stopping;) {
    int received = 0;
    sigwait(&watched, &received);
    if (received != SIGCHLD) break;
    int status = 0;
    // Several exits can merge into one pending SIGCHLD, so all ended workers are collected on each
    // wake-up.
    for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
      workers.erase(pid);
      if (WIFSIGNALED(status)) {
        diagnostic("lumerath_server: worker " + std::to_string(pid) + " ended by signal " +
                   std::to_string(WTERMSIG(status)) + "; starting another");
        if (!startWorker(-1)) stopping = true;
      } else {
        diagnostic("lumerath_server: worker " + std::to_string(pid) + " ended with code " +
                   std::to_string(WEXITSTATUS(status)) + "; stopping the others");
        // Even code 0 stops the others. If several exit in the same pass, the last one collected
        // gives the code returned.
        exitCode = WEXITSTATUS(status);
        stopping = true;
      }
    }
  }
  stopAll();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return exitCode;
}

}  // namespace server
