// Broken layouts: each problem is one line naming the file, the line and what is wrong; the
// element in question is skipped with its subtree and the rest of the file is still read.

#include <gtest/gtest.h>

#include "ui/layout/ui_file_data_root.h"
#include "ui/layout_text.h"

namespace {

using ui_test::commonProperty;
using ui_test::document;
using ui_test::layer;
using ui_test::sprite;

// Replaces the first occurrence of `from` in `text`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // A pattern that is not found fails the test, so a change in the sample elements cannot quietly
  // turn a broken case into a good one.
  EXPECT_NE(at, std::string::npos) << from;
  // The check above does not stop the function, and replace would throw for a position of npos.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Builds a label element around a complete <Font> element, so a case can leave out single
// attributes. The <Shadow> is always written; a case without it renames it afterwards.
std::string label(int tag, const std::string& font) {
  return R"(<Element type="3"><property>)" + commonProperty(tag) + font +
         R"(<Shadow offsetX="0" offsetY="0" r="0" g="0" b="0" a="1"/></property></Element>)";
}

// Builds a button element whose own parts follow the common properties inside <property>.
std::string button(int tag, const std::string& parts) {
  return R"(<Element type="2"><property>)" + commonProperty(tag) + parts + "</property></Element>";
}

// Lists the root's direct children in file order, so a skipped element shows as a gap and a child
// wrongly moved up to the top would appear as an extra tag.
std::vector<int> topLevelTags(ZVUIFileDataRoot* root) {
  std::vector<int> tags;
  for (int i = 0; i < root->GetChildrenCount(); ++i) tags.push_back(root->GetChild(i)->tag);
  return tags;
}

struct BrokenElementCase {
  const char* what;
  std::string element;  // placed on line 5 of the document, between tags 1 and 3
  const char* message;  // part of the one diagnostic line
};

class BrokenElement : public ::testing::TestWithParam<BrokenElementCase> {};

TEST_P(BrokenElement, IsReportedOnceWithLineAndSkippedWithSubtree) {
  ui_test::LayoutFiles files;
  const BrokenElementCase& c = GetParam();
  // Good elements stand on both sides: tag 1 shows that nothing read before is lost, and tag 3
  // that reading goes on after the skipped element.
  const std::string text = document(sprite(1) + c.element + "\n" + sprite(3));
  const std::string path = files.write("broken.zvui", text);
  auto* root = new ZVUIFileDataRoot(path.c_str());

  EXPECT_EQ(topLevelTags(root), (std::vector<int>{1, 3}));
  EXPECT_EQ(root->GetLinkDataByTag(2), nullptr);
  // Where a case has a child with tag 22, it must vanish with its parent. The cases without one
  // pass this check trivially.
  EXPECT_EQ(root->GetLinkDataByTag(22), nullptr);  // the broken element's child
  // A skipped element is a problem of the file but not a failure to load it.
  EXPECT_TRUE(root->IsLoaded());
  EXPECT_EQ(root->GetProblemCount(), 1);
  ASSERT_EQ(files.lines().size(), 1u);
  const std::string& line = files.lines()[0];
  EXPECT_EQ(line.rfind(path + ":5: ", 0), 0u) << line;
  EXPECT_NE(line.find(c.message), std::string::npos) << line;
  root->ReleaseOnce();
}

// The parts that make a button complete. Each is a self-closing element, so a case can take one
// away by renaming its opening, and the XML stays well formed.
const std::string kGoodButton =
    R"(<NormalSp ID="0" texXRate="0" texYRate="0" texWRate="1" texHRate="1"/>)"
    R"(<btnEnable enable="true"/><offset left="0" right="0" top="0" bottom="0"/>)";

// Each case spoils one thing in its element, so exactly one report is due, and the message is the
// piece of it that names what is wrong. The replacement hits the first match, which belongs to the
// outer element and not to its child 22; otherwise tag 2 would still be found.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BrokenElement,
    ::testing::Values(
        BrokenElementCase{"unknown type",
                          replaced(sprite(2, sprite(22)), "type=\"1\"", "type=\"5\""),
                          "unknown type \"5\""},
        BrokenElementCase{"no type", replaced(sprite(2, sprite(22)), " type=\"1\"", ""),
                          "attribute type"},
        BrokenElementCase{"no property", "<Element type=\"1\">" + sprite(22) + "</Element>",
                          "<property>"},
        BrokenElementCase{"no tag", replaced(sprite(2, sprite(22)), "<tag tag=\"2\"/>", ""),
                          "<tag>"},
        BrokenElementCase{"no colour", replaced(sprite(2, sprite(22)), "<color ", "<colour "),
                          "<color>"},
        BrokenElementCase{"layer without Zorder",
                          replaced(layer(2, sprite(22)), "<Zorder z=\"0\"/>", ""), "<Zorder>"},
        BrokenElementCase{"sprite without textureRate",
                          replaced(sprite(2, sprite(22)), "<textureRate", "<texture"),
                          "<textureRate>"},
        BrokenElementCase{"button without NormalSp",
                          replaced(button(2, kGoodButton), "<NormalSp", "<SelectedSp"),
                          "<NormalSp>"},
        BrokenElementCase{"button without offset",
                          replaced(button(2, kGoodButton), "<offset", "<offsets"), "<offset>"},
        BrokenElementCase{"label without text", label(2, R"(<Font Font="a.ttf" FontSize="20"/>)"),
                          "attribute Label"},
        BrokenElementCase{
            "label without Shadow",
            replaced(label(2, R"(<Font Label="x" Font="a.ttf"/>)"), "<Shadow", "<Shade"),
            "<Shadow>"}),
    [](const auto& info) {
      // Googletest accepts only letters, digits and underscores in the name of a parameterised
      // test, so "no type" becomes "no_type".
      std::string name = info.param.what;
      for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(MalformedLayout, MissingOrBrokenFileGivesEmptyRoot) {
  ui_test::LayoutFiles files;
  const struct {
    const char* what;
    std::string path;
    const char* message;
  } cases[] = {
      {"missing", files.folder() + "/nowhere.zvui", "cannot read"},
      {"broken XML", files.write("bad.zvui", "<ZVUI>\n<Resource>\n<Images></Resource>"),
       ":3: not well-formed XML"},
      {"empty", files.write("empty.zvui", ""), "not well-formed XML"},
  };
  for (const auto& c : cases) {
    // The lines of all cases collect in the same list, so each case counts from where the one
    // before it ended.
    const size_t before = files.lines().size();
    auto* root = new ZVUIFileDataRoot(c.path.c_str());
    // A file that cannot be read still gives a root object, with no children and no images, which
    // a caller can query and must release as usual.
    EXPECT_FALSE(root->IsLoaded()) << c.what;
    EXPECT_EQ(root->GetChildrenCount(), 0) << c.what;
    EXPECT_EQ(root->GetImageCount(), 0) << c.what;
    EXPECT_EQ(root->kind, kZVUIKindRoot) << c.what;
    ASSERT_EQ(files.lines().size(), before + 1) << c.what;
    EXPECT_NE(files.lines().back().find(c.path), std::string::npos) << files.lines().back();
    EXPECT_NE(files.lines().back().find(c.message), std::string::npos) << files.lines().back();
    root->ReleaseOnce();
  }
  // A null path also gives a root that is not loaded.
  auto* nameless = new ZVUIFileDataRoot(nullptr);
  EXPECT_FALSE(nameless->IsLoaded());
  nameless->ReleaseOnce();
}

TEST(MalformedLayout, MissingResourcePartsAreReportedAndTheTreeStillRead) {
  ui_test::LayoutFiles files;
  const std::string text =
      "<ZVUI>\n<Resource><Images><Image>a.png</Image></Images><Fonts/></Resource>\n"
      "<Device type=\"1\" width=\"640\" height=\"960\">" +
      sprite(1) + "</Device></ZVUI>";
  auto* root = new ZVUIFileDataRoot(files.write("res.zvui", text).c_str());
  EXPECT_EQ(root->GetImageCount(), 1);
  EXPECT_EQ(topLevelTags(root), std::vector<int>{1});
  ASSERT_EQ(files.lines().size(), 1u);
  EXPECT_NE(files.lines()[0].find(":2: <Resource> lacks the required element <Frames>"),
            std::string::npos)
      << files.lines()[0];
  root->ReleaseOnce();

  auto* bare = new ZVUIFileDataRoot(files.write("bare.zvui", "<ZVUI/>").c_str());
  EXPECT_EQ(bare->GetProblemCount(), 2);  // no Resource, no Device
  EXPECT_EQ(bare->kind, kZVUIKindRoot);
  bare->ReleaseOnce();
}

TEST(MalformedLayout, BadValuesAreReportedAndReadAsZero) {
  ui_test::LayoutFiles files;
  // Five values are changed but only four reports are due. The word, the nan, the "yes" and the
  // oversized number are read as zero or false, while a colour of 900 is brought down to 255
  // without a report.
  std::string element = sprite(2);
  element = replaced(element, R"(<position x="0")", R"(<position x="abc")");
  element = replaced(element, R"(<rotation rot="0")", R"(<rotation rot="nan")");
  element = replaced(element, R"(flipx="false")", R"(flipx="yes")");
  element = replaced(element, R"(<color R="255")", R"(<color R="900")");  // clamps, no report
  // A well-formed number, but far beyond a 32-bit integer, so it has to be refused before it is
  // converted.
  element = replaced(element, R"(<Zorder z="0")", R"(<Zorder z="1e12")");
  auto* root = new ZVUIFileDataRoot(files.write("values.zvui", document(element)).c_str());
  // This local hides the helper function of the same name, so sprite() cannot be called below. The
  // element itself must survive its bad values.
  auto* sprite = dynamic_cast<ZVUIFileDataSprite*>(root->GetLinkDataByTag(2));
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->position.x, 0);
  EXPECT_FLOAT_EQ(sprite->rotation, 0);
  EXPECT_FALSE(sprite->flipX);
  EXPECT_EQ(sprite->color.r, 255);
  EXPECT_EQ(sprite->zOrder, 0);
  ASSERT_EQ(files.lines().size(), 4u);
  // The first report is the one for the position.
  EXPECT_NE(files.lines()[0].find("x=\"abc\""), std::string::npos) << files.lines()[0];
  root->ReleaseOnce();
}

}  // namespace
