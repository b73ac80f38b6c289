/*
 * Grants one page request at a time, remembering where it started.
 */
#include "screens/rules/list_paging.h"

int ListPaging::rowShown(int row, int held, int total) {
  if (waiting_ || held <= 0 || row != held - 1 || held >= total || held == lastStart_) return -1;
  waiting_ = true;
  lastStart_ = held;
  return held;
}
