// lumerath_language compile as a user runs it: a source it refuses names the file and the line,
// exits 1 and leaves no binary behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "logic/scratch_dir.h"
#include "support/child_process.h"
#include "support/program_output.h"

namespace {

TEST(LanguageToolCompile, RefusedSourcesNameTheLineAndWriteNothing) {
  const struct {
    const char* what;
    std::string source;
    std::string message;  // after "SOURCE: "
  } cases[] = {
      {"duplicate key", "a = 1\nb = 2\na = 3\n", "line 3: key \"a\" was already given on line 1"},
      {"duplicate group", "[g]\nx = 1\n[g]\n", "line 3: group [g] was already started on line 1"},
      {"invalid UTF-8", "a = 1\nb = \xe4\xb8\n", "line 2: invalid UTF-8 at byte 5"},
  };
  for (const auto& c : cases) {
    // Each case has its own folder, so a binary found at the end can only come from this run.
    ScratchDir dir;
    const std::string source = dir.path() + "Language.txt";
    const std::string binary = dir.path() + "Language";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(source, std::ios::binary) << c.source;
    const test_support::ProgramRun run =
        test_support::runProgram({LUMERATH_LANGUAGE_TOOL, "compile", source, binary});
    // Exactly 1 means a refusal: runProgram gives 127 when the program could not be executed and
    // 128 plus the signal when one ended it.
    EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
    // The output is stdout and stderr together and is compared whole, so one extra line on either
    // stream fails the case.
    EXPECT_EQ(run.output, source + ": " + c.message + "\n") << c.what;
    EXPECT_FALSE(std::filesystem::exists(binary)) << c.what;
  }
}

TEST(LanguageToolOptions, HelpAndBadCommandLinesReachTheRightStreamWithTheRightCode) {
  // This source and the binary below are real files, so the cases that name a missing output
  // folder are refused for that folder and not for their input.
  const std::string source =
      std::string(LUMERATH_SOURCE_DIR) + "/assets/language/LanguageInfoEN.txt";
  const std::string binary = std::string(LUMERATH_SOURCE_DIR) + "/assets/LanguageInfoEN";
  test_support::expectOptionCases(LUMERATH_LANGUAGE_TOOL,
                                  {
                                      {{"--help"}, 0, "compile"},
                                      {{"dump", "--help"}, 0, "stdout"},
                                      {{}, 2, "A subcommand is required"},
                                      {{"compile", "/no/such/Language.txt", "out"},
                                       2,
                                       "File does not exist: /no/such/Language.txt"},
                                      {{"compile", source, "/no/such/folder/Language"},
                                       2,
                                       "/no/such/folder is no writable folder"},
                                      {{"dump", binary, "/no/such/folder/Language.txt"},
                                       2,
                                       "/no/such/folder is no writable folder"},
                                      {{"check", source}, 2, "BINARY is required"},
                                      {{"compile", source, "out", "extra"}, 2, "extra"},
                                  });
}

TEST(LanguageToolCompile, TheGamesSourcesCompileToTheCommittedFiles) {
  for (const char* language : {"CH", "EN"}) {
    const std::string root = LUMERATH_SOURCE_DIR;
    const test_support::ProgramRun run =
        test_support::runProgram({LUMERATH_LANGUAGE_TOOL, "check",
                                  root + "/assets/language/LanguageInfo" + language + ".txt",
                                  root + "/assets/LanguageInfo" + language});
    EXPECT_EQ(run.exitCode, 0) << language << "\n" << run.output;
    // Exit code 0 is not enough: a warning on either stream fails the test too.
    EXPECT_EQ(run.output, "") << language;
  }
}

}  // namespace
