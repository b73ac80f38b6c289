/*
 * Loads layout documents through ZVUIFileDataRoot and checks the data tree that results: resource
 * lists, device size, fields of each kind, tag search, run-time links and reference counting. Most
 * tests read one shared fixture; those that need an unusual structure write a small document of
 * their own through LayoutFiles, which also captures the reader's diagnostic lines. RootHolder
 * owns a root for the length of a test and byTag fetches an element as its concrete type. Parsing
 * happens in the root's constructor, so the file and the diagnostic capture must be in place
 * before a root is created.
 */
#include "ui/layout/ui_file_data_root.h"

#include <gtest/gtest.h>

#include "ui/layout_text.h"

namespace {

// The numbers and strings expected below are the contents of this file, so an edit to it has to be
// matched in the tests that load it.
constexpr const char* kAllKinds = "tests/ui/fixtures/all_kinds.zvui";

// Roots are shared and delete themselves; tests hold one reference like any owner.
struct RootHolder {
  // A new root already counts one reference, so the holder does not retain it again.
  explicit RootHolder(const char* name) : root(new ZVUIFileDataRoot(name)) {}
  // Giving up the last reference deletes the root with its whole tree, so element pointers taken
  // from it are dead once the holder is gone.
  ~RootHolder() { root->ReleaseOnce(); }
  ZVUIFileDataRoot* root;
};

// Finds an element by tag and casts it to the expected type. Both checks are EXPECT because ASSERT
// cannot be used in a function that returns a value; a failure therefore returns null, and callers
// assert on the result before using it. A missing tag fails both checks, with the kind printed as
// -1.
template <typename T>
T* byTag(ZVUIFileDataRoot* root, int tag) {
  auto* link = root->GetLinkDataByTag(tag);
  EXPECT_NE(link, nullptr) << "tag " << tag;
  auto* typed = dynamic_cast<T*>(link);
  EXPECT_NE(typed, nullptr) << "tag " << tag << " has kind " << (link ? link->kind : -1);
  return typed;
}

class LayoutReading : public ::testing::Test {
 protected:
  // Lives from before the test body until after it, so lines printed while a root is built are
  // captured.
  ui_test::LayoutFiles files_;
};

TEST_F(LayoutReading, ResourcesDeviceAndTreeShape) {
  RootHolder holder(kAllKinds);
  ZVUIFileDataRoot* root = holder.root;
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(files_.lines().empty()) << files_.lines().front();
  EXPECT_TRUE(root->IsLoaded());
  EXPECT_EQ(root->GetProblemCount(), 0);

  ASSERT_EQ(root->GetImageCount(), 3);
  EXPECT_STREQ(root->GetImage(0), "UI_Frame.png");
  EXPECT_STREQ(root->GetImage(2), "UI_Button_Down.png");
  ASSERT_EQ(root->GetFrameCount(), 1);
  EXPECT_STREQ(root->GetFrame(0), "frame_a");
  ASSERT_EQ(root->GetFontCount(), 2);
  EXPECT_STREQ(root->GetFont(1), "wqy.ttf");

  // The root's kind is the device type of the file, not an element kind, and a tag of -1 means it
  // has none.
  EXPECT_EQ(root->kind, 1);
  EXPECT_EQ(root->tag, -1);
  EXPECT_FLOAT_EQ(root->getWinSize().width, 640);
  EXPECT_FLOAT_EQ(root->getWinSize().height, 960);

  ASSERT_EQ(root->GetChildrenCount(), 4);
  // Children keep file order: sprite, button, label, layer. The kind numbers are the type
  // attributes of the elements.
  const int kinds[] = {1, 2, 3, 8};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(root->GetChild(i)->kind, kinds[i]);
    EXPECT_EQ(root->GetChild(i)->GetParent(), root);
  }
  ZVUIFileDataLink* first = root->GetChild(0);
  ASSERT_EQ(first->GetChildrenCount(), 1);
  EXPECT_EQ(first->GetChild(0)->tag, 11);
  EXPECT_EQ(first->GetChild(0)->GetParent(), first);
}

