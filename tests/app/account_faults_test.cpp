// The account changes of a whole game, played by the desktop program's headless player against
// the real server program, through a proxy that breaks the link on purpose. Each case applies
// one kind of fault to the first request of every change the player makes (registration, the
// store purchase's report, the three exchanges, buying a round's items and the score report); the
// game and the server have to get over it on their own, the player only pressing Retry and pressing
// again what the game said had failed. Afterwards the server holds what the player did, each change
// once, and the game shows what the server holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "logic/scratch_dir.h"
#include "net/cutting_proxy.h"
#include "net/server_process.h"
#include "support/account_fault_kinds.h"

namespace {

using account_faults::Fault;
using account_faults::nameOf;
using net_test::CuttingProxy;

// The requests that change the account, in the order the headless player first sends them. The
// round's heart is taken by the server with its 2004, so this game sends no hearts report
// (2018) on the way.
const int kChanges[] = {1003, 2016, 2006, 2008, 2014, 2004, 2009};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Totals {
  long long gold = 0;
  long long diamonds = 0;
  long long level = 0;
  long long experience = 0;
  long long slots = 0;
  long long hearts = 0;
  bool operator==(const Totals&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Totals& t) {
  return out << "gold " << t.gold << ", diamonds " << t.diamonds << ", level " << t.level
             << ", experience " << t.experience << ", item slots " << t.slots << ", hearts "
             << t.hearts;
}

// The server's database file, read (and made to fail) beside the running server.
class Database {
 public:
  explicit Database(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool run(const std::string& sql) {
    std::lock_guard<std::mutex> lock(mutex_);
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The rows of a query, one line each, columns apart by spaces.
  std::string rows(const std::string& sql) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return all;
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const unsigned char* text = sqlite3_column_text(s, i);
        all += std::string(i ? " " : "") + (text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      all += "\n";
    }
    sqlite3_finalize(s);
    return all;
  }
  long long number(const std::string& sql) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* s = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      value = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    return value;
  }
  // Every write of an account row fails from now on (the server answers 11), until heal().
  void failWrites() {
    run("CREATE TRIGGER IF NOT EXISTS fault_u BEFORE UPDATE ON accounts BEGIN SELECT "
        "RAISE(ABORT, 'fault'); END");
    run("CREATE TRIGGER IF NOT EXISTS fault_i BEFORE INSERT ON accounts BEGIN SELECT "
        "RAISE(ABORT, 'fault'); END");
  }
  void heal() {
    run("DROP TRIGGER IF EXISTS fault_u");
    run("DROP TRIGGER IF EXISTS fault_i");
  }

 private:
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

// One run of the desktop program, its output in a file.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::string& output) {
    pid_ = fork();
    if (pid_ == 0) {
      const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
      }
      // The test's sockets must not live on in the game.
      for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
      std::vector<char*> argv;
      std::vector<std::string> copy = args;
      // In a cross build the program is for another processor: its emulator runs it.
      if (std::string emulator = LUMERATH_TEST_EMULATOR; !emulator.empty())
        copy.insert(copy.begin(), emulator);
      for (auto& arg : copy) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~GameProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Whether it has ended; its wait status in `status` then.
  bool ended(int& status) {
    if (pid_ <= 0) return true;
    if (waitpid(pid_, &status_, WNOHANG) != pid_) return false;
    pid_ = -1;
    status = status_;
    return true;
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

// What the player did, from the headless player's lines: each change it asked for, with what
// the game showed it would cost and bring, and each round's score. Registration brings
// 2000 gold, 20 diamonds and a welcome award of 5; the first app's download pays 200 gold, once
// per player, and says so. A cut link can lose the download's answer after the server paid it;
// the game's second ask then hears "already paid" and shows nothing, so where the player asked
// and the server holds the claim (`rewardClaimed`), the reward counts too.
Totals whatThePlayerDid(const std::vector<std::string>& outputs, bool rewardClaimed) {
  Totals t{2000, 25, 1, 0, 3, 5};
  bool downloaded = false, askedForDownload = false;
  const std::regex buy("autoplay: act buy (\\w+) quantity (\\d+) price (\\d+)");
  const std::regex start("autoplay: act start gold (\\d+) diamonds (\\d+)");
  const std::regex score("final score: (\\d+)");
  for (const std::string& output : outputs) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
      std::smatch m;
      if (std::regex_search(line, m, buy)) {
        const long long quantity = std::stoll(m[2]), price = std::stoll(m[3]);
        t.diamonds -= price;
        if (m[1] == "diamonds") t.diamonds += quantity;
        if (m[1] == "gold") t.gold += quantity;
        if (m[1] == "hearts") t.hearts += quantity;
        if (m[1] == "slots") t.slots = quantity;
      } else if (std::regex_search(line, m, start)) {
        // The server takes the round's heart with its items, even when the round is never
        // played (the game killed before it showed).
        t.gold -= std::stoll(m[1]);
        t.diamonds -= std::stoll(m[2]);
        t.hearts -= 1;
      } else if (line.find("autoplay: act download") != std::string::npos) {
        askedForDownload = true;
      } else if (line.find("autoplay: download reward shown") != std::string::npos && !downloaded) {
        downloaded = true;
        t.gold += 200;
      } else if (std::regex_search(line, m, score)) {
        // score / 500 + 1 experience and score / 100 gold; level L needs L^3 + 20, odd levels
        // pay L / 30 + 1 diamonds.
        const long long points = std::stoll(m[1]);
        t.gold += points / 100;
        t.experience += points / 500 + 1;
        while (t.experience >= t.level * t.level * t.level + 20) {
          t.experience -= t.level * t.level * t.level + 20;
          ++t.level;
          if (t.level % 2 == 1) t.diamonds += t.level / 30 + 1;
        }
      }
    }
  }
  if (!downloaded && askedForDownload && rewardClaimed) t.gold += 200;
  return t;
}

// The last "totals after login" line of a run: what the game shows once nothing waits.
bool shownTotals(const std::string& output, Totals& t) {
  const std::regex line(
      "totals after login: gold (-?\\d+), diamonds (-?\\d+), level (\\d+), experience (\\d+), "
      "hearts (\\d+), item slots (\\d+)");
  bool found = false;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    t = {std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3]),
         std::stoll(m[4]), std::stoll(m[6]), std::stoll(m[5])};
    found = true;
  }
  return found;
}

