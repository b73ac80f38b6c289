// Runs the desktop program's developer round headless: an automatic player plays a whole
// round while it is recorded, then the recording is replayed to the same score and board.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/temp_dir.h"
#include "gameplay/rules/round_recording.h"
#include "support/emulated_program.h"

namespace {

std::string runGame(const TempDir& dir, const std::string& extra) {
  const std::string out = dir.file("out.txt");
  const std::string command = test_support::emulatedProgram(LUMERATH_DESKTOP_PROGRAM) +
                              " --headless --dev-round --resources " + LUMERATH_SOURCE_DIR +
                              "/assets --writable " + dir.file("writable") + " --screenshots " +
                              dir.file("shots") + " " + extra + " > " + out + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DevRoundRun, PlaysRecordsAndReplaysAWholeRound) {
  TempDir dir;
  const std::string played =
      runGame(dir, "--seed 11 --random-taps 400 --record " + dir.file("round.rec"));
  for (const char* shot :
       {"round-ready", "round-super-chain", "round-item", "round-pause", "round-time-over"}) {
    const std::string path = dir.file("shots") + "/" + shot + ".png";
    EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << played;
    EXPECT_NE(played.find(path), std::string::npos) << "the run names every screenshot it writes";
  }
  RoundRecording recording;
  std::string error;
  ASSERT_TRUE(RoundRecording::loadFromFile(dir.file("round.rec"), recording, error))
      << error << "\n"
      << played;
  ASSERT_TRUE(recording.finished);
  EXPECT_GT(recording.finalScore, 10000);
  EXPECT_NE(played.find("round final score: " + std::to_string(recording.finalScore) + "\n"),
            std::string::npos)
      << played;

  // Another writable folder: the replay owes nothing to what the first run left behind.
  TempDir again;
  const std::string replayed = runGame(again, "--replay " + dir.file("round.rec"));
  EXPECT_NE(
      replayed.find("replay matches the recording: score " + std::to_string(recording.finalScore)),
      std::string::npos)
      << replayed;
}

}  // namespace
