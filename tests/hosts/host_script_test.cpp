/*
 * Checks the timed scripts that drive a host. parseScript turns text into ScriptCommands, using
 * the argument shapes registered in ScriptVerbs to accept or refuse each line, and ScriptPlayer
 * then runs the commands through the same verbs as game time advances. RecordingVerbs notes what
 * ran, so order and arguments can be compared.
 */
#include "host_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The host's verb shapes, recording what runs.
struct RecordingVerbs {
  ScriptVerbs verbs;
  std::vector<std::string> ran;

  RecordingVerbs() {
    // The handlers keep this pointer, so a RecordingVerbs has to stay where it was built: a copy's
    // verbs would still write into the first object's list.
    auto record = [this](const ScriptCommand& c) {
      std::string entry = c.verb;
      for (const std::string& a : c.args) entry += "|" + a;
      ran.push_back(entry);
    };
    verbs.add("tap", ScriptVerbs::numbers(2), record);
    verbs.add("key", ScriptVerbs::choice({"back", "menu"}), record);
    verbs.add("text", ScriptVerbs::text(), record);
    verbs.add("dialog", ScriptVerbs::integer(), record);
    verbs.add("screenshot", ScriptVerbs::fileName(), record);
    verbs.add("quit", ScriptVerbs::none(), record);
  }
};

TEST(HostScript, CommandsRunInTimeOrderWhenDue) {
  RecordingVerbs r;
  std::vector<ScriptCommand> commands;
  std::string error;
  const std::string script =
      "# opening\n"
      "at 2.5 screenshot menu\n"
      "\n"
      "at 0.5 tap 320 480\r\n"
      "at 0.5 key back\n"
      "   at 1 text \"Li \\\"Lei\\\" 李雷\"\n"
      "at 3 quit\n";
  ASSERT_TRUE(parseScript(script, "run.txt", r.verbs, commands, error)) << error;
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].line, 4);  // the tap, first at 0.5 in file order

  ScriptPlayer player(commands);
  player.runDue(0.4, r.verbs);
  EXPECT_TRUE(r.ran.empty());
  // The due time is inclusive, and commands with equal times keep their file order.
  player.runDue(0.5, r.verbs);
  EXPECT_EQ(r.ran, (std::vector<std::string>{"tap|320|480", "key|back"}));
  // One large step catches up on everything due: the text at 1 runs before the screenshot at 2.5,
  // though the file has them the other way round.
  player.runDue(2.6, r.verbs);
  EXPECT_EQ(r.ran.back(), "screenshot|menu");
  EXPECT_EQ(r.ran[2], "text|Li \"Lei\" 李雷");
  EXPECT_FALSE(player.finished());
  player.runDue(2.6, r.verbs);  // nothing runs twice
  EXPECT_EQ(r.ran.size(), 4u);
  player.runDue(10, r.verbs);
  EXPECT_EQ(r.ran.back(), "quit");
  EXPECT_TRUE(player.finished());
}

TEST(HostScript, BadLinesAreRejectedWithFileAndLine) {
  struct Case {
    std::string line;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {"tap 1 2", "expected \"at"},          {"at soon tap 1 2", "expected \"at"},
      {"at -1 tap 1 2", "expected \"at"},    {"at 1", "expected \"at"},
      {"at nan tap 1 2", "expected \"at"},   {"at 1 fly 3", "unknown verb"},
      {"at 1 tap 1", "2 numbers"},           {"at 1 tap 1 y", "not a number"},
      {"at 1 key home", "back menu"},        {"at 1 dialog -1", "whole number"},
      {"at 1 dialog 1.5", "whole number"},   {"at 1 text \"open", "not closed"},
      {"at 1 text two words", "one text"},   {"at 1 screenshot ../../etc/x", "plain name"},
      {"at 1 screenshot a/b", "plain name"}, {"at 1 screenshot .hidden", "plain name"},
      {"at 1 quit now", "no arguments"},
  };
  for (const Case& c : cases) {
    RecordingVerbs r;
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(parseScript("at 0 quit\n" + c.line + "\n", "s.txt", r.verbs, commands, error))
        << c.line;
    EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.mention), std::string::npos) << c.line << " -> " << error;
    EXPECT_TRUE(commands.empty()) << "a bad script must run nothing";
  }
}

TEST(HostScript, GameCodeCanAddAndReplaceVerbs) {
  RecordingVerbs r;
  int swipes = 0;
  r.verbs.add("swipe", ScriptVerbs::numbers(4), [&](const ScriptCommand&) { ++swipes; });
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(parseScript("at 0 swipe 1 2 3 4\n", "s", r.verbs, commands, error)) << error;
  ScriptPlayer player(commands);
  player.runDue(0, r.verbs);
  EXPECT_EQ(swipes, 1);

  // Adding a known name replaces its shape, so a tap with two numbers, accepted until now, is
  // refused. The null handler is not called, as this script is only parsed.
  r.verbs.add("tap", ScriptVerbs::numbers(3), nullptr);
  EXPECT_FALSE(parseScript("at 0 tap 1 2\n", "s", r.verbs, commands, error));
}

}  // namespace
