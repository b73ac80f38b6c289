#include "gameplay/round_board_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "platform/platform_services.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kBurstTimer = "RoundBoardView.bursts";
constexpr int kZDiamond = 0;
constexpr int kZHighlight = 1;
constexpr int kZFlame = 2;
constexpr int kZIcon = 2;
constexpr int kZEffect = 3;
constexpr float kPi = 3.14159265358979f;

RefPtr<engine::Animation> frames(const char* format, int last, float seconds) {
  return engine::Animation::createWithFrameNames(format, 1, last, seconds);
}

RefPtr<engine::Action> forever(const char* format, int last, float seconds) {
  return engine::RepeatForever::create(engine::Animate::create(frames(format, last, seconds)));
}

// Plays `animation` once on the node and then takes the node away.
RefPtr<engine::Action> playThenRemove(RefPtr<engine::Animation> animation) {
  return engine::Sequence::create(
      {engine::Animate::create(animation), engine::RemoveSelf::create()});
}

const char* itemIconPicture(int type) {
  switch (type) {
    case kItemMagicBomb:
      return "TX-ZhaDan.png";
    case kItemTimeRewind:
      return "TX-ShiJian.png";
    case kItemMagicSpread:
      return "TX-CaiPing.png";
    case kItemBlackHole:
      return "TX-HeiDong.png";
    case kItemCrystalSquare:
      return "TX-MoFang.png";
    default:
      return nullptr;
  }
}

}  // namespace

RoundBoardView::RoundBoardView(engine::Node* boardNode, const RoundRules& rules,
                               DiamondFactory factory, engine::Node* diamondNode)
    : board_(boardNode),
      diamondNode_(diamondNode ? diamondNode : boardNode),
      rules_(rules),
      factory_(std::move(factory)),
      bursts_([this](RefPtr<Sprite> sprite) {
        sprite->setVisible(false);
        spare_.push_back(std::move(sprite));
      }) {
  diamonds_.reserve(2 * kBoardCells);
  noted_.reserve(2 * kBoardCells);
  handles_.reserve(2 * kBoardCells);
  // The bursts move on with the engine's frames, and stand still with the board in a pause.
  diamondNode_->schedule(kBurstTimer, [this](float dt) { bursts_.step(dt); });
}

RoundBoardView::~RoundBoardView() {
  clear();
  diamondNode_->unschedule(kBurstTimer);
}

const char* RoundBoardView::colourPicture(DiamondColorType colour) {
  static const char* const kPictures[kDiamondColorCount] = {"HongSe.png", "HuangSe.png",
                                                            "LanSe.png", "LuiSe.png", "ZiSe.png"};
  return colour >= 0 && colour < kDiamondColorCount ? kPictures[colour] : kPictures[0];
}

float RoundBoardView::effectScale() {
  // The tablet-to-screen factor alone: the engine already sizes every picture by the content
  // scale factor, so multiplying by it again would draw effects twice too big on every device
  // whose factor is not 1 (and change nothing where it is 1).
  return PlatformConverIpadHeightToCurrentHeight(1);
}

RefPtr<Sprite> RoundBoardView::makeSprite(const std::string& name) {
  if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().findSpriteFrame(name)) {
    return Sprite::createWithSpriteFrame(frame);
  }
  return Sprite::create(name);
}

void RoundBoardView::preloadPicture(const std::string& name) {
  if (!engine::SpriteFrameCache::instance().findSpriteFrame(name))
    engine::TextureCache::instance().addImage(name);
}

Vec2 RoundBoardView::positionOf(int cell) const {
  const BoardPoint p = rules_.board().spritePosition(cell);
  return {p.x, p.y};
}

int RoundBoardView::findDiamond(int handle) const {
  const int guess = indexGuess_[static_cast<unsigned>(handle) % indexGuess_.size()];
  if (guess < static_cast<int>(handles_.size()) && handles_[guess] == handle) return guess;
  auto it = std::find(handles_.begin(), handles_.end(), handle);
  return it == handles_.end() ? -1 : static_cast<int>(it - handles_.begin());
}

void RoundBoardView::rememberIndex(int index) {
  indexGuess_[static_cast<unsigned>(handles_[index]) % indexGuess_.size()] = index;
}

