#pragma once
// Layers: full-screen nodes that can receive touches (as a standard delegate of the touch
// dispatcher), the back/menu keys and the accelerometer while they are in a running scene.

#include "engine/accelerometer.h"
#include "engine/keypad.h"
#include "engine/node.h"
#include "engine/render_device.h"
#include "engine/touch.h"

namespace engine {

class Layer : public Node,
              public TouchDelegate,
              public KeypadDelegate,
              public AccelerometerDelegate {
 public:
  static RefPtr<Layer> create();
  ~Layer() override;
  // Content size = the design size; the position places the bottom-left corner.
  bool init() override;

  // Registration happens while the layer is running; switching on while running registers
  // at once.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Lower numbers receive touches first.
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  // Registers this layer with the dispatcher; the default is a standard delegate at the
  // touch priority.
  virtual void registerWithTouchDispatcher();

  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }
  void setAccelerometerEnabled(bool enabled);
  bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

  void onEnter() override;
  void onExit() override;

 private:
  void unregisterAll();
  bool touchEnabled_ = false;
  int touchPriority_ = 0;
  bool keypadEnabled_ = false;
  bool accelerometerEnabled_ = false;
};

// A layer filled with one colour; the fill's alpha is the node's opacity.
class LayerColor : public Layer {
 public:
  static RefPtr<LayerColor> create();
  static RefPtr<LayerColor> create(Color4B color);
  static RefPtr<LayerColor> create(Color4B color, float width, float height);
  bool init() override;
  virtual bool initWithColor(Color4B color);
  virtual bool initWithColor(Color4B color, float width, float height);

  void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
  void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
  void setBlendMode(BlendMode mode) { blend_ = mode; }

  void draw(Renderer& renderer) override;

 private:
  BlendMode blend_ = BlendMode::kAlpha;
};

}  // namespace engine
