/*
 * Chooses the page for a released container and moves it there frame by frame: startScroll fixes
 * the target, direction and sub-status, then step takes the current x on each frame until it
 * clears the scrolling flag.
 */
#include "screens/rules/menu_paging.h"

#include <cmath>

#include "logic/game_status.h"

int MenuPaging::SnapPage(float containerX, float pageWidth) {
  if (containerX > 0) return 0;
  if (containerX < -3 * pageWidth) return 2;
  if (containerX > -0.5f * pageWidth) return 0;
  if (containerX > -1.5f * pageWidth) return 1;
  return 2;
}

int MenuPaging::SubStatusOfPage(int page) {
  switch (page) {
    case 0:
      return kSubStatusMenuContestPage;
    case 1:
      return kSubStatusMenuItemPage;
    case 2:
      return kSubStatusMenuRecommendPage;
    default:
      return kSubStatusDefault;
  }
}

int MenuPaging::PageOfSubStatus(int subStatus) {
  switch (subStatus) {
    case kSubStatusMenuContestPage:
      return 0;
    case kSubStatusMenuItemPage:
      return 1;
    case kSubStatusMenuRecommendPage:
      return 2;
    default:
      return -1;
  }
}

void MenuPaging::startScroll(float fromX, int page, float pageWidth) {
  targetX_ = -page * pageWidth;
  step_ = targetX_ > fromX ? kScrollStep : -kScrollStep;
  targetSubStatus_ = SubStatusOfPage(page);
  scrolling_ = true;
}

float MenuPaging::step(float x) {
  if (!scrolling_) return x;
  const float left = targetX_ - x;
  // With 100 points left and a step of 120 the target itself is returned, so the container does
  // not overshoot the page.
  if (std::fabs(step_) >= std::fabs(left)) {
    scrolling_ = false;
    return targetX_;
  }
  return x + step_;
}
