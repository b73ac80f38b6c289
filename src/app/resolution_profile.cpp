/*
 * Maps a device class to one of four constant profiles, returned by value, and derives the art
 * scale from the two heights of a profile.
 */
#include "app/resolution_profile.h"

namespace {
constexpr tagResource kProfileA{{640, 960}, {320, 480}, "ipad"};
constexpr tagResource kProfileB{{640, 1136}, {320, 568}, "iphone5"};
constexpr tagResource kProfileC{{768, 1024}, {768, 1024}, "ipad"};
constexpr tagResource kProfileD{{320, 480}, {320, 480}, "iphone"};
}  // namespace

tagResource resolutionProfileForDeviceType(int deviceType) {
  switch (deviceType) {
    case 1:
    case 6:
      return kProfileA;
    case 2:
    case 7:
      return kProfileB;
    case 3:
    case 4:
      return kProfileC;
    default:
      return kProfileD;
  }
}

float contentScaleFactorOf(const tagResource& profile) {
  // Profile B gives 1136 / 568 = 2; a design height of zero gives 1 instead of a division by zero.
  return profile.designSize.height > 0 ? profile.size.height / profile.designSize.height : 1.0f;
}
