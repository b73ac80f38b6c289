// Reading the game's layouts and building the round screen's nodes, beside tinyxml2 alone:
//   - BM_Tinyxml2ParseTenLayouts: tinyxml2 parsing the ten files, nothing read from them;
//   - BM_Tinyxml2ReadTenLayouts: the baseline: tinyxml2 parsing them and reading every
//     attribute the reader reads, with tinyxml2's own look-ups (FloatAttribute, IntAttribute,
//     BoolAttribute, Attribute, GetText) into a tree of the same data nodes;
//   - BM_ReadTenLayouts: the layout reader on the same files. Its time over the baseline's is
//     the reader's overhead (goal: at most 1.1).
//
//   build/bench/ui/ui_layout_bench

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "platform/testing/test_host_services.h"
#include "ui/layout/game_layouts.h"
#include "ui/layout/ui_file_data_root.h"
#include "ui/ui_layer.h"

namespace {

// Ends in a slash because every path below is made by plain concatenation; the node benchmark also
// uses it as its search path.
const std::string kAssets = std::string(LUMERATH_SOURCE_DIR) + "/assets/";

std::vector<std::string> layoutPaths() {
  std::vector<std::string> paths;
  for (const GameLayout& layout : GameLayouts()) {
    // The last five characters, the length of ".zvui", are cut and the "-hd.zvui" ending put in
    // their place: "Menu.zvui" has 9 characters, keeps 4 and becomes "Menu-hd.zvui". A layout name
    // with an extension of another length would come out wrong.
    const std::string plain = layout.file;
    paths.push_back(kAssets + plain.substr(0, plain.size() - 5) + "-hd.zvui");
  }
  return paths;
}

std::string readAll(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk, without line-end translation. A file that
  // cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tinyxml2 alone: read each file and parse it, as the reader does before building its tree.
void BM_Tinyxml2ParseTenLayouts(benchmark::State& state) {
  // The path list is built before the timed loop, so its string work is not measured.
  const std::vector<std::string> paths = layoutPaths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      // The file is read again in every pass, so file access is part of the measured time here and
      // in the baseline below.
      const std::string bytes = readAll(path);
      // A fresh document for each file keeps its setup and teardown in the measurement. The
      // baseline must use the same two settings, or the difference between the two would no longer
      // be the cost of reading the attributes alone.
      tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
      document.Parse(bytes.data(), bytes.size());
      benchmark::DoNotOptimize(document.RootElement());
    }
  }
}
BENCHMARK(BM_Tinyxml2ParseTenLayouts);