TEST_F(LayoutReading, CommonFieldsAndConversions) {
  RootHolder holder(kAllKinds);
  auto* sprite = byTag<ZVUIFileDataSprite>(holder.root, 10);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->position.x, 320.5f);
  EXPECT_FLOAT_EQ(sprite->position.y, 480);
  EXPECT_FLOAT_EQ(sprite->absPosition.x, 11);
  EXPECT_FLOAT_EQ(sprite->anchor.x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->anchor.y, 0.25f);
  EXPECT_FLOAT_EQ(sprite->scaleX, 2);
  EXPECT_FLOAT_EQ(sprite->scaleY, 0.5f);
  EXPECT_FLOAT_EQ(sprite->rotation, 45);
  EXPECT_TRUE(sprite->flipX);
  EXPECT_FALSE(sprite->flipY);
  EXPECT_FALSE(sprite->visible);
  EXPECT_EQ(sprite->zOrder, 3);
  // Channels truncate, alpha is a fraction of 255 truncated.
  EXPECT_EQ(sprite->color.r, 200);
  EXPECT_EQ(sprite->color.g, 255);
  EXPECT_EQ(sprite->color.b, 0);
  // An alpha of 0.5, for example, gives 0.5 * 255 = 127.5 and is stored as 127.
  EXPECT_EQ(sprite->opacity, 127);
  EXPECT_EQ(sprite->imageIndex, 2);
  EXPECT_FLOAT_EQ(sprite->textureRect.x, 0.25f);
  EXPECT_FLOAT_EQ(sprite->textureRect.y, 0.5f);
  EXPECT_FLOAT_EQ(sprite->textureRect.w, 0.5f);
  EXPECT_FLOAT_EQ(sprite->textureRect.h, 0.125f);
  EXPECT_EQ(sprite->spriteType, 0);
  EXPECT_FALSE(sprite->IsButtonType());

  auto* picture = byTag<ZVUIFileDataSprite>(holder.root, 11);
  ASSERT_NE(picture, nullptr);
  // Sprite type 2 counts as a button type, while type 0 above does not.
  EXPECT_EQ(picture->spriteType, 2);
  EXPECT_TRUE(picture->IsButtonType());
  EXPECT_TRUE(picture->visible);  // "1" is true
  EXPECT_EQ(picture->opacity, 255);
}

TEST_F(LayoutReading, ButtonPicturesTakeColourAndScaleOnlyWithR) {
  RootHolder holder(kAllKinds);
  auto* button = byTag<ZVUIFileDataButton>(holder.root, 20);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->hasNormal);
  EXPECT_TRUE(button->hasSelected);
  // Each picture has its own flag, so a button may come without a disabled one.
  EXPECT_FALSE(button->hasDisabled);
  EXPECT_FALSE(button->enabled);

  // NormalSp gives scale 2 but no r: scale and colour keep their defaults.
  EXPECT_EQ(button->normal.imageIndex, 1);
  EXPECT_FLOAT_EQ(button->normal.scale, 1.0f);
  EXPECT_EQ(button->normal.color.r, 255);
  EXPECT_EQ(button->normal.color.g, 255);
  EXPECT_EQ(button->normal.color.b, 255);
  EXPECT_FLOAT_EQ(button->normal.textureRect.h, 0.5f);

  // This picture does give r, so its scale of 1.5 is taken together with its colour.
  EXPECT_EQ(button->selected.imageIndex, 2);
  EXPECT_FLOAT_EQ(button->selected.scale, 1.5f);
  EXPECT_EQ(button->selected.color.r, 10);
  EXPECT_EQ(button->selected.color.g, 20);
  EXPECT_EQ(button->selected.color.b, 30);
  EXPECT_FLOAT_EQ(button->selected.textureRect.y, 0.5f);

  EXPECT_FLOAT_EQ(button->offsetLeft, 4);
  EXPECT_FLOAT_EQ(button->offsetRight, 5);
  EXPECT_FLOAT_EQ(button->offsetTop, 6);
  EXPECT_FLOAT_EQ(button->offsetBottom, 7);
}

