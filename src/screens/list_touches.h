#pragma once
// How a frame with a list passes a touch on: began and moved to the frame, then the list;
// ended to the list first, then the frame. On a page, a horizontal page drag ends the list's
// own scrolling instead of moving it.

#include "engine/geometry.h"

class ZVDialogFrameBase;
class ZVTableView;

namespace list_touches {

// `table` may be null (a frame without a list).
void began(ZVDialogFrameBase& frame, ZVTableView* table, const engine::Vec2& point);
void moved(ZVDialogFrameBase& frame, ZVTableView* table, const engine::Vec2& now,
           const engine::Vec2& previous);
void ended(ZVDialogFrameBase& frame, ZVTableView* table, const engine::Vec2& now,
           const engine::Vec2& previous);

}  // namespace list_touches
