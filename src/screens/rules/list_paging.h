#pragma once
// Lists the server hands out a page at a time (award mails ten a page, recommended apps five):
// the next page is asked for only when the list's last row comes into view, more exist, and
// no page is on its way. One reply, good or bad, lets the next request go; a page that
// brought nothing is not asked for again from the same place (until the list starts over),
// so a server that counts more than it sends does not keep the list asking.

class ListPaging {
 public:
  // The row `row` of a list now holding `held` entries of `total` is being shown. Returns the
  // start index of the page to ask for, or -1 when nothing should be asked. A page asked for
  // counts as on its way until replyArrived().
  int rowShown(int row, int held, int total);
  // The reply to the page on its way arrived (or failed).
  void replyArrived() { waiting_ = false; }
  // A first page is being asked for outside rowShown (on opening or a refresh).
  void firstPageRequested() {
    waiting_ = true;
    lastStart_ = 0;
  }
  bool isWaiting() const { return waiting_; }

 private:
  bool waiting_ = false;
  int lastStart_ = -1;  // the start index asked for last; -1 none
};