// What the reader reads of one Element and its subtree, through tinyxml2's own look-ups, into
// the reader's data nodes (so both pay for the same allocations).
void readElementWithTinyxml2(const tinyxml2::XMLElement& element, ZVUIFileDataLink& parent) {
  using tinyxml2::XMLElement;
  // The element passed in is not read itself, only its direct "Element" children. That lets the
  // same function start from a Device and then recurse into each child.
  for (const XMLElement* child = element.FirstChildElement("Element"); child;
       child = child->NextSiblingElement("Element")) {
    const XMLElement* property = child->FirstChildElement("property");
    // Skipping here also skips the child's whole subtree, because the recursion is at the end of
    // the loop body.
    if (!property) continue;
    // A missing point leaves the node's initial value alone, while a present one without "x" or
    // "y" gets 0 for it, tinyxml2's default.
    auto point = [&](const char* name, ZVUIPoint& out) {
      if (const XMLElement* e = property->FirstChildElement(name))
        out = {e->FloatAttribute("x"), e->FloatAttribute("y")};
    };
    ZVUIFileDataBase* data = nullptr;
    const int type = child->IntAttribute("type");
    if (type == kZVUIKindSprite) {
      auto* sprite = new ZVUIFileDataSprite;
      // textureRate is required of every sprite; SpriteType is optional, and without it the node
      // keeps its initial sprite type.
      const XMLElement* t = property->FirstChildElement("textureRate");
      sprite->imageIndex = t->IntAttribute("ID");
      sprite->textureRect = {t->FloatAttribute("texX"), t->FloatAttribute("texY"),
                             t->FloatAttribute("texW"), t->FloatAttribute("texH")};
      if (const XMLElement* st = property->FirstChildElement("SpriteType"))
        sprite->spriteType = st->IntAttribute("Type");
      data = sprite;
    } else if (type == kZVUIKindButton) {
      auto* button = new ZVUIFileDataButton;
      // The result records whether the button has this picture at all; when it has not, the
      // picture's fields stay as constructed.
      auto picture = [&](const char* name, ZVUIButtonPicture& out) {
        const XMLElement* e = property->FirstChildElement(name);
        if (!e) return false;
        out.imageIndex = e->IntAttribute("ID");
        out.textureRect = {e->FloatAttribute("texXRate"), e->FloatAttribute("texYRate"),
                           e->FloatAttribute("texWRate"), e->FloatAttribute("texHRate")};
        // The "r" attribute stands for the whole group: without it neither the colour nor the
        // scale is read, even if "scale" is given.
        if (e->Attribute("r")) {
          out.color = {static_cast<unsigned char>(e->FloatAttribute("r")),
                       static_cast<unsigned char>(e->FloatAttribute("g")),
                       static_cast<unsigned char>(e->FloatAttribute("b"))};
          out.scale = e->FloatAttribute("scale");
        }
        return true;
      };
      button->hasNormal = picture("NormalSp", button->normal);
      button->hasSelected = picture("SelectedSp", button->selected);
      button->hasDisabled = picture("DisabledSp", button->disabled);
      button->enabled = property->FirstChildElement("btnEnable")->BoolAttribute("enable");
      const XMLElement* o = property->FirstChildElement("offset");
      button->offsetLeft = o->FloatAttribute("left");
      button->offsetRight = o->FloatAttribute("right");
      button->offsetTop = o->FloatAttribute("top");
      button->offsetBottom = o->FloatAttribute("bottom");
      data = button;
    } else if (type == kZVUIKindLabel) {
      auto* label = new ZVUIFileDataLabel;
      const XMLElement* f = property->FirstChildElement("Font");
      label->text = f->Attribute("Label");
      label->fontName = f->Attribute("Font");
      label->fontSize = f->FloatAttribute("FontSize");
      const XMLElement* sh = property->FirstChildElement("Shadow");
      label->shadowOffset = {sh->FloatAttribute("offsetX"), sh->FloatAttribute("offsetY")};
      label->shadowColor = {static_cast<unsigned char>(sh->FloatAttribute("r")),
                            static_cast<unsigned char>(sh->FloatAttribute("g")),
                            static_cast<unsigned char>(sh->FloatAttribute("b"))};
      // Alpha is a fraction in the file, unlike the colour channels, which are cast as they are.
      // The cast truncates: 0.5 * 255 = 127.5 is stored as 127.
      label->shadowOpacity = static_cast<unsigned char>(sh->FloatAttribute("a") * 255);
      data = label;
    } else {
      // Any type that is not a sprite, button or label gets a layer node. The test further down
      // looks at the type number instead, so an unlisted type still has its scale, colour,
      // rotation and flip read.
      data = new ZVUIFileDataLayer;
    }
    point("position", data->position);
    // Of the geometry, a layer takes only its position. Everything else must carry scale, color,
    // rotation and flip, which are used without a null test.
    if (type != kZVUIKindLayer) {
      point("absPosition", data->absPosition);
      point("anchorPosition", data->anchor);
      const XMLElement* sc = property->FirstChildElement("scale");
      data->scaleX = sc->FloatAttribute("scaleX");
      data->scaleY = sc->FloatAttribute("scaleY");
      const XMLElement* c = property->FirstChildElement("color");
      data->color = {static_cast<unsigned char>(c->FloatAttribute("R")),
                     static_cast<unsigned char>(c->FloatAttribute("G")),
                     static_cast<unsigned char>(c->FloatAttribute("B"))};
      // Scaled and truncated like the shadow's alpha: "A" of 1 gives 255, 0.5 gives 127.
      data->opacity = static_cast<int>(c->FloatAttribute("A") * 255);
      data->rotation = property->FirstChildElement("rotation")->FloatAttribute("rot");
      const XMLElement* fl = property->FirstChildElement("flip");
      data->flipX = fl->BoolAttribute("flipx");
      data->flipY = fl->BoolAttribute("flipy");
    }
    // tinyxml2 matches names exactly, so this spelling of the element and its attribute has to
    // stay the one in the files.
    data->visible = property->FirstChildElement("Visiable")->BoolAttribute("Visiable");
    data->tag = property->FirstChildElement("tag")->IntAttribute("tag");
    data->zOrder = property->FirstChildElement("Zorder")->IntAttribute("z");
    // The node joins its parent before its own children are read, so the tree grows from the top
    // down, with siblings added in file order. No pointer to it is kept here afterwards.
    parent.AddChildData(data);
    readElementWithTinyxml2(*child, *data);
  }
}