TEST_F(LayoutReading, LabelTextFontAndShadow) {
  RootHolder holder(kAllKinds);
  auto* label = byTag<ZVUIFileDataLabel>(holder.root, 30);
  ASSERT_NE(label, nullptr);
  // An ampersand must be escaped in XML, so this covers entity decoding as well as multi-byte
  // text.
  EXPECT_EQ(label->text, "开始游戏 & go");
  EXPECT_EQ(label->fontName, "wqy.ttf");
  EXPECT_FLOAT_EQ(label->fontSize, 28);
  // Truncation shows here too: an alpha of 0.25 gives 63.75, which rounding would turn into 64.
  EXPECT_EQ(label->opacity, 63);
  EXPECT_FLOAT_EQ(label->shadowOffset.x, 2);
  EXPECT_FLOAT_EQ(label->shadowOffset.y, -2);
  EXPECT_EQ(label->shadowColor.r, 100);
  EXPECT_EQ(label->shadowColor.b, 120);
  EXPECT_EQ(label->shadowOpacity, 127);
}

// The four fields are position, visibility, tag and z order, the same ones the layer() builder
// writes.
TEST_F(LayoutReading, LayerReadsOnlyItsFourFields) {
  RootHolder holder(kAllKinds);
  auto* layer = byTag<ZVUIFileDataLayer>(holder.root, 40);
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->position.x, 7);
  EXPECT_EQ(layer->zOrder, -2);
  // scale and color are present in the file but a layer ignores them.
  EXPECT_FLOAT_EQ(layer->scaleX, 1);
  EXPECT_EQ(layer->color.r, 255);
  EXPECT_EQ(layer->opacity, 255);
}

