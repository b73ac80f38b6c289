// Runs the desktop program headless, as ./run does without a display, and checks what it
// leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/screenshot_stats.h"
#include "engine/backends/sdl/png_file.h"
#include "logic/scratch_dir.h"
#include "support/child_process.h"
#include "support/emulated_program.h"

namespace {

// Runs from the scratch folder, so nothing is found through the repository as working folder.
int runGame(const ScratchDir& dir, const std::string& extra) {
  const std::string command = "cd " + dir.path() + " && " +
                              test_support::emulatedProgram(LUMERATH_DESKTOP_PROGRAM) +
                              " --headless --resources " + LUMERATH_SOURCE_DIR +
                              "/assets --writable " + dir.path() + "writable --screenshots " +
                              dir.path() + "shots " + extra + " > " + dir.path() + "out.txt 2>&1";
  return std::system(command.c_str());
}

TEST(HeadlessRunTest, StartsTheGameAndWritesAScreenshotOfItsFirstScreen) {
  ScratchDir dir;
  ASSERT_EQ(runGame(dir, ""), 0);
  engine::Image shot, background;
  std::string error;
  ASSERT_TRUE(engine::sdl::readPng(dir.path() + "shots/menu.png", shot, error)) << error;
  ASSERT_TRUE(engine::sdl::readPng(std::string(LUMERATH_SOURCE_DIR) + "/assets/DiTu.png",
                                   background, error))
      << error;
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 960);
  // No server answers here, so the menu shows under the network dialog: a drawn screen, not a
  // blank frame. The full game's test checks the menu itself against the background.
  EXPECT_GT(statsOf(shot).spread, 0.5 * statsOf(background).spread);

  // The dictionary and the layouts came from the resource folder.
  std::ifstream out(dir.path() + "out.txt");
  const std::string printed((std::istreambuf_iterator<char>(out)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(printed.find("cannot be read"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("cannot read the layout"), std::string::npos) << printed;
}

TEST(HeadlessRunTest, EscapeAsksAndConfirmingSavesAndQuits) {
  ScratchDir dir;
  {
    std::ofstream script(dir.path() + "exit.txt");
    script << "at 0.5 key back\n"
              "at 0.6 screenshot asked\n"
              "at 1 dialog 1\n"
              "at 30 screenshot too-late\n";
  }
  ASSERT_EQ(runGame(dir, "--script " + dir.path() + "exit.txt"), 0);
  std::ifstream saved(dir.path() + "writable/UserData.Info", std::ios::binary);
  ASSERT_TRUE(saved.good());
  saved.seekg(0, std::ios::end);
  EXPECT_EQ(saved.tellg(), 31);
  EXPECT_TRUE(std::ifstream(dir.path() + "shots/asked.png").good());
  // The game ended the run long before the script's end.
  EXPECT_FALSE(std::ifstream(dir.path() + "shots/too-late.png").good());
}

TEST(HeadlessRunTest, QuitSignalsSaveTheRecordAndEndLikeTheExitDialog) {
  for (const int signal : {SIGTERM, SIGINT}) {
    ScratchDir dir;
    // The run would go on for a day of game time: only the signal ends it.
    std::ofstream(dir.path() + "long.txt") << "at 0.5 screenshot running\nat 86400 quit\n";
    test_support::ChildProcess game(
        {LUMERATH_DESKTOP_PROGRAM, "--headless", "--resources",
         std::string(LUMERATH_SOURCE_DIR) + "/assets", "--writable", dir.path() + "writable",
         "--screenshots", dir.path() + "shots", "--script", dir.path() + "long.txt"},
        dir.path());
    ASSERT_TRUE(game.waitForOutput("running.png"));
    game.signal(signal);
    int status = 0;
    ASSERT_TRUE(game.waitForExit(status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n"
                                   << game.output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.output();
    const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
    EXPECT_NE(game.output().find("lumerath: " + name + ", quitting"), std::string::npos)
        << game.output();
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "writable/UserData.Info", ec), 31u) << name;
  }
}

TEST(HeadlessRunTest, AFolderWithoutTheGamesFilesIsRefusedInOneLine) {
  ScratchDir empty;
  const struct {
    std::string folder;
    std::string problem;
  } cases[] = {
      {"/nonexistent", "no such folder"},
      {empty.path(), "none of the game's files is here"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const test_support::ProgramRun run = test_support::runProgram(
        {LUMERATH_DESKTOP_PROGRAM, "--headless", "--resources", c.folder, "--writable",
         dir.path() + "writable", "--screenshots", dir.path() + "shots"},
        dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.rfind("lumerath: --resources " + c.folder + ": " + c.problem, 0), 0u)
        << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line:\n" << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "shots")) << c.folder;
  }
}

// A headless player cut short (here by a frame limit, as by a server that never answers) must
// not end the run as a success: it names the step it was waiting for and exits 1.
TEST(HeadlessRunTest, AHeadlessPlayerThatCannotPlayThroughFailsTheRunNamingItsStep) {
  ScratchDir dir;
  const test_support::ProgramRun run = test_support::runProgram(
      {LUMERATH_DESKTOP_PROGRAM, "--headless", "--resources",
       std::string(LUMERATH_SOURCE_DIR) + "/assets", "--writable", dir.path() + "writable",
       "--screenshots", dir.path() + "shots", "--autoplay", "--frames", "20"},
      dir.path());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the run ended while the headless player waited for \"start-up\""),
            std::string::npos)
      << run.output;
}

TEST(HeadlessRunTest, TheDeveloperOptionStartsInARound) {
  ScratchDir dir;
  ASSERT_EQ(runGame(dir, "--dev-round"), 0);
  engine::Image shot;
  std::string error;
  EXPECT_TRUE(engine::sdl::readPng(dir.path() + "shots/round.png", shot, error)) << error;
}

// Drawing only the frames a screenshot is taken of changes nothing the game does: the same
// frames come out as when every frame is drawn, but for the glints of effects that move on as
// they are drawn (a frame that was not drawn would be blank or an old one).
TEST(HeadlessRunTest, DrawingOnlyScreenshotFramesGivesTheSameScreenshots) {
  ScratchDir every, few;
  for (const ScratchDir* dir : {&every, &few}) {
    std::ofstream(dir->path() + "script.txt") << "at 1.5 screenshot early\n"
                                                 "at 4 screenshot late\n"
                                                 "at 4 quit\n";
  }
  const std::string common = "--dev-round --seed 3 --script ";
  ASSERT_EQ(runGame(every, common + every.path() + "script.txt"), 0);
  ASSERT_EQ(runGame(few, common + few.path() + "script.txt --draw-only-screenshots"), 0);
  for (const char* name : {"early", "late"}) {
    engine::Image drawn, skipped;
    std::string error;
    ASSERT_TRUE(engine::sdl::readPng(every.path() + "shots/" + name + ".png", drawn, error))
        << error;
    ASSERT_TRUE(engine::sdl::readPng(few.path() + "shots/" + name + ".png", skipped, error))
        << error;
    ASSERT_EQ(drawn.rgba.size(), skipped.rgba.size()) << name;
    size_t differing = 0;
    for (size_t i = 0; i + 3 < drawn.rgba.size(); i += 4) {
      if (!std::equal(drawn.rgba.begin() + i, drawn.rgba.begin() + i + 4, skipped.rgba.begin() + i))
        ++differing;
    }
    EXPECT_LT(double(differing) / double(drawn.rgba.size() / 4), 0.15)
        << name << ": " << differing << " pixels differ";
  }
}

}  // namespace
