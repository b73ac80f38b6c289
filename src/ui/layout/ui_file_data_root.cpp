/*
 * Parses a layout file's XML and builds the tree of data nodes below the root. The constructor
 * resolves the name, reads the bytes, parses them, fills the resource lists and then walks each
 * Device. LoadNode takes every Element through CreateNode, which reads what its type needs, and
 * SetNodeInfo, which reads the common part; an element that fails either step is dropped with its
 * whole subtree. Problems go through Report and don't stop the rest from being read. LoadForDevice
 * chooses between the plain file and a device variant before constructing, and RetainOnce and
 * ReleaseOnce govern how long the root lives.
 */
#include "ui/layout/ui_file_data_root.h"

#include <tinyxml2.h>

#include <vector>

#include "engine/file_source.h"
#include "engine/file_utils.h"
#include "platform/platform_services.h"
#include "ui/layout/layout_attributes.h"
#include "ui/layout/layout_files.h"

using tinyxml2::XMLElement;

namespace {

// Through the engine's file source: on a phone the layouts are the APK's assets.
bool readWholeFile(const std::string& path, std::string& bytes) {
  std::vector<uint8_t> data;
  std::string error;
  // The source's error text is not passed on; the constructor reports the path it looked for
  // instead.
  if (!engine::FileUtils::instance().fileSource().read(path, data, error)) return false;
  bytes.assign(data.begin(), data.end());
  return true;
}

// Reads one picture of a button. Colour and scale count only together with `r`.
void readButtonPicture(const XMLElement& element, const ui::ProblemReport& report,
                       ZVUIButtonPicture& picture) {
  const ui::LayoutAttributes attributes(element, report);
  picture.imageIndex = attributes.integer("ID");
  picture.textureRect = {attributes.number("texXRate"), attributes.number("texYRate"),
                         attributes.number("texWRate"), attributes.number("texHRate")};
  // Without r the picture keeps the record's white and scale 1. With r, a missing g, b or scale
  // reads as 0, not as the default.
  if (attributes.has("r")) {
    picture.color = {attributes.channel("r"), attributes.channel("g"), attributes.channel("b")};
    picture.scale = attributes.number("scale");
  }
}

}  // namespace

ZVUIFileDataRoot::ZVUIFileDataRoot(const char* fileName)
    : resources_(new ZVUIFileResourceMgr), fileName_(fileName ? fileName : "") {
  // Stays in place if the file can't be read or has no Device; IsRetina is then false.
  kind = kZVUIKindRoot;
  const std::string path = ui::resolveLayoutPath(fileName_);
  std::string bytes;
  if (fileName_.empty() || !readWholeFile(path, bytes)) {
    Report(0, "cannot read the layout file (looked for \"" + path + "\")");
    return;
  }
  // Entities such as &amp; are resolved and white space in text is kept as written. The elements
  // belong to this local document, so no pointer to them may be kept after the constructor.
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
    Report(document.ErrorLineNum(), std::string("not well-formed XML: ") + document.ErrorStr());
    return;
  }
  const XMLElement* top = document.RootElement();
  if (!top) {
    Report(0, "no document element");
    return;
  }
  // Set as soon as there is a document element. Missing lists or skipped elements later on don't
  // clear it; they only raise the problem count.
  loaded_ = true;
  ReadResources(top);

  const XMLElement* device = top->FirstChildElement("Device");
  if (!device)
    Report(top->GetLineNum(),
           "<" + std::string(top->Name()) + "> lacks the required element <Device>");
  // A later Device overrides kind and size and appends its elements after the earlier ones.
  for (; device; device = device->NextSiblingElement("Device")) {
    const ui::ProblemReport report = [this](int line, const std::string& what) {
      Report(line, what);
    };
    const ui::LayoutAttributes attributes(*device, report);
    // From here on the root's kind is a device type and no longer a ZVUIFileDataKind, so 1 on a
    // root does not mean sprite.
    kind = attributes.integer("type");
    size_ = {static_cast<float>(attributes.integer("width")),
             static_cast<float>(attributes.integer("height"))};
    LoadNode(this, device);
  }
}

ZVUIFileDataRoot::~ZVUIFileDataRoot() = default;

void ZVUIFileDataRoot::Report(int line, const std::string& what) {
  // Counts every problem, whichever sink receives the line, which reads like "TuiJian.zvui:12:
  // ...".
  ++problems_;
  ui::reportLayoutProblem(fileName_ + ":" + std::to_string(line) + ": " + what);
}