TEST_F(LayoutReading, ChangeImageRefusesBadIndexOrName) {
  RootHolder holder(kAllKinds);
  ZVUIFileDataRoot* root = holder.root;
  struct Case {
    int index;
    const char* name;
    int result;
  };
  // With three images the valid indices are 0 to 2, so 3 is the first one past the end. A null
  // name is refused even at a valid index.
  const Case cases[] = {{-1, "x.png", 0}, {3, "x.png", 0}, {1, nullptr, 0}, {1, "UI_EN.png", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(root->ChangeImage(c.index, c.name), c.result) << c.index;
  }
  EXPECT_STREQ(root->GetImage(0), "UI_Frame.png");
  EXPECT_STREQ(root->GetImage(1), "UI_EN.png");
  EXPECT_STREQ(root->GetImage(2), "UI_Button_Down.png");
  // Reading outside the list is reported and answers an empty name, never null.
  EXPECT_STREQ(root->GetImage(3), "");
  // A single line means that the refused ChangeImage calls above were silent and only the read
  // outside the list was reported.
  ASSERT_EQ(files_.lines().size(), 1u);
  EXPECT_NE(files_.lines()[0].find("index 3"), std::string::npos) << files_.lines()[0];
}

TEST_F(LayoutReading, TagSearchIsPreOrderAndIgnoresMinusOne) {
  using namespace ui_test;
  // Tag 7 appears nested under the first element and again at top level: a depth-first
  // pre-order search meets the nested one first.
  const std::string path =
      files_.write("tags.zvui", document(layer(1, sprite(7, sprite(9))) + sprite(7) + layer(-1)));
  RootHolder holder(path.c_str());
  ZVUIFileDataRoot* root = holder.root;
  // The document holds a layer tagged -1, so null here shows that the search turns -1 away rather
  // than finding nothing.
  EXPECT_EQ(root->GetLinkDataByTag(-1), nullptr);
  EXPECT_EQ(root->GetLinkDataByTag(7), root->GetChild(0)->GetChild(0));
  EXPECT_EQ(root->GetLinkDataByTag(9), root->GetChild(0)->GetChild(0)->GetChild(0));
  EXPECT_EQ(root->GetLinkDataByTag(1), root->GetChild(0));
  EXPECT_EQ(root->GetLinkDataByTag(12345), nullptr);
}

TEST_F(LayoutReading, ResetClearsRunTimeLinksOfWholeTree) {
  RootHolder holder(kAllKinds);
  ZVUIFileDataRoot* root = holder.root;
  auto* fake = reinterpret_cast<engine::Node*>(root);  // only compared, never used
  ZVUIFileDataLink* nested = root->GetChild(0)->GetChild(0);
  // Samples the root, a top-level element and a nested one, so a reset that stops at the first
  // level would fail.
  for (ZVUIFileDataLink* link : {static_cast<ZVUIFileDataLink*>(root), root->GetChild(3), nested}) {
    link->showNode = fake;
    link->menuManager = fake;
  }
  root->ResetAllDataShowNode();
  for (ZVUIFileDataLink* link : {static_cast<ZVUIFileDataLink*>(root), root->GetChild(3), nested}) {
    EXPECT_EQ(link->showNode, nullptr);
    EXPECT_EQ(link->menuManager, nullptr);
  }
}

// A data node that tells when it is destroyed.
class WatchedLayer : public ZVUIFileDataLayer {
 public:
  explicit WatchedLayer(bool& destroyed) : destroyed_(destroyed) {}
  ~WatchedLayer() override { destroyed_ = true; }

 private:
  // Refers to a local of the test, so the node has to be destroyed while that local is still in
  // scope.
  bool& destroyed_;
};

TEST_F(LayoutReading, LastReleaseDeletesRootAndTree) {
  // Held without a RootHolder because the test balances the references itself; a holder would
  // release once too often.
  auto* root = new ZVUIFileDataRoot(kAllKinds);
  bool nestedGone = false;
  bool topGone = false;
  // The tree takes ownership of added nodes. One is placed two levels down and one at the top, to
  // show that deletion reaches both depths.
  root->GetChild(0)->GetChild(0)->AddChildData(new WatchedLayer(nestedGone));
  root->AddChildData(new WatchedLayer(topGone));

  EXPECT_EQ(root->GetRetainCount(), 1);
  EXPECT_EQ(root->RetainOnce(), root);
  EXPECT_EQ(root->GetRetainCount(), 2);
  root->ReleaseOnce();
  EXPECT_EQ(root->GetRetainCount(), 1);
  EXPECT_FALSE(nestedGone);
  EXPECT_FALSE(topGone);
  // This drops the count from 1 to 0 and deletes the root, so from here on only the two flags may
  // be read.
  root->ReleaseOnce();
  EXPECT_TRUE(nestedGone);
  EXPECT_TRUE(topGone);
}

TEST_F(LayoutReading, RetinaFollowsDeviceTypeOfFile) {
  // Covers device types 0 to 7, of which 1, 3, 4 and 6 are retina.
  const struct {
    int deviceType;
    bool retina;
  } cases[] = {{0, false}, {1, true},  {2, false}, {3, true},
               {4, true},  {5, false}, {6, true},  {7, false}};
  for (const auto& c : cases) {
    // Every pass overwrites the same file, so the test relies on each new root reading it again.
    const std::string path = files_.write("retina.zvui", ui_test::document("", c.deviceType));
    RootHolder holder(path.c_str());
    EXPECT_EQ(holder.root->kind, c.deviceType);
    EXPECT_EQ(holder.root->IsRetina(), c.retina) << "device type " << c.deviceType;
  }
}

TEST_F(LayoutReading, LaterDeviceOverridesSizeAndAppendsElements) {
  using namespace ui_test;
  const std::string text =
      "<ZVUI><Resource><Images/><Frames/><Fonts/></Resource>"
      "<Device type=\"0\" width=\"320\" height=\"480\">" +
      sprite(1) +
      "</Device>"
      "<Device type=\"3\" width=\"768\" height=\"1024\">" +
      sprite(2) + layer(3) +
      "</Device>"
      "</ZVUI>";
  // The path is a temporary that lives only until the end of this statement, by which time the
  // constructor has read the file.
  RootHolder holder(files_.write("two_devices.zvui", text).c_str());
  EXPECT_EQ(holder.root->kind, 3);
  EXPECT_FLOAT_EQ(holder.root->getWinSize().width, 768);
  // One element from the first device and two from the second, in file order. Kind and size are
  // replaced by the later device, but the list of children is not.
  ASSERT_EQ(holder.root->GetChildrenCount(), 3);
  EXPECT_EQ(holder.root->GetChild(0)->tag, 1);
  EXPECT_EQ(holder.root->GetChild(2)->tag, 3);
  EXPECT_TRUE(files_.lines().empty());
}

}  // namespace