// The save file's first field: the heart count.
int savedHearts(const std::string& path) {
  const std::string saved = readAll(path);
  if (saved.size() < 4) return -1;
  return int32_t(uint8_t(saved[0]) | uint8_t(saved[1]) << 8 | uint8_t(saved[2]) << 16 |
                 uint32_t(uint8_t(saved[3])) << 24);
}

class AccountFaultsTest : public ::testing::TestWithParam<Fault> {
 protected:
  AccountFaultsTest() : dbPath_(dir_.path() + "server.db") {}

  void startServer() {
    // The headless game plays its rounds faster than real time.
    server_ = std::make_unique<net_test::ServerProcess>(
        LUMERATH_SERVER_BINARY, std::vector<std::string>{"--db", dbPath_, "--accept-fast-rounds"},
        dir_.path() + "server-" + std::to_string(++serverRuns_) + ".log");
  }

  std::vector<std::string> gameArgs() const {
    return {LUMERATH_DESKTOP_PROGRAM, "--headless",
            // Only the screenshots are drawn, and game time runs at most 40 times as fast as
            // real time: the server's replies keep up with the overlays' time-outs (a reply
            // later than that is one more fault the game must get over).
            "--draw-only-screenshots", "--speed", "40", "--resources",
            std::string(LUMERATH_SOURCE_DIR) + "/assets", "--writable", dir_.path() + "writable",
            "--screenshots", dir_.path() + "shots", "--seed", "7", "--server",
            "127.0.0.1:" + std::to_string(proxy_->port()), "--http",
            "127.0.0.1:" + std::to_string(httpPort_), "--autoplay", "--nickname", "Tester"};
  }

  std::string printed() const {
    std::string all;
    for (size_t i = 0; i < outputs_.size(); ++i)
      all += "--- game run " + std::to_string(i + 1) + "\n" + outputs_[i];
    for (int i = 1; i <= serverRuns_; ++i)
      all += "--- server run " + std::to_string(i) + "\n" +
             readAll(dir_.path() + "server-" + std::to_string(i) + ".log");
    return all;
  }

  ScratchDir dir_;
  std::string dbPath_;
  int serverRuns_ = 0;
  unsigned short httpPort_ = 0;
  std::unique_ptr<net_test::ServerProcess> server_;
  std::unique_ptr<CuttingProxy> proxy_;
  std::vector<std::string> outputs_;
};

