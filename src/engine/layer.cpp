/*
 * Ties a layer's input to its time on the scene. The enabled flags hold what the layer wants, and
 * registration follows them only while it runs: onEnter registers according to the flags, onExit
 * removes the layer from the three dispatchers and leaves the flags alone, so a layer that comes
 * back is registered again. LayerColor adds a fill, stored as the node's colour and opacity so
 * that it follows what its parents pass down.
 */
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {
namespace {

// Records whether `delegate` wants the dispatcher's events; a running layer registers or
// unregisters at once, one off the scene does so when it enters or leaves.
template <typename Dispatcher, typename Delegate>
void switchRegistration(bool& wanted, bool enabled, bool running, Dispatcher& dispatcher,
                        Delegate* delegate) {
  // A repeated call with the same value must not register the layer twice.
  if (wanted == enabled) return;
  wanted = enabled;
  if (!running) return;
  if (enabled)
    dispatcher.addDelegate(delegate);
  else
    dispatcher.removeDelegate(delegate);
}

}  // namespace

RefPtr<Layer> Layer::create() {
  RefPtr<Layer> layer = makeRef<Layer>();
  layer->init();
  return layer;
}

// The keypad dispatcher does not own its delegates, so the layer must be out of it before its
// memory goes.
Layer::~Layer() { unregisterAll(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  // The centre stays the pivot for scale and rotation although the position places the corner.
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool enabled) {
  // Touch does not use switchRegistration, because a subclass may override
  // registerWithTouchDispatcher.
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled)
    registerWithTouchDispatcher();
  else
    Director::instance().getTouchDispatcher().removeDelegate(this);
}

void Layer::setTouchPriority(int priority) {
  touchPriority_ = priority;
  // Off the scene the number is only stored; the default registration picks it up on entering.
  if (touchEnabled_ && isRunning())
    Director::instance().getTouchDispatcher().setPriority(priority, this);
}

void Layer::registerWithTouchDispatcher() {
  Director::instance().getTouchDispatcher().addStandardDelegate(this, touchPriority_);
}

void Layer::setKeypadEnabled(bool enabled) {
  switchRegistration(keypadEnabled_, enabled, isRunning(),
                     Director::instance().getKeypadDispatcher(), this);
}

void Layer::setAccelerometerEnabled(bool enabled) {
  switchRegistration(accelerometerEnabled_, enabled, isRunning(),
                     Director::instance().getAccelerometerDispatcher(), this);
}

void Layer::onEnter() {
  Director& director = Director::instance();
  // Registration comes before Node::onEnter, so this layer gets its keys ahead of child layers
  // that enter there.
  if (touchEnabled_) registerWithTouchDispatcher();
  if (keypadEnabled_) director.getKeypadDispatcher().addDelegate(this);
  if (accelerometerEnabled_) director.getAccelerometerDispatcher().addDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  unregisterAll();
  Node::onExit();
}

void Layer::unregisterAll() {
  Director& director = Director::instance();
  director.getTouchDispatcher().removeDelegate(this);
  director.getKeypadDispatcher().removeDelegate(this);
  director.getAccelerometerDispatcher().removeDelegate(this);
}

RefPtr<LayerColor> LayerColor::create() {
  RefPtr<LayerColor> layer = makeRef<LayerColor>();
  layer->init();
  return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
  RefPtr<LayerColor> layer = makeRef<LayerColor>();
  layer->initWithColor(color);
  return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  RefPtr<LayerColor> layer = makeRef<LayerColor>();
  layer->initWithColor(color, width, height);
  return layer;
}

bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

bool LayerColor::initWithColor(Color4B color) {
  const Size size = Director::instance().getWinSize();
  return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
  // Layer::init sets the window size, so it has to run before the size given here is applied.
  Layer::init();
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize({width, height});
  return true;
}

void LayerColor::draw(Renderer& renderer) {
  const Color3B c = getDisplayedColor();
  const uint8_t a = getDisplayedOpacity();
  // The fill that init sets is fully transparent and ends here.
  if (a == 0) return;
  const Size size = getContentSize();
  renderer.drawSolidRect(Rect(0, 0, size.width, size.height), {c.r, c.g, c.b, a}, blend_);
}

}  // namespace engine
