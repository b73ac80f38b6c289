#pragma once
// A throwaway PostgreSQL cluster from Debian's packages for tests that need a real server:
// initdb into a scratch folder, the server reached only through a Unix socket in that folder
// (so clusters of tests running at once never meet), stopped by its pid when the object goes.
// PostgreSQL refuses to run as root, so as root (CI) the cluster belongs to "nobody".
// One cluster per test program is enough: freshDatabase() hands each test its own database.
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "logic/scratch_dir.h"

namespace test_support {

class PostgresCluster {
 public:
  PostgresCluster() {
    const std::string bin = binaries();
    if (bin.empty()) {
      problem_ =
          "no PostgreSQL server found under /usr/lib/postgresql (tools/debian-packages.txt "
          "installs it)";
      return;
    }
    data_ = scratch_.path() + "data";
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody) {
        problem_ = "running as root and there is no user 'nobody' to own the cluster";
        return;
      }
      uid_ = nobody->pw_uid;
      gid_ = nobody->pw_gid;
      if (chown(scratch_.path().c_str(), uid_, gid_) != 0) {
        problem_ = "cannot hand the scratch folder to 'nobody'";
        return;
      }
    }
    const std::string log = scratch_.path() + "server.log";
    if (run({bin + "/initdb", "-D", data_, "-U", kUser, "--auth=trust", "--no-sync", "-E", "UTF8",
             "--locale=C"},
            scratch_.path() + "initdb.log") != 0) {
      problem_ = "initdb failed; see " + scratch_.path() + "initdb.log";
      return;
    }
    port_ = freePort();
    // No TCP at all: the socket in the scratch folder is the only way in. Durability is not
    // what these tests check, so the cluster skips its syncs.
    pid_ =
        spawn({bin + "/postgres", "-D", data_, "-k", scratch_.path(), "-p", std::to_string(port_),
               "-c", "listen_addresses=", "-c", "fsync=off", "-c", "synchronous_commit=off", "-c",
               "full_page_writes=off", "-c", "max_connections=200"},
              log);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (PQping(address("postgres").c_str()) != PQPING_OK) {
      int status = 0;
      if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) == pid_ ||
          std::chrono::steady_clock::now() > end) {
        pid_ = -1;
        problem_ = "the PostgreSQL server did not start; see " + log;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~PostgresCluster() {
    // A forked test child that exits must not stop its parent's cluster.
    if (pid_ > 0 && getpid() == owner_) {
      kill(pid_, SIGINT);  // fast shutdown: ends the sessions, then the server
      waitpid(pid_, nullptr, 0);
    }
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // The server's process (its sessions are its children), or -1 when it does not run.
  pid_t pid() const { return pid_; }

  // Empty when the cluster runs; otherwise why it does not.
  const std::string& problem() const { return problem_; }

  // A new empty database; its postgresql:// address, or empty (and problem() says why).
  std::string freshDatabase() {
    if (pid_ <= 0) return {};
    const std::string name = "test" + std::to_string(++databases_);
    PGconn* conn = PQconnectdb(address("postgres").c_str());
    PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    const bool made = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!made) problem_ = std::string("CREATE DATABASE failed: ") + PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
    return made ? address(name) : std::string();
  }

  std::string address(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + scratch_.path() +
           "&port=" + std::to_string(port_) + "&user=" + kUser;
  }

  // The cluster of this test program, started on first use.
  static PostgresCluster& shared() {
    static PostgresCluster cluster;
    return cluster;
  }

 private:
  static constexpr const char* kUser = "lumerath";

  static std::string binaries() {
    // The newest version installed.
    std::string best;
    int bestVersion = -1;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
      const std::string bin = entry.path().string() + "/bin";
      const int version = std::atoi(entry.path().filename().c_str());
      if (std::filesystem::exists(bin + "/postgres") && version > bestVersion) {
        best = bin;
        bestVersion = version;
      }
    }
    return best;
  }

  static int freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 54321;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
      port = ntohs(a.sin_port);
    }
    close(s);
    return port;
  }

  // Starts a program as the cluster's owner with its output into `log`; its pid.
  pid_t spawn(const std::vector<std::string>& args, const std::string& log) const {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      if (uid_ != 0 && fchown(out, uid_, gid_) != 0) _exit(126);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      close(out);
    }
    if (uid_ != 0 && (setgid(gid_) != 0 || setuid(uid_) != 0)) _exit(126);
    setsid();  // a ^C meant for the tests reaches the cluster only through our own stop
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }

  int run(const std::vector<std::string>& args, const std::string& log) const {
    const pid_t pid = spawn(args, log);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchDir scratch_;
  std::string data_;
  std::string problem_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  int port_ = 0;
  pid_t pid_ = -1;
  pid_t owner_ = getpid();
  int databases_ = 0;
};

}  // namespace test_support