void RoundBoardView::forgetDiamond(int index) {
  // The order of the books does not matter: the last entry fills the gap.
  handles_[index] = handles_.back();
  handles_.pop_back();
  diamonds_[index] = std::move(diamonds_.back());
  diamonds_.pop_back();
  if (index < static_cast<int>(handles_.size())) rememberIndex(index);
}

Sprite* RoundBoardView::diamondSprite(int cell) const {
  const GPDiamondInfo* info = rules_.board().cell(cell);
  const int index = info && info->sprite != 0 ? findDiamond(info->sprite) : -1;
  return index < 0 ? nullptr : diamonds_[index].sprite.get();
}

RefPtr<Sprite> RoundBoardView::takeDiamondSprite() {
  if (!spare_.empty()) {
    RefPtr<Sprite> sprite = std::move(spare_.back());
    spare_.pop_back();
    sprite->setVisible(true);
    return sprite;
  }
  RefPtr<Sprite> sprite = factory_ ? factory_() : Sprite::create();
  if (!sprite) return nullptr;
  sprite->setVisible(true);
  diamondNode_->addChild(sprite, kZDiamond);
  return sprite;
}

void RoundBoardView::showPicture(Sprite* sprite, const char* name) {
  auto it = std::find_if(pictures_.begin(), pictures_.end(),
                         [name](const Picture& p) { return p.name == name; });
  if (it == pictures_.end()) {
    Picture picture{name, engine::SpriteFrameCache::instance().findSpriteFrame(name), nullptr};
    if (!picture.frame) picture.texture = engine::TextureCache::instance().addImage(name);
    it = pictures_.insert(pictures_.end(), std::move(picture));
  }
  if (it->frame) {
    sprite->setDisplayFrame(it->frame.get());
  } else if (it->texture) {
    sprite->setTexture(it->texture.get());
    const engine::Size size = it->texture->getContentSize();
    sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  }
}

void RoundBoardView::sync() {
  // First, so that the loop below sees the bursting diamonds as gone.
  showNoted();
  // Handles cells let go of and handles cells took since the last sync: a diamond whose handle
  // was let go and taken by no cell has left the board.
  std::array<int, kBoardCells> released, taken;
  int releasedCount = 0, takenCount = 0;
  const Board& board = rules_.board();
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const GPDiamondInfo& info = *board.cell(cell);
    // Board::spritePosition, without its index arithmetic and checks: every cell, every sync.
    const int column = cell % kBoardColumns, row = cell / kBoardColumns;
    Vec2 at{board.origin().x + static_cast<float>(column) * board.cellWidth(),
            board.origin().y - static_cast<float>(row) * board.cellHeight()};
    if (info.status == DiamondStatusFalling) at.y += info.fallLeft;
    const char* picture = info.status == DiamondStatusRemoving ? nullptr
                          : info.greyLeft > 0.0f               ? kGreyPicture
                                                               : colourPicture(info.color);
    Shown& shown = shown_[cell];
    if (shown.handle == info.sprite && shown.at == at && shown.picture == picture) continue;
    if (shown.handle != info.sprite) {
      if (shown.handle != 0) released[releasedCount++] = shown.handle;
      if (info.sprite != 0) taken[takenCount++] = info.sprite;
    }
    if (info.sprite == 0 || std::find(gone_.begin(), gone_.end(), info.sprite) != gone_.end()) {
      shown = {info.sprite, at, picture};
      continue;
    }
    int index = findDiamond(info.sprite);
    if (index < 0) {
      RefPtr<Sprite> sprite = takeDiamondSprite();
      if (!sprite) continue;  // the cell stays without a picture; the rules do not mind
      index = static_cast<int>(diamonds_.size());
      handles_.push_back(info.sprite);
      diamonds_.push_back({std::move(sprite), nullptr});
      rememberIndex(index);
    }
    shown = {info.sprite, at, picture};
    Diamond& diamond = diamonds_[index];
    // Most diamonds stand still; moving one only when it falls keeps its transform cached.
    if (!(diamond.sprite->getPosition() == at)) diamond.sprite->setPosition(at);
    if (!picture) continue;  // its burst owns the picture
    if (diamond.picture != picture) {
      diamond.picture = picture;
      showPicture(diamond.sprite.get(), picture);
    }
  }
  for (int i = 0; i < releasedCount; ++i) {
    const int handle = released[i];
    if (std::find(taken.begin(), taken.begin() + takenCount, handle) != taken.begin() + takenCount)
      continue;
    if (const int index = findDiamond(handle); index >= 0) {
      diamonds_[index].sprite->removeFromParent();
      forgetDiamond(index);
    }
    // A handle leaves the board for good once its cell lets go of it.
    std::erase(gone_, handle);
  }
  if (icon_) icon_->setPosition(positionOf(rules_.iconCell()));
  const std::vector<int>& area = rules_.itemArea();
  for (size_t i = 0; i < highlights_.size() && i < area.size(); ++i)
    highlights_[i]->setPosition(positionOf(area[i]));
}