// The baseline: tinyxml2 parsing and reading what the reader reads.
void BM_Tinyxml2ReadTenLayouts(benchmark::State& state) {
  const std::vector<std::string> paths = layoutPaths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const std::string bytes = readAll(path);
      tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
      document.Parse(bytes.data(), bytes.size());
      const tinyxml2::XMLElement* top = document.RootElement();
      std::vector<std::string> names;
      const tinyxml2::XMLElement* resource = top->FirstChildElement("Resource");
      for (const char* list : {"Images", "Frames", "Fonts"}) {
        const tinyxml2::XMLElement* items = resource->FirstChildElement(list);
        // A list missing from Resource gives a null first item, and the loop simply does not run.
        for (const tinyxml2::XMLElement* item = items ? items->FirstChildElement() : nullptr; item;
             item = item->NextSiblingElement()) {
          // GetText returns null for an item without text; the empty string stands in, so the item
          // still takes its place in the list.
          names.emplace_back(item->GetText() ? item->GetText() : "");
        }
      }
      // Declared inside the loop, so the tree's destruction is timed along with its construction.
      ZVUIFileDataLayer tree;
      for (const tinyxml2::XMLElement* device = top->FirstChildElement("Device"); device;
           device = device->NextSiblingElement("Device")) {
        // The sum carries no meaning; it puts the three look-ups to use. With several Device
        // elements the last one's sum remains, while the children of all of them go into the same
        // tree.
        tree.tag = device->IntAttribute("type") + device->IntAttribute("width") +
                   device->IntAttribute("height");
        readElementWithTinyxml2(*device, tree);
      }
      benchmark::DoNotOptimize(tree.GetChildrenCount());
    }
  }
}
BENCHMARK(BM_Tinyxml2ReadTenLayouts);

// The layout reader: the same files into data trees.
void BM_ReadTenLayouts(benchmark::State& state) {
  const std::vector<std::string> paths = layoutPaths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      auto* root = new ZVUIFileDataRoot(path.c_str());
      benchmark::DoNotOptimize(root->GetChildrenCount());
      // Pairs with the new above in every pass, so letting go of the tree is timed here too, as it
      // is in the baseline.
      root->ReleaseOnce();
    }
  }
}
BENCHMARK(BM_ReadTenLayouts);

// Building the round screen's nodes from its (shared, already read) root, on the null
// engine at the phone profile.
void BM_BuildRoundScreenNodes(benchmark::State& state) {
  // Declared first so that it is destroyed last, after director.end() has run.
  platform::TestHostServices host;
  host.setFrameSize(640, 960);
  engine::installNullBackend({640, 960});
  engine::Director& director = engine::Director::instance();
  // A 640x960 frame over a 320x480 design gives a scale of 2 on both axes, so kShowAll leaves no
  // bars. The content scale factor of 2 matches it.
  director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::kShowAll);
  director.setContentScaleFactor(2);
  engine::FileUtils::instance().setSearchPaths({kAssets});
  // Read once, outside the loop: the passes time the building of nodes, not the parsing.
  ZVUIFileDataRoot* root = new ZVUIFileDataRoot((kAssets + "YouXiZhong-hd.zvui").c_str());
  for (auto _ : state) {
    // The layer goes out of scope at the end of each pass, so tearing down its nodes is timed as
    // well.
    auto layer = ZVUILayer::create();
    layer->InitWithFile(root, nullptr);
    layer->ShowAllUiInfo();
    benchmark::DoNotOptimize(layer->GetNodeByTag(14));
  }
  // Released only after the loop, because every pass builds from this one root.
  root->ReleaseOnce();
  director.end();
  // The file utilities are shared by the whole process, so the asset path set above would
  // otherwise carry over to benchmarks run later.
  engine::FileUtils::instance().setSearchPaths({""});
}
BENCHMARK(BM_BuildRoundScreenNodes);

}  // namespace