TEST_P(AccountFaultsTest, TheServerHoldsEveryChangeOnceAndTheGameShowsIt) {
  const Fault fault = GetParam();
  startServer();
  ASSERT_TRUE(server_->started());
  httpPort_ = server_->httpPort();
  proxy_ = std::make_unique<CuttingProxy>(server_->gamePort());
  Database database(dbPath_);

  // The faults, each on the first request of every change (or on its reply).
  std::mutex mutex;
  std::set<int> faultDone;  // changes whose fault has happened
  std::atomic<bool> serverKilled{false};
  std::atomic<pid_t> game{-1};
  std::atomic<int> gameKills{0};
  auto firstTime = [&](int command) {
    std::lock_guard<std::mutex> lock(mutex);
    return faultDone.insert(command).second;
  };
  auto isChange = [](int command) {
    return std::find(std::begin(kChanges), std::end(kChanges), command) != std::end(kChanges);
  };
  switch (fault) {
    case Fault::kRequestLost:
    case Fault::kReplyLost:
    case Fault::kCutAfterRequest:
      for (int command : kChanges) {
        proxy_->arm(command, fault == Fault::kRequestLost ? CuttingProxy::Fault::kSwallowRequest
                             : fault == Fault::kReplyLost ? CuttingProxy::Fault::kLoseReplyThenCut
                                                          : CuttingProxy::Fault::kCutAfterRequest);
      }
      break;
    case Fault::kErrorAnswer: {
      // The database fails while the server handles the request, and only then.
      auto failing = std::make_shared<std::atomic<int>>(0);
      proxy_->observe([&, failing](int command, bool reply) {
        if (!isChange(command)) return;
        if (!reply && firstTime(command)) {
          *failing = command;
          database.failWrites();
        } else if (reply && *failing == command) {
          database.heal();
          *failing = 0;
        }
      });
      break;
    }
    case Fault::kServerRestarted:
    case Fault::kGameRestarted:
      // The change is made and answered; the answer is lost with the program that is killed.
      for (int command : kChanges) proxy_->arm(command, CuttingProxy::Fault::kLoseReplyThenCut);
      proxy_->observe([&](int command, bool reply) {
        if (!reply || !isChange(command) || !firstTime(command)) return;
        std::lock_guard<std::mutex> lock(mutex);
        if (fault == Fault::kServerRestarted) {
          kill(server_->pid(), SIGKILL);
          serverKilled = true;
        } else if (const pid_t pid = game; pid > 0) {
          kill(pid, SIGKILL);
          ++gameKills;
        }
      });
      break;
  }

  // The game runs until its player has played the game through; a killed game is started
  // again on the same folder, and its player plays the game again from the start.
  // A safety net only, far above the normal time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(15);
  int status = 0;
  for (;;) {
    const std::string output = dir_.path() + "game-" + std::to_string(outputs_.size() + 1) + ".txt";
    const int killsBefore = gameKills;
    {
      GameProcess run(gameArgs(), output);
      game = run.pid();
      while (!run.ended(status)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << printed() << readAll(output);
        if (serverKilled.exchange(false)) {
          std::lock_guard<std::mutex> lock(mutex);
          server_->kill();
          startServer();
          ASSERT_TRUE(server_->started());
          proxy_->setServerPort(server_->gamePort());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      game = -1;
    }
    outputs_.push_back(readAll(output));
    if (gameKills == killsBefore) break;
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed();
  EXPECT_EQ(outputs_.back().find("did not come about"), std::string::npos) << printed();
  for (int command : kChanges) {
    EXPECT_EQ(proxy_->armedLeft(command), 0) << "the fault did not happen at " << command;
    if (fault == Fault::kErrorAnswer || fault == Fault::kServerRestarted ||
        fault == Fault::kGameRestarted) {
      EXPECT_TRUE(faultDone.count(command)) << "the fault did not happen at " << command;
    }
    EXPECT_GE(proxy_->forwarded(command), 1) << command << " never reached the server";
  }

  const Totals did =
      whatThePlayerDid(outputs_, database.number("SELECT COUNT(*) FROM app_rewards") == 1);
  Totals shown;
  ASSERT_TRUE(shownTotals(outputs_.back(), shown)) << printed();
  EXPECT_EQ(database.number("SELECT COUNT(*) FROM accounts"), 1) << "one account";
  const std::string of = " FROM accounts LIMIT 1";
  const Totals server{database.number("SELECT gold" + of), database.number("SELECT diamonds" + of),
                      database.number("SELECT level" + of),
                      database.number("SELECT experience" + of),
                      database.number("SELECT item_slots" + of),
                      // As they stand: no case lasts the 480 s a heart takes to refill.
                      database.number("SELECT refill_hearts + extra_hearts" + of)};
  EXPECT_EQ(server, did) << "server: " << server << "\nthe player did: " << did << "\n"
                         << printed() << "--- changes the server applied\n"
                         << database.rows("SELECT command, request_id FROM applied_requests");
  EXPECT_EQ(shown, server) << "shown: " << shown << "\nserver: " << server;
  EXPECT_EQ(savedHearts(dir_.path() + "writable/UserData.Info"), did.hearts) << "saved hearts";
}

INSTANTIATE_TEST_SUITE_P(EveryChange, AccountFaultsTest,
                         ::testing::Values(Fault::kRequestLost, Fault::kReplyLost,
                                           Fault::kCutAfterRequest, Fault::kErrorAnswer,
                                           Fault::kServerRestarted, Fault::kGameRestarted),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
