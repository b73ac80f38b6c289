/*
 * Passes photo bytes to the upload entry point with the game offline and checks the file it leaves
 * in the writable folder, or the single diagnostic line when that folder does not exist.
 */
#include "logic/photo_upload.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "logic/diagnostic_capture.h"
#include "logic/offline_game.h"

namespace {

TEST_F(OfflineGameTest, ThePickedPhotoIsWrittenWholeToTheTemporaryFolder) {
  // The explicit length keeps the bytes after the embedded zero, where a plain C string would end.
  const std::string jpeg("\xFF\xD8\xFF\xE0 photo \0 bytes \xFF\xD9", 20);
  nativeUploadPhoto(jpeg.data(), static_cast<int>(jpeg.size()));
  std::ifstream file(dir_.path() + "headTmp.jpg", std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string written((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(written, jpeg);

  nativeUploadPhoto(jpeg.data(), 0);  // nothing to upload: the file stays as it was
  // Shorter than the first photo, so a tail left over from it would show.
  nativeUploadPhoto("short", 5);
  std::ifstream again(dir_.path() + "headTmp.jpg", std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, "short");  // replaced, not appended
}

TEST_F(OfflineGameTest, APhotoThatCannotBeWrittenIsNotUploaded) {
  host_.setWritableDirectory(dir_.path() + "missing-folder/");
  DiagnosticCapture diagnostics;
  nativeUploadPhoto("jpeg", 4);
  EXPECT_EQ(diagnostics.lines().size(), 1u);
  EXPECT_TRUE(diagnostics.saw("headTmp.jpg: cannot be written"));
}

}  // namespace
