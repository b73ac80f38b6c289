#pragma once
// Timed input scripts for headless and repeatable runs. One command a line:
//   at <seconds> <verb> args...
// Blank lines and lines starting with '#' are ignored. Arguments are words or "quoted text"
// (\" and \\ inside quotes). Verbs live in a registry so game code can add its own; the
// host registers tap, down, move, up, key, text, dialog, screenshot and quit.

#include <functional>
#include <string>
#include <vector>

struct ScriptCommand {
  double at = 0;  // seconds of game time since the start of the run
  std::string verb;
  std::vector<std::string> args;
  int line = 0;  // in the script file, for messages
};

class ScriptVerbs {
 public:
  // Tells why `args` do not suit the verb, or returns true.
  using Check = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
  using Run = std::function<void(const ScriptCommand&)>;

  // A later add() of the same verb replaces the earlier one.
  void add(const std::string& verb, Check check, Run run);
  bool has(const std::string& verb) const;
  bool check(const ScriptCommand& command, std::string& error) const;
  void run(const ScriptCommand& command) const;

  // Checks for the usual argument shapes.
  static Check numbers(int count);                      // `count` finite numbers
  static Check integer();                               // one whole number >= 0
  static Check choice(std::vector<std::string> words);  // one of `words`
  static Check text();                                  // exactly one argument
  static Check fileName();                              // a plain name: letters, digits, - _ .
  static Check none();

 private:
  struct Entry {
    std::string verb;
    Check check;
    Run run;
  };
  const Entry* find(const std::string& verb) const;
  std::vector<Entry> entries_;
};

// Parses `text` (named `name` in messages) into commands sorted by time; commands at the same
// time keep their order in the file. False with "name:line: reason" in `error` at the first
// bad line: a script is run whole or not at all.
bool parseScript(const std::string& text, const std::string& name, const ScriptVerbs& verbs,
                 std::vector<ScriptCommand>& out, std::string& error);

// Plays parsed commands against the run's own clock.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  // Runs, in order, every command due at or before `now` that has not run yet. A command may
  // schedule nothing itself; the host's verbs queue their effects for the coming frame.
  void runDue(double now, const ScriptVerbs& verbs);
  bool finished() const { return next_ >= commands_.size(); }

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
};
