/*
 * Turns text into a texture through the backend's rasterizer and shows it as a sprite. The text,
 * font and layout setters store their value and go through textChanged, which either calls refresh
 * at once or sets pending_; visit and getContentSize then settle a pending change before they use
 * the result. refresh replaces the texture and the size together, while measure runs the
 * rasterizer without touching a label.
 */
#include "engine/label_ttf.h"

#include "engine/diagnostics.h"
#include "engine/director.h"

namespace engine {
namespace {
TextStyle styleFor(const std::string& fontName, float fontSize, Size box, TextHAlign h,
                   TextVAlign v) {
  // The rasterizer works in pixels: at a scale factor of 2, a 20 point font is rendered at 40 and
  // a 100 point box at 200. A zero box side stays zero and so keeps its meaning.
  const float csf = Director::instance().getContentScaleFactor();
  TextStyle style;
  style.fontName = fontName;
  style.fontSize = fontSize * csf;
  style.boxWidth = box.width * csf;
  style.boxHeight = box.height * csf;
  style.hAlign = h;
  style.vAlign = v;
  return style;
}
}  // namespace

RefPtr<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontName,
                                  float fontSize) {
  RefPtr<LabelTTF> label = makeRef<LabelTTF>();
  label->initWithString(text, fontName, fontSize);
  return label;
}

RefPtr<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontName,
                                  float fontSize, Size dimensions, TextHAlign hAlign,
                                  TextVAlign vAlign) {
  RefPtr<LabelTTF> label = makeRef<LabelTTF>();
  label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign);
  return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  Sprite::init();
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  initialised_ = true;
  // The first rendering happens here even for a deferred label, since this call does not go
  // through textChanged.
  refresh();
  return true;
}

void LabelTTF::setString(const std::string& text) {
  if (text == text_ && initialised_) return;
  text_ = text;
  textChanged();
}

// A setter given the value the label already shows renders nothing again.
void LabelTTF::setFontName(const std::string& fontName) {
  if (fontName == fontName_ && initialised_) return;
  fontName_ = fontName;
  textChanged();
}

void LabelTTF::setFontSize(float fontSize) {
  if (fontSize == fontSize_ && initialised_) return;
  fontSize_ = fontSize;
  textChanged();
}

void LabelTTF::setDimensions(Size dimensions) {
  if (dimensions == dimensions_ && initialised_) return;
  dimensions_ = dimensions;
  textChanged();
}

void LabelTTF::setHorizontalAlignment(TextHAlign align) {
  if (align == hAlign_ && initialised_) return;
  hAlign_ = align;
  textChanged();
}

void LabelTTF::setVerticalAlignment(TextVAlign align) {
  if (align == vAlign_ && initialised_) return;
  vAlign_ = align;
  textChanged();
}

void LabelTTF::setRenderedWhenDrawn(bool deferred) {
  deferred_ = deferred;
  // A change still waiting is rendered now, so that a label no longer deferred matches its text.
  if (!deferred_ && pending_) refresh();
}

void LabelTTF::textChanged() {
  // A setter called before initWithString renders at once, even when deferred.
  if (deferred_ && initialised_) {
    pending_ = true;
    return;
  }
  refresh();
}

Size LabelTTF::getContentSize() const {
  // The size is the rendered text's: a reader must not see the older text's.
  if (pending_) const_cast<LabelTTF*>(this)->refresh();
  return Sprite::getContentSize();
}

void LabelTTF::visit(Renderer& renderer) {
  // A hidden label keeps its change pending, so it costs no rendering until it is shown or its
  // size is asked for.
  if (pending_ && isVisible()) refresh();
  Sprite::visit(renderer);
}

void LabelTTF::refresh() {
  initialised_ = true;
  // Cleared before the work, so that a getContentSize call made during it does not start refresh
  // again.
  pending_ = false;
  const Size box = dimensions_;
  TextRasterizer* rasterizer = Director::instance().getBackend().text;
  Image image;
  std::string error;
  // Empty text is no error: the label drops its texture and takes the size of its box, without a
  // diagnostic.
  if (text_.empty() || !rasterizer) {
    setTexture(nullptr);
    setTextureRect({}, false, box);
    return;
  }
  if (!rasterizer->render(text_, styleFor(fontName_, fontSize_, box, hAlign_, vAlign_), image,
                          error) ||
      image.empty()) {
    diagnostic("label '" + text_ + "': cannot render with font '" + fontName_ +
               "': " + (error.empty() ? "empty image" : error));
    setTexture(nullptr);
    setTextureRect({}, false, box);
    return;
  }
  // Each label owns its texture: it changes with every setString and is not shared.
  RefPtr<Texture2D> texture = Texture2D::createWithImage(image, "label:" + text_);
  const Size size = texture->getContentSize();
  initWithTexture(texture.get(), Rect(0, 0, size.width, size.height));
}

Size LabelTTF::measure(const std::string& text, const std::string& fontName, float fontSize,
                       float maxWidth) {
  TextRasterizer* rasterizer = Director::instance().getBackend().text;
  if (!rasterizer || text.empty()) return {};
  Image image;
  std::string error;
  if (!rasterizer->render(
          text, styleFor(fontName, fontSize, {maxWidth, 0}, TextHAlign::kLeft, TextVAlign::kTop),
          image, error))
    return {};
  const float csf = Director::instance().getContentScaleFactor();
  // Back from pixels to points: an image 120 wide at a scale factor of 2 measures 60.
  return {image.width / csf, image.height / csf};
}

}  // namespace engine
