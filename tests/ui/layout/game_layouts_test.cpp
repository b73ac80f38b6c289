// The game's own layouts against what the code expects of them.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ui/layout/game_layout_check.h"
#include "ui/layout_text.h"

namespace {

const std::string kAssets = std::string(LUMERATH_SOURCE_DIR) + "/assets";

TEST(GameLayouts, EveryLayoutAndVariantHasTheNodesTheCodeUses) {
  const std::vector<std::string> problems = CheckAllGameLayouts(kAssets);
  for (const std::string& line : problems) ADD_FAILURE() << line;
  for (const GameLayout& layout : GameLayouts()) {
    const std::string base = std::string(layout.file).substr(0, std::strlen(layout.file) - 5);
    for (const char* suffix : {"", "-hd", "-5hd", "-ipad"}) {
      EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/" + base + suffix + ".zvui"))
          << base << suffix;
    }
  }
}

TEST(GameLayouts, CheckNamesMissingTagsWrongKindsAndMissingPictures) {
  ui_test::LayoutFiles files;
  const GameLayout expected{"x.zvui", "test", {{5, 1, "icon"}, {6, 3, "count"}, {7, 0, "any"}}};
  // Tag 5 is a sprite as expected; 6 is a sprite, not a label; 7 is missing; "a.png" is not
  // among the (empty) assets folder.
  const std::string path =
      files.write("x.zvui", ui_test::document(ui_test::sprite(5) + ui_test::sprite(6)));
  const std::vector<std::string> problems = CheckGameLayoutFile(path, expected, files.folder());
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("tag 6 (count) is a sprite, the code expects a label"),
            std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("no tag 7 (any)"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("\"a.png\""), std::string::npos) << problems[2];
  EXPECT_EQ(CheckGameLayoutFile(files.folder() + "/none.zvui", expected, "").size(), 1u);
}

}  // namespace
