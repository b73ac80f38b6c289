#include "device_id.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/diagnostics.h"

namespace {

class DeviceIdTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("lumerath-device-id-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previous_ =
        engine::setDiagnosticSink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    engine::setDiagnosticSink(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string path() const { return (folder_ / "desktop_device_id").string(); }
  std::string contents() const {
    std::ifstream in(path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
  std::vector<std::string> lines_;
  engine::DiagnosticSink previous_;
};

TEST_F(DeviceIdTest, TheIdentifierIsMadeOnceAndKeptFromRunToRun) {
  const std::string id = DeviceId(path()).get();
  ASSERT_EQ(id.size(), 8u + 32u);
  EXPECT_EQ(id.rfind("desktop-", 0), 0u);
  EXPECT_EQ(contents(), id + "\n");
  EXPECT_EQ(DeviceId(path()).get(), id);
  EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(path())));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DeviceIdTest, AWriteCutOffBeforeItsRenameKeepsTheIdentifier) {
  const std::string id = DeviceId(path()).get();
  // A later write that dies after its temporary file: the kept file is untouched.
  ASSERT_TRUE(engine::writeTemporaryFile(path(), "desk", 4));
  EXPECT_EQ(DeviceId(path()).get(), id);
}

// A full disk at first start: the identifier cannot be written. It stays the same for the
// session and is written as soon as a write succeeds, so the next run is the same player.
TEST_F(DeviceIdTest, AnIdentifierThatCannotBeWrittenServesTheSessionAndIsWrittenOnceThereIsRoom) {
  std::filesystem::create_directory(engine::temporaryPathFor(path()));  // every write fails
  DeviceId device(path());
  const std::string id = device.get();
  EXPECT_EQ(id.size(), 40u);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("desktop_device_id"), std::string::npos) << lines_[0];
  EXPECT_FALSE(std::filesystem::exists(path()));
  EXPECT_EQ(device.get(), id) << "a new identifier within the session";
  EXPECT_FALSE(device.keep());

  std::filesystem::remove(engine::temporaryPathFor(path()));  // room again
  EXPECT_EQ(device.get(), id);
  EXPECT_EQ(contents(), id + "\n");
  EXPECT_TRUE(device.keep());
  EXPECT_EQ(DeviceId(path()).get(), id) << "the next run";
  EXPECT_EQ(lines_.size(), 1u) << "one line for the whole session";
}

}  // namespace
