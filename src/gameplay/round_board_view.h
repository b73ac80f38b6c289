#pragma once
// The board as the player sees it: one engine sprite per diamond following the rules' cells,
// the bursts, hint, item icon and highlights, flames and item effects, all children of the
// board node. It only shows what RoundRules decided; no timer here changes the game.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "gameplay/round_burst_player.h"
#include "gameplay/rules/round_rules.h"

class RoundBoardView : public RoundEvents {
 public:
  // A fresh diamond sprite, not yet attached (the round copies its layout's cell template).
  using DiamondFactory = std::function<engine::RefPtr<engine::Sprite>()>;

  // `boardNode` and `rules` must outlive the view. The diamonds go into `diamondNode` (a child
  // of the board node that clips to the board, so diamonds dropping in from above stay out of
  // the lamps), or into the board node itself when it is null.
  RoundBoardView(engine::Node* boardNode, const RoundRules& rules, DiamondFactory factory,
                 engine::Node* diamondNode = nullptr);
  ~RoundBoardView() override;

  // Shows what the rules' events announced since the last sync (bursts, flames, hint, item
  // and its effects: the events only note them), then brings every diamond sprite in line
  // with its cell: made when new, moved while falling, given its colour's (or the grey)
  // picture, removed when its diamond is gone. What the accessors below report is as of the
  // last sync.
  void sync();
  // Takes everything off the board node (restart, end of the screen).
  void clear();

  engine::Sprite* diamondSprite(int cell) const;
  size_t diamondSpriteCount() const { return diamonds_.size(); }
  const std::vector<engine::RefPtr<engine::Sprite>>& hintSprites() const { return hints_; }
  engine::Sprite* itemIcon() const { return icon_.get(); }
  const std::vector<engine::RefPtr<engine::Sprite>>& itemHighlights() const { return highlights_; }
  // The item's area shows (its placement burst has opened).
  bool itemAreaShown() const {
    return icon_ && !highlights_.empty() && highlights_.front()->isVisible();
  }
  bool flamesShown() const { return !flames_.empty(); }

  void onRemovalBurst(int cell, int sprite, bool big) override;
  void onFlamesChanged(bool shown) override;
  void onHintChanged(const std::vector<int>& cells) override;
  void onItemPlaced(int itemType, int iconCell, const std::vector<int>& area) override;
  void onItemRemoved() override;
  void onTimeRewind(int iconCell, int seconds) override;
  void onSpreadCloud(int iconCell) override;
  void onBlackHole(int iconCell, const std::vector<std::pair<int, int>>& pulled) override;

  // The picture of a diamond colour, and of a missed tap.
  static const char* colourPicture(DiamondColorType colour);
  static constexpr const char* kGreyPicture = "HuiSe.png";
  // Effect sprites are scaled to the device like this.
  static float effectScale();
  static engine::RefPtr<engine::Sprite> makeSprite(const std::string& name);
  // Loads the picture makeSprite would use when no sheet has a frame of that name, so that
  // showing it later reads nothing from disk.
  static void preloadPicture(const std::string& name);

  // Where the time label sits, for the rewind's "+2" to jump to; (0, 0) leaves it in place.
  void setTimeLabelPosition(engine::Vec2 position) { timeLabel_ = position; }
  // Makes the "+2" label; without one the rewind shows no number.
  using LabelFactory =
      std::function<engine::RefPtr<engine::Node>(const std::string& text, float size)>;
  void setLabelFactory(LabelFactory factory) { labelFactory_ = std::move(factory); }

 private:
  struct Diamond {
    engine::RefPtr<engine::Sprite> sprite;
    const char* picture = nullptr;  // one of the static names above, compared by address
  };
  // What sync last brought a cell to: while its diamond, place and picture stay the same, sync
  // touches neither the sprite nor the books (a tick then reads only the board's cells).
  struct Shown {
    int handle = 0;
    engine::Vec2 at;
    const char* picture = nullptr;  // null while the diamond's burst owns its picture
  };
  // A picture looked up once per view: diamonds change pictures in many ticks.
  struct Picture {
    const char* name = nullptr;  // compared by address, as Diamond::picture
    engine::RefPtr<engine::SpriteFrame> frame;
    engine::RefPtr<engine::Texture2D> texture;  // when no sheet has the frame
  };
  engine::Vec2 positionOf(int cell) const;
  // The index of a handle's diamond in the books, -1 when it has none.
  int findDiamond(int handle) const;
  void rememberIndex(int index);
  void forgetDiamond(int index);
  // A hidden sprite whose burst has played, made visible, or a new one from the factory added
  // to the diamond layer; null when the factory fails.
  engine::RefPtr<engine::Sprite> takeDiamondSprite();
  void showPicture(engine::Sprite* sprite, const char* name);
  // Takes a diamond's sprite off the board's books, its actions stopped, for an effect that
  // ends it; null when the handle has no sprite.
  engine::RefPtr<engine::Sprite> handOverToEffect(int handle);
  void removeHints();
  void dropItem();
  void showNoted();
  void showBurst(int handle, bool big);
  void showFlames(bool shown);
  void showHint(const std::vector<int>& cells);
  void showItem(int itemType, int iconCell, const std::vector<int>& area);
  void showTimeRewind(int iconCell, int seconds);
  void showSpreadCloud(int iconCell);
  void showBlackHole(int iconCell, const std::vector<std::pair<int, int>>& pulled);

  engine::Node* board_;
  engine::Node* diamondNode_;
  const RoundRules& rules_;
  DiamondFactory factory_;
  LabelFactory labelFactory_;
  // The books: diamonds_[i] shows the diamond of handles_[i]. At most a board's worth and a
  // few; the handles stand apart so that a search reads a few cache lines, and nothing is
  // allocated per diamond.
  std::vector<int> handles_;
  std::vector<Diamond> diamonds_;
  // A guess at each handle's index in the books, by its low bits: found at once for every
  // handle the books hold unless two of them share the bits, which findDiamond then settles by
  // searching. Handles are given out in order, so the live ones rarely share them.
  std::array<int, 256> indexGuess_{};
  std::vector<Picture> pictures_;
  std::vector<int> gone_;  // handles whose sprite now belongs to a running effect
  // Sprites whose burst has played, hidden in the diamond layer until a new diamond needs one.
  std::vector<engine::RefPtr<engine::Sprite>> spare_;
  RoundBurstPlayer bursts_;
  // What the rules' events announced since the last sync, in order.
  std::vector<std::function<void()>> noted_;
  std::array<Shown, kBoardCells> shown_{};
  std::vector<engine::RefPtr<engine::Sprite>> hints_;
  std::vector<engine::RefPtr<engine::Sprite>> flames_;
  engine::RefPtr<engine::Sprite> icon_;
  std::vector<engine::RefPtr<engine::Sprite>> highlights_;
  // Shared with the placement burst's call-back, which must not show a removed item.
  std::shared_ptr<bool> itemAlive_;
  engine::Vec2 timeLabel_;
  engine::RefPtr<engine::Animation> smallBurst_, bigBurst_;
};
