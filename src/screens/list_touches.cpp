/*
 * Passes a touch to a frame's base-class handling and to its list, in an order that lets the frame
 * judge a drag before the list scrolls.
 */
#include "screens/list_touches.h"

#include "screens/pop_up_frame.h"
#include "ui/table_view.h"

namespace list_touches {

void began(ZVDialogFrameBase& frame, ZVTableView* table, const engine::Vec2& point) {
  // The qualified call skips virtual dispatch, so an override that forwards its touch here does
  // not end up calling itself.
  frame.ZVDialogFrameBase::DlbTouchBegan(point);
  if (table) table->ZvScrollViewTouchBegan(point);
}

void moved(ZVDialogFrameBase& frame, ZVTableView* table, const engine::Vec2& now,
           const engine::Vec2& previous) {
  frame.ZVDialogFrameBase::DlbTouchMoved(now, previous);
  if (!table) return;
  if (frame.getMoveStatus() == ZVDialogFrameBase::kHorizontal) {
    table->ZvScrollViewTouchEnded({0, 0}, {0, 0});
  } else {
    table->ZvScrollViewTouchMoved(now, previous);
  }
}

void ended(ZVDialogFrameBase& frame, ZVTableView* table, const engine::Vec2& now,
           const engine::Vec2& previous) {
  if (table) table->ZvScrollViewTouchEnded(now, previous);
  frame.ZVDialogFrameBase::DlbTouchEnded(now, previous);
}

}  // namespace list_touches
