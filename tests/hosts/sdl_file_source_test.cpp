/*
 * Checks that resources read through SDL's streams have the same bytes as a plain file read. The
 * fixture points the shared FileUtils at the assets folder and at its own SdlFileSource, and
 * collects diagnostic lines. The tests go through FileUtils by name or call the source directly,
 * then look at the bytes, the error text and the collected lines.
 */
#include "engine/backends/sdl/sdl_file_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/file_source.h"
#include "engine/file_utils.h"

namespace engine::sdl {
namespace {

// Ends in a slash because file names are appended to it directly.
const std::string kAssets = std::string(LUMERATH_SOURCE_DIR) + "/assets/";

// FileUtils reading through SDL's streams, as the hosts run it.
class SdlFileSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousPaths_ = FileUtils::instance().getSearchPaths();
    FileUtils::instance().setSearchPaths({kAssets});
    FileUtils::instance().setFileSource(&source_);
    previousSink_ = setDiagnosticSink([this](const std::string& line) { lines_.push_back(line); });
  }
  // FileUtils outlives each test, so the pointer to source_ and the sink that captures this are
  // withdrawn before the fixture's members are destroyed.
  void TearDown() override {
    setDiagnosticSink(previousSink_);
    FileUtils::instance().setFileSource(nullptr);
    FileUtils::instance().setSearchPaths(previousPaths_);
  }

  SdlFileSource source_;
  std::vector<std::string> previousPaths_;
  DiagnosticSink previousSink_;
  std::vector<std::string> lines_;
};

TEST_F(SdlFileSourceTest, AResourceReadsByNameWithTheBytesOfThePlainFile) {
  for (const char* name : {"LanguageInfoEN", "DiTu.png", "Sound_Click.mp3"}) {
    const std::vector<uint8_t> bytes = FileUtils::instance().getFileData(name);
    std::vector<uint8_t> plain;
    std::string error;
    ASSERT_TRUE(PlainFileSource().read(kAssets + name, plain, error)) << name << ": " << error;
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes, plain) << name;
    EXPECT_EQ(FileUtils::instance().fullPathForFilename(name), kAssets + name);
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(SdlFileSourceTest, AMissingFileOrAFolderIsNoFileAndSaysSoOnce) {
  EXPECT_FALSE(FileUtils::instance().isFileExist("no-such-file.png"));
  EXPECT_FALSE(source_.exists(kAssets)) << "a folder counted as a file";
  // Filled beforehand, so the emptiness check below shows that a failed read clears its output.
  std::vector<uint8_t> bytes{1, 2, 3};
  std::string error;
  EXPECT_FALSE(source_.read(kAssets, bytes, error));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(error.empty());

  EXPECT_TRUE(FileUtils::instance().getFileData("no-such-file.png").empty());
  // The calls above leave one line between them. The check is fatal because lines_[0] is read
  // next.
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("no-such-file.png"), std::string::npos);
}

// On a phone a relative path names an asset; on the desktop it is relative to the working
// folder, which the tests run in (the repository's root).
TEST_F(SdlFileSourceTest, ARelativePathIsReadAsGiven) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(source_.read("assets/LanguageInfoCH", bytes, error)) << error;
  EXPECT_EQ(bytes, FileUtils::instance().getFileData("LanguageInfoCH"));
}

}  // namespace
}  // namespace engine::sdl
