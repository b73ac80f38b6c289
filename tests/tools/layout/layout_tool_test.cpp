// lumerath_layout check and render: every problem is one line, the last line says what was
// checked or written, and any problem makes the exit code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logic/scratch_dir.h"
#include "support/child_process.h"
#include "support/program_output.h"
#include "ui/layout_text.h"

namespace {

// Has no slash at its end, so each use adds its own. The check of the whole folder passes it as it
// is.
const std::string kAssets = std::string(LUMERATH_SOURCE_DIR) + "/assets";

// Takes the arguments by value because the tool's path is put in front of them. The result holds
// both output streams joined, in the order they reached the pipe.
test_support::ProgramRun layoutTool(std::vector<std::string> args) {
  args.insert(args.begin(), LUMERATH_LAYOUT_TOOL);
  return test_support::runProgram(args);
}

// Drops one closing newline first, since otherwise the text after the last newline would be empty:
// "a\nb\n" gives "b". Empty output gives an empty string.
std::string lastLine(std::string output) {
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output.substr(output.rfind('\n') + 1);  // npos + 1 is 0: a single line
}

TEST(LayoutToolCheck, TheGamesLayoutsAreFineAndCounted) {
  const test_support::ProgramRun run = layoutTool({"check", kAssets});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The count is part of the expected text, so a change in the number of layout files that check
  // finds under the assets must be made here as well.
  EXPECT_EQ(run.output, "40 layout files checked, all fine\n");
}

TEST(LayoutToolCheck, WhatIsNoneOfTheTenLayoutsIsRefusedInOneLine) {
  // Must outlive the loop below, because one case passes this folder to the tool and expects it to
  // exist with nothing in it.
  ScratchDir empty;
  const std::string notALayout = std::string(LUMERATH_SOURCE_DIR) + "/README.md";
  const struct {
    std::vector<std::string> args;
    std::string line;  // the start of the one problem line
  } cases[] = {
      {{"/nonexistent/XuanZheDaoJu.zvui"},
       "/nonexistent/XuanZheDaoJu.zvui: no such file or folder"},
      {{notALayout}, notALayout + ": not one of the game's ten layouts (XuanZheDaoJu, "},
      {{empty.path()}, empty.path() + ": none of the game's ten layouts is in this folder"},
      // A good folder first does not let the rest through.
      {{kAssets, "/nonexistent"}, "/nonexistent: no such file or folder"},
  };
  for (const auto& c : cases) {
    const test_support::ProgramRun run = layoutTool([&] {
      std::vector<std::string> args{"check"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      return args;
    }());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // rfind with position 0 matches only at the very start, so this is a "starts with" test. For
    // the case with two folders it also proves that the good one prints nothing ahead of the
    // problem.
    EXPECT_EQ(run.output.rfind(c.line, 0), 0u) << run.output;
    // The word "checked," directly before the number keeps a count such as 11 from passing as 1.
    EXPECT_NE(lastLine(run.output).find("checked, 1 problem"), std::string::npos) << run.output;
  }
}

TEST(LayoutToolOptions, HelpAndBadCommandLinesReachTheRightStreamWithTheRightCode) {
  // A real layout, so that each render case is refused for its options. The sizes cover trailing
  // junk, a width below 1 and a height above 8192.
  const std::string layout = kAssets + "/GouMaiJinBi.zvui";
  test_support::expectOptionCases(
      LUMERATH_LAYOUT_TOOL, {
                                {{"--help"}, 0, "render"},
                                {{"render", "--help"}, 0, "--size"},
                                {{}, 2, "A subcommand is required"},
                                {{"render", layout, "--size", "640x960junk", "--out", "x.png"},
                                 2,
                                 "--size: 640x960junk is not WxH"},
                                {{"render", layout, "--size", "0x960", "--out", "x.png"},
                                 2,
                                 "two whole numbers of 1 to 8192"},
                                {{"render", layout, "--size", "640x99999", "--out", "x.png"},
                                 2,
                                 "two whole numbers of 1 to 8192"},
                                {{"render", layout, "--frame", "--plain", "--out", "x.png"},
                                 2,
                                 "--frame excludes --plain"},
                                {{"render", layout, "--out", "/no/such/folder/x.png"},
                                 2,
                                 "/no/such/folder is no writable folder"},
                                {{"render", layout}, 2, "--out is required"},
                                {{"check", "--bogus"}, 2, "--bogus"},
                            });
}

// Googletest builds a new fixture object for each test, so the tests share neither the scratch
// folder nor the picture in it. Within one test, out() names the same file at each call.
class LayoutToolRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a build that cannot render reports
    // these tests as skipped and not as failed.
    if (!LUMERATH_LAYOUT_TOOL_RENDERS)
      GTEST_SKIP() << "this build has no SDL backend to render with";
  }
  std::string out() const { return scratch.path() + "out.png"; }
  // Returns the full path, ready to be an argument. The stream closes at the end of its statement,
  // so the text is on disk before the path is handed on.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(scratch.path() + name, std::ios::binary) << text;
    return scratch.path() + name;
  }
  ScratchDir scratch;
};

TEST_F(LayoutToolRender, AWholeLayoutIsWrittenAndSaysSo) {
  const test_support::ProgramRun run = layoutTool(
      {"render", kAssets + "/XuanZheDaoJu.zvui", "--background", "DiTu.png", "--out", out()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, out() + " written\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(out()));
}

// A problem while drawing does not stop the picture: the run still ends with a "written with" line
// for the output file, but its exit code is 1. This differs from a bad command line, which exits
// with 2.
TEST_F(LayoutToolRender, WhatCouldNotBeDrawnIsListedAndFailsTheRun) {
  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string problem;  // part of a problem line
  } cases[] = {
      {"a missing background",
       {kAssets + "/XuanZheDaoJu.zvui", "--background", "Nope.png"},
       "Nope.png"},
      {"a missing overlay",
       {kAssets + "/XuanZheDaoJu.zvui", "--with", kAssets + "/Nope.zvui"},
       "Nope.zvui: the overlay cannot be read"},
      {"a skipped element and its missing picture",
       {write("broken.zvui",
              ui_test::document(ui_test::sprite(1) + R"(<Element type="5"/>)" + "\n"))},
       "element skipped"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"render"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Added after the case's own arguments, so the table leaves out the --out option that render
    // requires.
    args.insert(args.end(), {"--out", out()});
    const test_support::ProgramRun run = layoutTool(args);
    EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
    // Searches the whole output, because the problem lines come before the closing line and a case
    // may cause more than one, as the skipped element with its missing picture does.
    EXPECT_NE(run.output.find(c.problem), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_EQ(lastLine(run.output).rfind(out() + " written with ", 0), 0u) << c.what << "\n"
                                                                           << run.output;
  }
}

}  // namespace
