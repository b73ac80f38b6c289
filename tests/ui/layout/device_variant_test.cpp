#include <gtest/gtest.h>

#include "platform/testing/test_host_services.h"
#include "ui/layout/ui_file_data_root.h"
#include "ui/layout_text.h"

namespace {

TEST(LayoutVariantName, SuffixAndFlagByDeviceType) {
  const struct {
    int deviceType;
    const char* name;
    bool highResolution;
  } cases[] = {{0, "Shop.zvui", false},      {1, "Shop-hd.zvui", true},
               {2, "Shop-5hd.zvui", true},   {3, "Shop-ipad.zvui", false},
               {4, "Shop-ipad.zvui", false}, {5, "Shop.zvui", false},
               {6, "Shop-hd.zvui", true},    {7, "Shop-5hd.zvui", true},
               {-1, "Shop.zvui", false},     {42, "Shop.zvui", false}};
  for (const auto& c : cases) {
    bool flag = !c.highResolution;
    EXPECT_EQ(ZVUIFileDataRoot::VariantNameForDevice("Shop.zvui", c.deviceType, &flag), c.name);
    EXPECT_EQ(flag, c.highResolution) << "device type " << c.deviceType;
  }
  // Too short to hold the extension: nothing to split.
  EXPECT_EQ(ZVUIFileDataRoot::VariantNameForDevice(".zv", 1, nullptr), ".zv");
}

// The plain file and only its "-hd" variant exist; each file says by its first tag which it is.
class LayoutVariantLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.write("Shop.zvui", ui_test::document(ui_test::sprite(100), 0));
    files_.write("Shop-hd.zvui", ui_test::document(ui_test::sprite(101), 1));
    const std::string folder = files_.folder() + "/";
    ui::setLayoutPathResolver([folder](const std::string& name) { return folder + name; });
    host_.addExistingFile(folder + "Shop.zvui");
    host_.addExistingFile(folder + "Shop-hd.zvui");
  }

  int loadedTag(float width, float height, bool* flag) {
    host_.setFrameSize(width, height);
    ZVUIFileDataRoot* root = ZVUIFileDataRoot::LoadForDevice("Shop.zvui", flag);
    const int tag = root->GetChildrenCount() > 0 ? root->GetChild(0)->tag : -1;
    EXPECT_EQ(root->GetRetainCount(), 1);
    root->ReleaseOnce();
    return tag;
  }

  ui_test::LayoutFiles files_;
  platform::TestHostServices host_;
};

TEST_F(LayoutVariantLoading, PicksExistingVariantElseFallsBackToPlainName) {
  const struct {
    float width, height;
    int tag;
    bool highResolution;
  } cases[] = {
      {320, 480, 100, false},   // class 0: plain name
      {640, 960, 101, true},    // class 1: "-hd" exists
      {720, 1280, 100, true},   // class 2: no "-5hd", plain file, still high resolution
      {768, 1024, 100, false},  // class 3: no "-ipad"
  };
  for (const auto& c : cases) {
    bool flag = !c.highResolution;
    EXPECT_EQ(loadedTag(c.width, c.height, &flag), c.tag) << c.width << "x" << c.height;
    EXPECT_EQ(flag, c.highResolution) << c.width << "x" << c.height;
  }
  EXPECT_EQ(loadedTag(640, 960, nullptr), 101);  // a null flag pointer is allowed
  EXPECT_TRUE(files_.lines().empty());
}

}  // namespace
