/*
 * Builds one layout as a node tree, draws it through an offscreen SDL backend and writes the
 * pixels to a PNG. The host, the Director, the search path and the diagnostic sinks are
 * process-wide, so renderLayout sets them up before a layout is loaded and its locals put them
 * back on the way out. showLayout then loads and places each layout in one scene, and labelTags
 * can lay tag numbers over the result. Failures that stop the picture go to `error`, the others to
 * `problems`. Without SDL support, a stub that fails with a reason takes its place.
 */
#include "layout_render.h"

#ifndef LUMERATH_LAYOUT_RENDER

bool renderLayout(const LayoutRenderOptions&, std::string& error, std::vector<std::string>&) {
  error = "this build has no SDL backend to render with (configure with LUMERATH_SDL=ON)";
  return false;
}

#else

#include <filesystem>
#include <functional>

#include "app/resolution_profile.h"
#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/host_services.h"
#include "platform/platform_services.h"
#include "ui/label.h"
#include "ui/layout/layout_files.h"
#include "ui/ui_layer.h"

namespace {

// The window size is all the tool's host has to tell.
class ToolHost : public platform::HostServices {
 public:
  // The installed pointer is this very object, so it has to outlive all code that asks for host
  // services; the destructor withdraws it.
  explicit ToolHost(engine::Size frame) : frame_(frame) { platform::installHostServices(this); }
  ~ToolHost() override { platform::installHostServices(nullptr); }
  engine::Size frameSize() override { return frame_; }

 private:
  engine::Size frame_;
};

// An explicit mode wins over the name: 1 gives true and 0 gives false whatever the file is called.
// A negative mode compares the whole file name, so "YouXiZhong-hd.zvui" counts as a frame although
// "YouXiZhong.zvui" does not.
bool shownAsFrame(const std::string& plainName, int mode) {
  if (mode >= 0) return mode == 1;
  // The round, the top bar and the nickname entry are shown as they are; the pages and
  // pop-ups are frames, centred and fitted to the window height.
  return plainName != "YouXiZhong.zvui" && plainName != "DanDuAnNiu.zvui" &&
         plainName != "DengRuNiChen.zvui";
}

// Returns null, with `parent` untouched, when the layout does not load. Only the file name goes to
// the loader, so the search path must be set beforehand.
engine::RefPtr<ZVUILayer> showLayout(const std::string& path, bool asFrame, engine::Node* parent) {
  auto layer = ZVUILayer::create();
  const std::string name = std::filesystem::path(path).filename().string();
  if (!layer || !layer->InitWithFile(name.c_str(), nullptr) || !layer->GetRoot()->IsLoaded()) {
    return nullptr;
  }
  layer->ShowAllUiInfo();
  if (asFrame) {
    const engine::Size win = engine::Director::instance().getWinSize();
    layer->setContentSize(win);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(win.width * 0.5f, win.height * 0.5f);
    layer->SetUiScaleType(2);
  } else if (name.rfind("DengRuNiChen", 0) == 0) {
    // The menu centres the nickname frame (node 0) on the window and scales it by the screen.
    if (engine::Node* frame = layer->GetNodeByTag(0)) {
      const engine::Size win = engine::Director::instance().getWinSize();
      frame->setPosition(win.width * 0.5f, win.height * 0.5f);
      frame->setScale(PlatformConverIpadHeightToCurrentHeight(1) *
                      engine::Director::instance().getContentScaleFactor());
    }
  }
  parent->addChild(layer.get());
  return layer;
}

// Walks the tree depth first. A hidden node drops out with its whole subtree, while a node with a
// negative tag or a label as parent gets no number but still has its children visited. `overlay`
// must stay outside the walked tree, or the walk would meet the labels it is adding.
void labelTags(const engine::Node* node, engine::Node* overlay) {
  for (const auto& child : node->getChildren()) {
    if (!child->isVisible()) continue;
    if (child->getTag() >= 0 && !dynamic_cast<const ZVLabel*>(child->getParent())) {
      const engine::Rect box = child->boundingBox();
      // The box is in the coordinates of `node`, the parent, so `node` does the conversion. With
      // minX 100 and width 40, the x converted is 120.
      const engine::Vec2 centre = node->convertToWorldSpace(
          {box.minX() + box.size.width * 0.5f, box.minY() + box.size.height * 0.5f});
      auto tag = ZVLabel::create(std::to_string(child->getTag()).c_str(), "", 9);
      if (tag) {
        tag->setColor({255, 40, 40});
        tag->setShadowColor({255, 255, 255});
        tag->setShadowOffset(0.6f, -0.6f);
        tag->setPosition(centre.x, centre.y);
        overlay->addChild(tag.get());
      }
    }
    labelTags(child.get(), overlay);
  }
}

// While it lives, the engine's and the layout reader's lines go to `lines` instead of the
// terminal.
class ProblemCollector {
 public:
  // The sinks keep a reference to `lines`, which must therefore outlive the collector.
  explicit ProblemCollector(std::vector<std::string>& lines) {
    auto keep = [&lines](const std::string& line) { lines.push_back(line); };
    previous_ = engine::setDiagnosticSink(keep);
    ui::setLayoutDiagnosticSink(keep);
  }
  ~ProblemCollector() {
    ui::setLayoutDiagnosticSink({});
    engine::setDiagnosticSink(previous_);
  }
  // A copy would put the sinks back a second time when destroyed.
  ProblemCollector(const ProblemCollector&) = delete;
  ProblemCollector& operator=(const ProblemCollector&) = delete;