void ZVUIFileDataRoot::ReadResources(const XMLElement* document) {
  // Without this element the image, frame and font lists stay empty, but the nodes are still read.
  const XMLElement* resource = document->FirstChildElement("Resource");
  if (!resource) {
    Report(document->GetLineNum(),
           "<" + std::string(document->Name()) + "> lacks the required element <Resource>");
    return;
  }
  // Pairs the element names with the method that stores an item, so one loop serves all three
  // lists.
  struct List {
    const char* listName;
    const char* itemName;
    void (ZVUIFileResourceMgr::*add)(const char*);
  };
  const List lists[] = {{"Images", "Image", &ZVUIFileResourceMgr::AddImage},
                        {"Frames", "Frame", &ZVUIFileResourceMgr::AddFrame},
                        {"Fonts", "Font", &ZVUIFileResourceMgr::AddFont}};
  for (const List& list : lists) {
    const XMLElement* holder = resource->FirstChildElement(list.listName);
    if (!holder) {
      Report(resource->GetLineNum(),
             std::string("<Resource> lacks the required element <") + list.listName + ">");
      // A missing list is reported and the others are still read.
      continue;
    }
    // Items are added in file order. An image's place in that order is the index that sprites and
    // buttons refer to, so reordering the images changes which picture a node shows.
    for (const XMLElement* item = holder->FirstChildElement(list.itemName); item;
         item = item->NextSiblingElement(list.itemName)) {
      (resources_.get()->*list.add)(item->GetText());
    }
  }
}

void ZVUIFileDataRoot::LoadNode(ZVUIFileDataLink* parent, const XMLElement* element) {
  for (const XMLElement* child = element->FirstChildElement("Element"); child;
       child = child->NextSiblingElement("Element")) {
    ZVUIFileDataBase* data = CreateNode(child);
    // The children are not visited either, since they would have no parent to hang on.
    if (!data) continue;
    if (!SetNodeInfo(data, child)) {
      // Not yet owned by a parent, so it has to be deleted here.
      delete data;
      continue;
    }
    // The parent owns the node from now on; the raw pointer stays good for the recursion below.
    parent->AddChildData(data);
    LoadNode(data, child);
  }
}

