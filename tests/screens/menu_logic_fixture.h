#pragma once
// The main menu as the logic manager makes one, on the frames' fixture: built with a status,
// stepped by its own update and the engine's frames.

#include <string>

#include "screens/logic_main_menu.h"
#include "screens/menu_frame_fixture.h"

class MenuLogicTest : public MenuFrameTest {
 protected:
  // A menu opening on `subStatus` and `detailStatus`; `nickname` known means no login at start.
  LogicMainMenu& menu(int subStatus = kSubStatusMenuContestPage,
                      int detailStatus = kDetailStatusDefault,
                      const std::string& nickname = "Known") {
    user()->setUserNick(nickname);
    status_.subStatus = subStatus;
    status_.detailStatus = detailStatus;
    menu_ = engine::makeRef<LogicMainMenu>();
    EXPECT_TRUE(menu_->init(nullptr, &status_, data_.get()));
    scene().addChild(menu_.get());
    step(1);
    return *menu_;
  }
  // Menu frames: the menu's own update, then the engine's.
  void step(int frames) {
    tick(frames, [this] { menu_->updateStatus(kTick); });
  }

  engine::RefPtr<LogicMainMenu> menu_;
};
