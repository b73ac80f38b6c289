#pragma once
// The recommended-apps page, page 2 of the main menu (sub-status -7), built from
// "TuiJian.zvui". It drags with the other pages. This version asks the server for the list
// (request 1010) when the page is first shown and no apps are held; the list is not drawn yet.

#include "screens/pop_up_frame.h"

class DataManager;
struct GameStatus;

class ZVMoreGames : public ZVDialogFrameBase {
 public:
  // Builds the page from the data manager's apps layout (not owned, nor the status).
  virtual bool initWithDataMgr(DataManager* dataManager, GameStatus* status);
  // Request 1010 for the apps from `startIndex` on.
  void SendRequestApplist(int startIndex);
  // The page is being scrolled to: ask for the first apps unless some are held.
  void StartIntoRecommendList();

 private:
  DataManager* dataManager_ = nullptr;
};