ZVUIFileDataBase* ZVUIFileDataRoot::CreateNode(const XMLElement* element) {
  const int line = element->GetLineNum();
  const ui::ProblemReport report = [this](int at, const std::string& what) { Report(at, what); };
  const ui::LayoutAttributes attributes(*element, report);
  if (!attributes.has("type")) {
    Report(line, "<Element> lacks the required attribute type; element skipped");
    return nullptr;
  }
  // Text that is not a number is reported and read as 0, which then lands in the default case and
  // is reported again as an unknown type.
  const int type = attributes.integer("type");
  const XMLElement* property = element->FirstChildElement("property");
  if (!property) {
    Report(line, "<Element type=\"" + attributes.text("type") +
                     "\"> lacks the required element <property>; element skipped");
    return nullptr;
  }
  // Looks up a needed part of property and reports it when absent; the caller then returns null,
  // which skips the element.
  auto require = [&](const char* name) -> const XMLElement* {
    const XMLElement* found = property->FirstChildElement(name);
    if (!found) {
      Report(property->GetLineNum(),
             std::string("<property> lacks the required element <") + name + ">; element skipped");
    }
    return found;
  };

  switch (type) {
    case kZVUIKindSprite: {
      const XMLElement* texture = require("textureRate");
      if (!texture) return nullptr;
      auto* sprite = new ZVUIFileDataSprite;
      const ui::LayoutAttributes rect(*texture, report);
      sprite->imageIndex = rect.integer("ID");
      sprite->textureRect = {rect.number("texX"), rect.number("texY"), rect.number("texW"),
                             rect.number("texH")};
      // Optional: without it spriteType stays 0 and the sprite counts as a picture of its own, not
      // one of a button's.
      if (const XMLElement* spriteType = property->FirstChildElement("SpriteType")) {
        sprite->spriteType = ui::LayoutAttributes(*spriteType, report).integer("Type");
      }
      return sprite;
    }
    case kZVUIKindButton: {
      const XMLElement* normal = require("NormalSp");
      // Each lookup runs only if the one before succeeded, so just the first missing part is
      // reported, and a non-null offset proves that normal and enable are there too.
      const XMLElement* enable = normal ? require("btnEnable") : nullptr;
      const XMLElement* offset = enable ? require("offset") : nullptr;
      if (!offset) return nullptr;
      auto* button = new ZVUIFileDataButton;
      readButtonPicture(*normal, report, button->normal);
      button->hasNormal = true;
      // The selected and disabled pictures are optional. Their flags tell a picture that was read
      // from one still holding its defaults.
      if (const XMLElement* selected = property->FirstChildElement("SelectedSp")) {
        readButtonPicture(*selected, report, button->selected);
        button->hasSelected = true;
      }
      if (const XMLElement* disabled = property->FirstChildElement("DisabledSp")) {
        readButtonPicture(*disabled, report, button->disabled);
        button->hasDisabled = true;
      }
      button->enabled = ui::LayoutAttributes(*enable, report).boolean("enable");
      const ui::LayoutAttributes edges(*offset, report);
      button->offsetLeft = edges.number("left");
      button->offsetRight = edges.number("right");
      button->offsetTop = edges.number("top");
      button->offsetBottom = edges.number("bottom");
      return button;
    }
    case kZVUIKindLabel: {
      const XMLElement* font = require("Font");
      const XMLElement* shadow = font ? require("Shadow") : nullptr;
      if (!shadow) return nullptr;
      const ui::LayoutAttributes fontAttributes(*font, report);
      // Checked before the label is allocated, so the early return has nothing to free. An empty
      // Label="" passes, because only presence is tested.
      for (const char* name : {"Label", "Font"}) {
        if (!fontAttributes.has(name)) {
          Report(font->GetLineNum(),
                 std::string("<Font> lacks the required attribute ") + name + "; element skipped");
          return nullptr;
        }
      }
      auto* label = new ZVUIFileDataLabel;
      label->text = fontAttributes.text("Label");
      label->fontName = fontAttributes.text("Font");
      // A missing FontSize gives 0 here, not the record's default of 10.
      label->fontSize = fontAttributes.number("FontSize");
      const ui::LayoutAttributes shadowAttributes(*shadow, report);
      label->shadowOffset = shadowAttributes.point("offsetX", "offsetY");
      label->shadowColor = {shadowAttributes.channel("r"), shadowAttributes.channel("g"),
                            shadowAttributes.channel("b")};
      label->shadowOpacity = shadowAttributes.alpha("a");
      return label;
    }
    case kZVUIKindLayer:
      return new ZVUIFileDataLayer;
    default:
      Report(line, "<Element> has unknown type \"" + attributes.text("type") +
                       "\" (1 sprite, 2 button, 3 label, 8 layer); element skipped");
      return nullptr;
  }
}

bool ZVUIFileDataRoot::SetNodeInfo(ZVUIFileDataBase* data, const XMLElement* element) {
  // Not null: CreateNode has already refused an element without property.
  const XMLElement* property = element->FirstChildElement("property");
  const ui::ProblemReport report = [this](int at, const std::string& what) { Report(at, what); };
  const bool isLayer = data->kind == kZVUIKindLayer;

  // Every required element is looked up before anything is stored, so a skipped element is
  // reported once per missing part and leaves nothing half-read.
  const char* const names[] = {"position", "absPosition", "anchorPosition", "scale", "color",
                               "rotation", "flip",        "Visiable",       "tag",   "Zorder"};
  const XMLElement* found[std::size(names)] = {};
  bool complete = true;
  for (size_t i = 0; i < std::size(names); ++i) {
    // A layer needs only position, Visiable, tag and Zorder, at indexes 0, 7, 8 and 9. The later
    // code uses these fixed indexes, so the order of the names must not change on its own.
    const bool layerReadsIt = i == 0 || i >= 7;
    if (isLayer && !layerReadsIt) continue;
    found[i] = property->FirstChildElement(names[i]);
    if (!found[i]) {
      Report(property->GetLineNum(), std::string("<property> lacks the required element <") +
                                         names[i] + ">; element skipped");
      complete = false;
    }
  }
  // Past this point every entry read below is non-null; the entries a layer skipped are used only
  // in the branch for other kinds.
  if (!complete) return false;

  data->position = ui::LayoutAttributes(*found[0], report).point("x", "y");
  // A layer keeps the record's defaults for the rest: scale 1, no rotation or flip, white and
  // opacity 255.
  if (!isLayer) {
    data->absPosition = ui::LayoutAttributes(*found[1], report).point("x", "y");
    data->anchor = ui::LayoutAttributes(*found[2], report).point("x", "y");
    const ui::LayoutAttributes scale(*found[3], report);
    data->scaleX = scale.number("scaleX");
    data->scaleY = scale.number("scaleY");
    const ui::LayoutAttributes color(*found[4], report);
    data->color = {color.channel("R"), color.channel("G"), color.channel("B")};
    // A fraction in the file, so 0.5 is stored as 127.
    data->opacity = color.alpha("A");
    data->rotation = ui::LayoutAttributes(*found[5], report).number("rot");
    const ui::LayoutAttributes flip(*found[6], report);
    data->flipX = flip.boolean("flipx");
    data->flipY = flip.boolean("flipy");
  }
  data->visible = ui::LayoutAttributes(*found[7], report).boolean("Visiable");
  data->tag = ui::LayoutAttributes(*found[8], report).integer("tag");
  data->zOrder = ui::LayoutAttributes(*found[9], report).integer("z");
  return true;
}

