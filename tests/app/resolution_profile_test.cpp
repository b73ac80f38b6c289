/*
 * Checks how a device class number becomes a resolution profile, and which profile a screen of a
 * given size ends up with. The first suite hands class numbers straight to
 * resolutionProfileForDeviceType; the second starts from a frame size, takes its class from
 * platform::deviceTypeForFrameSize and feeds that on, so the two functions are tested as a chain.
 * The cases are plain rows of expected values and share no state.
 */
#include "app/resolution_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform_services.h"

namespace {

struct ProfileCase {
  int deviceType;
  engine::Size art, design;
  const char* name;
};

class ResolutionProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ResolutionProfileTest, PicksTheProfileOfTheDeviceClass) {
  const ProfileCase c = GetParam();
  const tagResource profile = resolutionProfileForDeviceType(c.deviceType);
  EXPECT_EQ(profile.size, c.art) << "class " << c.deviceType;
  EXPECT_EQ(profile.designSize, c.design) << "class " << c.deviceType;
  EXPECT_EQ(std::string(profile.name), c.name);
  // The scale is art height over design height: 960 / 480 = 2 for A, 1136 / 568 = 2 for B, and 1
  // for C and D.
  EXPECT_FLOAT_EQ(contentScaleFactorOf(profile), c.art.height / c.design.height);
}

constexpr engine::Size kArtA{640, 960}, kDesignA{320, 480};
constexpr engine::Size kArtB{640, 1136}, kDesignB{320, 568};
constexpr engine::Size kArtC{768, 1024}, kDesignC{768, 1024};
constexpr engine::Size kArtD{320, 480}, kDesignD{320, 480};

// Classes 0, 5, 8 and -1 all get D. The name alone does not tell profiles apart, as A and C are
// both "ipad"; the sizes do.
INSTANTIATE_TEST_SUITE_P(Classes, ResolutionProfileTest,
                         ::testing::Values(ProfileCase{1, kArtA, kDesignA, "ipad"},
                                           ProfileCase{6, kArtA, kDesignA, "ipad"},
                                           ProfileCase{2, kArtB, kDesignB, "iphone5"},
                                           ProfileCase{7, kArtB, kDesignB, "iphone5"},
                                           ProfileCase{3, kArtC, kDesignC, "ipad"},
                                           ProfileCase{4, kArtC, kDesignC, "ipad"},
                                           ProfileCase{0, kArtD, kDesignD, "iphone"},
                                           ProfileCase{5, kArtD, kDesignD, "iphone"},
                                           ProfileCase{8, kArtD, kDesignD, "iphone"},
                                           ProfileCase{-1, kArtD, kDesignD, "iphone"}));

struct ScreenCase {
  float width, height;
  float designHeight;
  float scale;
};

class ScreenProfileTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenProfileTest, AScreenGetsTheProfileOfItsClassInBothOrientations) {
  const ScreenCase c = GetParam();
  // Swapping the sides must not change the class: 1280x720 and 720x1280 both expect the design
  // height 568.
  for (const auto& [w, h] : {std::pair{c.width, c.height}, std::pair{c.height, c.width}}) {
    const tagResource profile =
        resolutionProfileForDeviceType(platform::deviceTypeForFrameSize(w, h));
    EXPECT_FLOAT_EQ(profile.designSize.height, c.designHeight) << w << "x" << h;
    EXPECT_FLOAT_EQ(contentScaleFactorOf(profile), c.scale) << w << "x" << h;
  }
}

// The scale belongs to the profile's art, not to the screen: 2048x1536 is twice the size of C's
// art and still expects 1.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenProfileTest,
                         ::testing::Values(ScreenCase{1280, 720, 568, 2},    // B
                                           ScreenCase{2048, 1536, 1024, 1},  // C
                                           ScreenCase{1024, 768, 1024, 1},   // C
                                           ScreenCase{480, 320, 480, 1},     // D
                                           ScreenCase{960, 640, 480, 2}));   // A

}  // namespace
