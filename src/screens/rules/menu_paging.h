#pragma once
// The main menu's three pages side by side in one container: page p is shown when the
// container's x is -p * W (W the window width). After a touch the container snaps to a page by
// where it was let go, then scrolls there at a fixed 120 points per frame and stops exactly on
// the page. Plain code: the menu moves its container by what this says.

// A page number: 0 contest, 1 item selection, 2 recommended apps.
class MenuPaging {
 public:
  static constexpr float kScrollStep = 120.0f;  // points per frame

  // The page a container let go at x (points) snaps to: right of the rest position -> 0;
  // past -3W -> 2; above -0.5W -> 0; above -1.5W -> 1; else 2.
  static int SnapPage(float containerX, float pageWidth);
  // Sub-status of a page (-9, -8, -7); -10 for anything else.
  static int SubStatusOfPage(int page);
  // Page of a menu sub-status (0, 1, 2); -1 for anything else.
  static int PageOfSubStatus(int subStatus);

  // Starts scrolling from fromX towards page `page`; the step's sign points at the target.
  void startScroll(float fromX, int page, float pageWidth);
  // One frame from x: the container's new x. The last step lands exactly on the target and
  // ends the scroll. Returns x unchanged while not scrolling.
  float step(float x);

  bool isScrolling() const { return scrolling_; }
  float targetX() const { return targetX_; }
  // The sub-status to set when the scroll ends; -10 before the first scroll.
  int targetSubStatus() const { return targetSubStatus_; }
  float stepSize() const { return step_; }

 private:
  bool scrolling_ = false;
  float step_ = kScrollStep;
  float targetX_ = 0.0f;
  int targetSubStatus_ = -10;
};