ZVUIFileDataLink* ZVUIFileDataRoot::GetLinkDataByTag(int tag) {
  // -1 is the default tag and the root carries it, so a search for it would return the root
  // itself.
  if (tag == -1) return nullptr;
  // An explicit stack replaces recursion. If a tag occurs twice, the first node in file order is
  // returned.
  std::vector<ZVUIFileDataLink*> pending{this};
  while (!pending.empty()) {
    ZVUIFileDataLink* node = pending.back();
    pending.pop_back();
    if (node->tag == tag) return node;
    // Pushed last-to-first so the first child is visited next: pre-order in file order.
    for (int i = node->GetChildrenCount() - 1; i >= 0; --i) pending.push_back(node->GetChild(i));
  }
  return nullptr;
}

// Reads kind as the Device type. The initial 7 is not in the list.
bool ZVUIFileDataRoot::IsRetina() const { return kind == 1 || kind == 3 || kind == 4 || kind == 6; }

ZVUIFileDataRoot* ZVUIFileDataRoot::RetainOnce() {
  ++retainCount_;
  return this;
}

void ZVUIFileDataRoot::ReleaseOnce() {
  // The object deletes itself when the count reaches zero, along with the nodes it owns, so the
  // caller must not use the root or any node of it after its last release.
  if (--retainCount_ <= 0) delete this;
}

std::string ZVUIFileDataRoot::VariantNameForDevice(const std::string& fileName, int deviceType,
                                                   bool* isHighResolution) {
  const char* suffix = "";
  bool highResolution = false;
  switch (deviceType) {
    case 1:
    case 6:
      suffix = "-hd";
      highResolution = true;
      break;
    case 2:
    case 7:
      suffix = "-5hd";
      highResolution = true;
      break;
    // Types 3 and 4 get their own files but leave the high-resolution flag false.
    case 3:
    case 4:
      suffix = "-ipad";
      break;
    default:  // 0, 5 and anything the classification does not produce
      break;
  }
  // The pointer may be null. It is written before the early return, so plain devices get an
  // explicit false.
  if (isHighResolution) *isHighResolution = highResolution;
  constexpr size_t kExtensionLength = 5;  // ".zvui"
  // The length test keeps the subtraction below from wrapping. Only the length is tested, not that
  // the name really ends in ".zvui".
  if (*suffix == '\0' || fileName.size() < kExtensionLength) return fileName;
  // For "TuiJian.zvui", 12 characters, split is 7, and type 1 gives "TuiJian-hd.zvui".
  const size_t split = fileName.size() - kExtensionLength;
  return fileName.substr(0, split) + suffix + fileName.substr(split);
}

ZVUIFileDataRoot* ZVUIFileDataRoot::LoadForDevice(const char* fileName, bool* isHighResolution) {
  const std::string name = fileName ? fileName : "";
  // The flag follows the device type alone; it is the same whether the variant or the plain file
  // is loaded.
  const std::string variant = VariantNameForDevice(name, GetCurrentDeviceType(), isHighResolution);
  // Equal names mean the device has no variant, so the file system is not asked. The resolved path
  // is tested because the constructor resolves the name in the same way.
  if (variant != name && IsLocalFileExist(ui::resolveLayoutPath(variant).c_str())) {
    return new ZVUIFileDataRoot(variant.c_str());
  }
  // The caller receives a new root even when the file can't be read, and gives it up with
  // ReleaseOnce.
  return new ZVUIFileDataRoot(name.c_str());
}