 private:
  engine::DiagnosticSink previous_;
};

}  // namespace

bool renderLayout(const LayoutRenderOptions& options, std::string& error,
                  std::vector<std::string>& problems) {
  // Declared first and so destroyed last: what the host and the backend report while closing is
  // still collected.
  const ProblemCollector collector(problems);
  const engine::Size frame{static_cast<float>(options.width), static_cast<float>(options.height)};
  ToolHost host(frame);
  auto backend =
      engine::sdl::SdlBackend::createOffscreen(options.width, options.height, false, error);
  if (!backend) return false;
  engine::Director& director = engine::Director::instance();
  director.setBackend(backend->services());
  director.setFrameSize(frame);
  const tagResource profile = resolutionProfileForDeviceType(GetCurrentDeviceType());
  director.setDesignResolutionSize(profile.designSize.width, profile.designSize.height,
                                   engine::ResolutionPolicy::kShowAll);
  director.setContentScaleFactor(contentScaleFactorOf(profile));
  // Made absolute first, so that a bare file name still yields a folder, the current one.
  const std::string folder = std::filesystem::absolute(options.layout).parent_path().string();
  engine::FileUtils::instance().setSearchPaths({folder.empty() ? "" : folder + "/"});

  bool drawn = false;
  {
    auto scene = engine::Scene::create();
    const engine::Size win = director.getWinSize();
    if (!options.background.empty()) {
      // A picture that cannot be read has already said so and has no size to stretch.
      auto back = engine::Sprite::create(options.background);
      if (back && back->getContentSize().width > 0 && back->getContentSize().height > 0) {
        back->setAnchorPoint({0, 0});
        // Each axis has its own factor, so proportions may change: a picture 160 wide in a window
        // 320 wide is scaled by 2 across, whatever its height needs.
        back->setScaleX(win.width / back->getContentSize().width);
        back->setScaleY(win.height / back->getContentSize().height);
        scene->addChild(back.get(), -10);
      }
    }
    const std::string plain = std::filesystem::path(options.layout).filename().string();
    auto main = showLayout(options.layout, shownAsFrame(plain, options.frameMode), scene.get());
    if (!main) {
      error = "the layout cannot be read";
    } else {
      for (const std::string& overlay : options.overlays) {
        const std::string name = std::filesystem::path(overlay).filename().string();
        // Mode 0 keeps an overlay unframed whatever its name, and a failed one costs a problem
        // line, not the picture.
        if (!showLayout(overlay, shownAsFrame(name, 0), scene.get())) {
          problems.push_back(overlay + ": the overlay cannot be read, it is not drawn");
        }
      }
      director.runWithScene(scene.get());
      director.mainLoop(0);
      if (options.drawTags) {
        auto tags = engine::Node::create();
        // The tags are measured after a first loop over the running scene and join it only once
        // the walk is over; the loop below then runs with them in place.
        labelTags(scene.get(), tags.get());
        scene->addChild(tags.get(), 100);
      }
      director.mainLoop(0);
      director.drawScene();
      engine::Image image;
      if (!backend->renderDevice().readPixels(image)) {
        error = "the frame cannot be read back";
      } else if (engine::sdl::writePng(image, options.out, error)) {
        drawn = true;
      }
    }
  }
  // The scene's local references are gone by now, and the backend itself lives until the return,
  // after the Director has let go of its services.
  director.end();
  director.setBackend({});
  return drawn;
}

#endif
