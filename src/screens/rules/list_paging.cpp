#include "screens/rules/list_paging.h"

int ListPaging::rowShown(int row, int held, int total) {
  if (waiting_ || held <= 0 || row != held - 1 || held >= total) return -1;
  waiting_ = true;
  return held;
}