void RoundBoardView::clear() {
  shown_.fill({});
  noted_.clear();
  bursts_.clear();
  for (auto& diamond : diamonds_) diamond.sprite->removeFromParent();
  diamonds_.clear();
  handles_.clear();
  for (auto& sprite : spare_) sprite->removeFromParent();
  spare_.clear();
  gone_.clear();
  removeHints();
  dropItem();
  for (auto& flame : flames_) flame->removeFromParent();
  flames_.clear();
}

RefPtr<Sprite> RoundBoardView::handOverToEffect(int handle) {
  // A handle the view has not shown yet (taken and ended between two drawn frames) is gone as
  // well: no sprite is made for it afterwards.
  if (std::find(gone_.begin(), gone_.end(), handle) == gone_.end()) gone_.push_back(handle);
  const int index = findDiamond(handle);
  if (index < 0) return nullptr;
  RefPtr<Sprite> node = std::move(diamonds_[index].sprite);
  forgetDiamond(index);
  node->stopAllActions();
  return node;
}

// The rules' events only note what to show: the view shows it, in order, when it next follows
// the board (sync), which the round does once per drawn frame.
void RoundBoardView::onRemovalBurst(int cell, int sprite, bool big) {
  noted_.push_back([this, sprite, big] { showBurst(sprite, big); });
}
void RoundBoardView::onFlamesChanged(bool shown) {
  noted_.push_back([this, shown] { showFlames(shown); });
}
void RoundBoardView::onHintChanged(const std::vector<int>& cells) {
  noted_.push_back([this, cells] { showHint(cells); });
}
void RoundBoardView::onItemPlaced(int itemType, int iconCell, const std::vector<int>& area) {
  noted_.push_back([this, itemType, iconCell, area] { showItem(itemType, iconCell, area); });
}
void RoundBoardView::onItemRemoved() {
  noted_.push_back([this] { dropItem(); });
}
void RoundBoardView::onTimeRewind(int iconCell, int seconds) {
  noted_.push_back([this, iconCell, seconds] { showTimeRewind(iconCell, seconds); });
}
void RoundBoardView::onSpreadCloud(int iconCell) {
  noted_.push_back([this, iconCell] { showSpreadCloud(iconCell); });
}
void RoundBoardView::onBlackHole(int iconCell, const std::vector<std::pair<int, int>>& pulled) {
  noted_.push_back([this, iconCell, pulled] { showBlackHole(iconCell, pulled); });
}

void RoundBoardView::showNoted() {
  // Showing touches only the view, never the rules: nothing is noted meanwhile.
  for (auto& show : noted_) show();
  noted_.clear();
}

void RoundBoardView::showBurst(int handle, bool big) {
  RefPtr<Sprite> node = handOverToEffect(handle);
  if (!node) return;
  // Every removal plays one of the two bursts: their frames are looked up once per view.
  RefPtr<engine::Animation>& burst = big ? bigBurst_ : smallBurst_;
  if (!burst) burst = big ? frames("DaBao%d.png", 3, 0.08f) : frames("XiaoBao%d.png", 4, 0.03f);
  bursts_.play(std::move(node), burst.get());
}

void RoundBoardView::showFlames(bool shown) {
  for (auto& flame : flames_) flame->removeFromParent();
  flames_.clear();
  if (!shown) return;
  const engine::Size win = engine::Director::instance().getWinSize();
  const float sideScale = PlatformConverIpadWidthToCurrentWidth(1);  // see effectScale()
  // The flames stand at the window's edges; the board node may sit anywhere on the screen (the
  // tablet layout centres it), so the edges are taken into its space.
  struct Flame {
    const char* first;
    const char* format;
    Vec2 anchor;
    Vec2 position;
    bool flipX, flipY, side;
  };
  const Flame kFlames[] = {
      {"BianHuo1.png", "BianHuo%d.png", {0, 0.5f}, {0, win.height / 2}, false, false, true},
      {"BianHuo1.png", "BianHuo%d.png", {1, 0.5f}, {win.width, win.height / 2}, true, false, true},
      {"XiaHuo1.png", "XiaHuo%d.png", {0.5f, 1}, {win.width / 2, win.height}, false, true, false},
      {"XiaHuo1.png", "XiaHuo%d.png", {0.5f, 0}, {win.width / 2, 0}, false, false, false},
  };
  for (const Flame& f : kFlames) {
    RefPtr<Sprite> flame = makeSprite(f.first);
    if (!flame) continue;
    flame->setAnchorPoint(f.anchor);
    flame->setPosition(board_->convertToNodeSpace(f.position));
    flame->setFlipX(f.flipX);
    flame->setFlipY(f.flipY);
    flame->setScale(f.side ? sideScale : effectScale());
    board_->addChild(flame, kZFlame);
    flame->runAction(forever(f.format, 2, 0.1f));
    flames_.push_back(flame);
  }
}

void RoundBoardView::removeHints() {
  for (auto& hint : hints_) hint->removeFromParent();
  hints_.clear();
}

void RoundBoardView::showHint(const std::vector<int>& cells) {
  removeHints();
  for (int cell : cells) {
    RefPtr<Sprite> hint = makeSprite("TiShi1.png");
    if (!hint) continue;
    hint->setPosition(positionOf(cell));
    if (Sprite* diamond = diamondSprite(cell)) {
      hint->setScaleX(diamond->getScaleX());
      hint->setScaleY(diamond->getScaleY());
    }
    board_->addChild(hint, kZEffect);
    hint->runAction(forever("TiShi%d.png", 4, 0.1f));
    hints_.push_back(hint);
  }
}

void RoundBoardView::dropItem() {
  if (itemAlive_) *itemAlive_ = false;
  itemAlive_.reset();
  if (icon_) icon_->removeFromParent();
  icon_ = nullptr;
  for (auto& highlight : highlights_) highlight->removeFromParent();
  highlights_.clear();
}

void RoundBoardView::showItem(int itemType, int iconCell, const std::vector<int>& area) {
  dropItem();
  const float scale = effectScale();
  const Vec2 at = positionOf(iconCell);
  if (const char* picture = itemIconPicture(itemType)) icon_ = makeSprite(picture);
  if (icon_) {
    icon_->setPosition(at);
    icon_->setScale(scale);
    board_->addChild(icon_, kZIcon);
  }
  for (int cell : area) {
    RefPtr<Sprite> highlight = makeSprite("FangXingQuYu.png");
    if (!highlight) continue;
    highlight->setPosition(positionOf(cell));
    highlight->setVisible(false);
    // One highlight marks one cell: where the cells are smaller than the effect scale makes the
    // picture (tall phones, tablets), neighbouring highlights would overlap.
    const float width = highlight->getContentSize().width;
    highlight->setScale(width > 0 ? std::min(scale, rules_.board().cellWidth() / width) : scale);
    board_->addChild(highlight, kZHighlight);
    highlights_.push_back(highlight);
  }
  itemAlive_ = std::make_shared<bool>(true);
  RefPtr<Sprite> burst = makeSprite("BaoChuDaoJu.png");
  if (!burst) return;
  burst->setPosition(at);
  burst->setScale(scale);
  board_->addChild(burst, kZEffect);
  // showItemAndEffect: the area appears once the burst has opened, unless the item went first.
  auto alive = itemAlive_;
  auto icon = icon_;
  auto highlights = highlights_;
  auto show = engine::CallFuncN::create([alive, icon, highlights](engine::Node* node) {
    node->removeFromParent();
    if (!*alive) return;
    if (icon) icon->setVisible(true);
    for (auto& highlight : highlights) highlight->setVisible(true);
  });
  // The targets are relative to the effect scale, as on a tablet where it is 1: with plain 1.0
  // and 0.5 the burst would grow before shrinking on phones, whose effect scale is below 1.
  burst->runAction(engine::Sequence::create({engine::ScaleTo::create(0.15f, 1.0f * scale),
                                             engine::ScaleTo::create(0.1f, 0.5f * scale), show}));
}

void RoundBoardView::showTimeRewind(int iconCell, int seconds) {
  if (!labelFactory_) return;
  char text[16];
  std::snprintf(text, sizeof text, "+%d", seconds);
  RefPtr<engine::Node> label = labelFactory_(text, 32 * PlatformConverIpadHeightToCurrentHeight(1));
  if (!label) return;
  label->setPosition(positionOf(iconCell));
  board_->addChild(label, kZEffect);
  const Vec2 target =
      timeLabel_ == Vec2{} ? positionOf(iconCell) : board_->convertToNodeSpace(timeLabel_);
  label->runAction(engine::Sequence::create(
      {engine::MoveBy::create(0.2f, {0, PlatformConverIpadHeightToCurrentHeight(10)}),
       engine::JumpTo::create(0.5f, target, PlatformConverIpadHeightToCurrentHeight(50), 1),
       engine::RemoveSelf::create()}));
}

void RoundBoardView::showSpreadCloud(int iconCell) {
  RefPtr<Sprite> cloud = makeSprite("CaiYun1.png");
  if (!cloud) return;
  cloud->setPosition(positionOf(iconCell));
  cloud->setScale(effectScale());
  board_->addChild(cloud, kZEffect);
  cloud->runAction(playThenRemove(frames("CaiYun%d.png", 4, 0.1f)));
}

void RoundBoardView::showBlackHole(int iconCell, const std::vector<std::pair<int, int>>& pulled) {
  const Vec2 hole = positionOf(iconCell);
  if (RefPtr<Sprite> sprite = makeSprite("HeiDong.png")) {
    sprite->setPosition(hole);
    sprite->setScale(effectScale());
    board_->addChild(sprite, kZEffect);
    sprite->runAction(engine::Sequence::create(
        {engine::RotateBy::create(0.5f, 1080), engine::RemoveSelf::create()}));
  }
  const float minReach = PlatformConverIpadHeightToCurrentHeight(200);
  for (auto [cell, handle] : pulled) {
    RefPtr<Sprite> node = handOverToEffect(handle);
    if (!node) continue;
    // Pulled diamonds fly past the board's edge: they leave the clipped diamond layer.
    engine::Node* from = node->getParent();
    const Vec2 at = from
                        ? board_->convertToNodeSpace(from->convertToWorldSpace(node->getPosition()))
                        : node->getPosition();
    node->removeFromParent();
    node->setPosition(at);
    board_->addChild(node, kZFlame);
    const Vec2 offset = node->getPosition() - hole;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (distance <= 0) {
      node->removeFromParent();
      continue;
    }
    const float angle = std::atan2(offset.y, offset.x);
    const float reach = std::max(1.12f * distance, minReach);
    const Vec2 out = hole + Vec2{std::cos(angle), std::sin(angle)} * reach;
    node->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(0.2f, out),
                                                         engine::RotateBy::create(0.2f, 45)}),
                                  engine::Spawn::create({engine::MoveTo::create(0.3f, hole),
                                                         engine::ScaleBy::create(0.3f, 0.1f)}),
                                  engine::RemoveSelf::create()}));
    RefPtr<Sprite> bolt = makeSprite("lightning.png");
    if (!bolt) continue;
    bolt->setAnchorPoint({0.5f, 0});
    bolt->setPosition(hole);
    bolt->setRotation(-(angle - kPi / 2) * 180 / kPi);
    const float height = bolt->getContentSize().height;
    if (height > 0) bolt->setScaleY(distance / height);
    board_->addChild(bolt, kZHighlight);
    bolt->runAction(engine::Sequence::create({engine::ScaleBy::create(0.2f, 1, reach / distance),
                                              engine::ScaleBy::create(0.3f, 1, 0.1f),
                                              engine::RemoveSelf::create()}));
  }
}
