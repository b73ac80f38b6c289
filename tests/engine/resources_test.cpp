/*
 * Covers the way from files to sprites: search paths, plist parsing, the texture cache with its
 * preloading, sprite sheets and the quads that come out. Small helpers build plist text, and the
 * fixture writes it and the test pictures to a directory the engine searches. A sprite sheet pulls
 * these parts together: the plist names frames and a picture, the frame cache takes the picture
 * from the texture cache, and a sprite takes its rectangle, offset and size from the frame.
 * Failures are checked in two ways, by the empty result the caller gets and by the number and
 * wording of the diagnostic lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/file_utils.h"
#include "engine/image_loader.h"
#include "engine/plist.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
using ResourcesTest = EngineTest;

// The body goes in unchecked, so tests can pass broken content inside a sound outer element.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Values are inserted as text without any check, which lets a test write a malformed rectangle. An
// empty source stands for {10,10}.
std::string frameEntry(const std::string& name, const std::string& frame, bool rotated = false,
                       const std::string& offset = "{0,0}", const std::string& source = "") {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
         "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
         (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" +
         (source.empty() ? "{10,10}" : source) + "</string></dict>";
}

// Wraps entries from frameEntry as a format 2 sheet; with no texture given, the test is expected
// to write sheet.png itself.
std::string sheet(const std::string& frames, const std::string& texture = "sheet.png") {
  return plist("<dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>" +
               texture + "</string></dict></dict>");
}

// --- files ---------------------------------------------------------------------------------

TEST_F(ResourcesTest, SearchPathsAreTriedInOrderAndTheWritableDirectoryIsNotSearched) {
  const std::string root = tempDir();
  std::filesystem::create_directories(root + "/hd");
  std::filesystem::create_directories(root + "/sd");
  std::filesystem::create_directories(root + "/docs");
  writeFile("hd/pic.txt", "hd");
  writeFile("sd/pic.txt", "sd");
  writeFile("sd/only.txt", "sd only");
  writeFile("docs/save.txt", "mine");
  FileUtils& files = FileUtils::instance();
  files.setSearchPaths({root + "/hd", root + "/sd"});
  files.setWritablePath(root + "/docs");
  // Both directories hold pic.txt, so the first search path wins; only.txt is found in the second.
  EXPECT_EQ(files.fullPathForFilename("pic.txt"), root + "/hd/pic.txt");
  EXPECT_EQ(files.fullPathForFilename("only.txt"), root + "/sd/only.txt");
  // A name that is not found gives an empty string. The file does exist in the writable directory,
  // which shows that directory is left out of the search.
  EXPECT_EQ(files.fullPathForFilename("save.txt"), "");
  // The path was set without a trailing slash and comes back with one, so a file name can be
  // appended directly, as below.
  EXPECT_EQ(files.getWritablePath(), root + "/docs/");
  std::vector<uint8_t> bytes;
  // A full path is read as it stands, without the search paths.
  EXPECT_TRUE(files.readFile(files.getWritablePath() + "save.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mine");
}

TEST_F(ResourcesTest, ReadingAMissingFileFailsWithOneLineNamingIt) {
  tempDir();
  // Filled beforehand, so the empty check shows that a failed read clears the buffer.
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_FALSE(FileUtils::instance().readFile("nope.bin", bytes));
  EXPECT_TRUE(bytes.empty());
  ASSERT_EQ(diagnostics_.size(), 1u);
  EXPECT_NE(diagnostics_[0].find("nope.bin"), std::string::npos);
}

TEST_F(ResourcesTest, WriteFileReplacesTheWholeFile) {
  const std::string path = tempDir() + "/out.bin";
  ASSERT_TRUE(FileUtils::instance().writeFile(path, {1, 2, 3, 4}));
  ASSERT_TRUE(FileUtils::instance().writeFile(path, {9}));
  // The second write is shorter than the first, so bytes left over from the old content would show
  // here.
  EXPECT_EQ(FileUtils::instance().getFileData(path), (std::vector<uint8_t>{9}));
  // No temporary neighbour may stay behind after a write that succeeded.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // Writing does not create missing directories; it fails instead.
  EXPECT_FALSE(FileUtils::instance().writeFile(tempDir() + "/missing-dir/x.bin", {1}));
}

// --- plist ---------------------------------------------------------------------------------

TEST_F(ResourcesTest, PlistReadsEveryValueKindInOrder) {
  const std::string text = plist(
      "<dict><key>s</key><string>hi</string><key>r</key><real>-1.5</real><key>i</key><integer>42</"
      "integer>"
      "<key>t</key><true/><key>f</key><false/><key>a</key><array><integer>1</integer><string>x</"
      "string></array>"
      "</dict>");
  PlistValue v;
  std::string error;
  ASSERT_TRUE(parsePlist(std::vector<uint8_t>(text.begin(), text.end()), v, error)) << error;
  ASSERT_TRUE(v.isDict());
  // Entries are kept as pairs in the order of the file, so the first key written is the first one
  // here.
  EXPECT_EQ(v.dict()[0].first, "s");
  EXPECT_EQ(v.stringOr("s", ""), "hi");
  EXPECT_DOUBLE_EQ(v.numberOr("r", 0), -1.5);
  EXPECT_DOUBLE_EQ(v.numberOr("i", 0), 42);
  EXPECT_TRUE(v.boolOr("t", false));
  EXPECT_FALSE(v.boolOr("f", true));
  ASSERT_TRUE(v.find("a")->isArray());
  EXPECT_EQ(v.find("a")->array()[1].string(), "x");
  // A key that is missing gives the fallback passed in.
  EXPECT_DOUBLE_EQ(v.numberOr("missing", 7), 7);
}

TEST_F(ResourcesTest, PlistWholeNumbersCutTheFractionAndStayWithinInt) {
  // Fractions are cut towards zero (2.9 gives 2, -2.9 gives -2) and values beyond int stop at its
  // limits. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int
  // literal.
  const struct {
    const char* value;
    int expected;
  } cases[] = {
      {"<integer>2</integer>", 2},
      {"<real>2.9</real>", 2},
      {"<real>-2.9</real>", -2},
      {"<string>7</string>", 7},
      {"<true/>", 1},
      {"<string>seven</string>", 99},
      {"<real>2147483647.5</real>", 2147483647},
      {"<real>1e300</real>", 2147483647},
      {"<real>-1e300</real>", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    const std::string text = plist(std::string("<dict><key>n</key>") + c.value + "</dict>");
    PlistValue v;
    std::string error;
    ASSERT_TRUE(parsePlist(std::vector<uint8_t>(text.begin(), text.end()), v, error)) << error;
    // The fallback 99 differs from the results of the readable values, so in the row with "seven"
    // it shows that the text was not taken as a number.
    EXPECT_EQ(v.intOr("n", 99), c.expected) << c.value;
  }
  PlistValue empty;
  // A default value is not a dictionary, and asking it for a key still gives the fallback.
  EXPECT_EQ(empty.intOr("n", 99), 99);
}

TEST_F(ResourcesTest, BrokenPlistsAreRejectedWithAReason) {
  // In order: elements never closed, a key without a value, a value without a key, a real that is
  // no number, a wrong root and an unknown element.
  for (const std::string& bad :
       {std::string("<plist><dict><key>a</key>"), plist("<dict><key>a</key></dict>"),
        plist("<dict><real>1</real></dict>"), plist("<dict><key>n</key><real>abc</real></dict>"),
        std::string("<notplist/>"), plist("<wat/>")}) {
    PlistValue v;
    std::string error;
    EXPECT_FALSE(parsePlist(std::vector<uint8_t>(bad.begin(), bad.end()), v, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(ResourcesTest, GeometryStringsParseAndRejectGarbage) {
  Rect r;
  ASSERT_TRUE(parseRectString("{{2,57},{56,53}}", r));
  EXPECT_EQ(r, Rect(2, 57, 56, 53));
  Vec2 p;
  ASSERT_TRUE(parsePointString("{-1.5,2}", p));
  EXPECT_EQ(p, Vec2(-1.5f, 2));
  // The second pair has one number instead of two; the points below lack braces or hold letters.
  EXPECT_FALSE(parseRectString("{{2,57},{56}}", r));
  EXPECT_FALSE(parsePointString("12", p));
  EXPECT_FALSE(parsePointString("{a,b}", p));
}

// --- textures ------------------------------------------------------------------------------

TEST_F(ResourcesTest, TextureCacheLoadsOnceAndDropsOnlyUnusedTextures) {
  writePng("a.png", 64, 32);
  writePng("b.png", 8, 8);
  TextureCache& cache = TextureCache::instance();
  // The cache owns the texture and this is a plain pointer, so it does not count as a use when
  // unused textures are dropped.
  Texture2D* a = cache.addImage("a.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache.addImage("a.png"), a);
  EXPECT_EQ(a->getContentSize(), Size(64, 32));
  EXPECT_EQ(backend().render.textureSize(a->getId()), Size(64, 32));
  // This reference is what keeps a.png in the cache below; b.png has no user and goes.
  RefPtr<Sprite> user = Sprite::create("a.png");
  cache.addImage("b.png");
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.textureForKey("a.png"), a);
  EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
  // One texture stays on the device, that of a.png, so dropping b.png from the cache also freed it
  // there.
  EXPECT_EQ(backend().render.liveTextureCount(), 1u) << "the dropped texture left the device";
}

TEST_F(ResourcesTest, ContentScaleFactorTurnsPixelsIntoPoints) {
  writePng("hd.png", 640, 960);
  // At factor 2 the 640 x 960 pixels come to 320 x 480 points.
  director().setContentScaleFactor(2);
  RefPtr<Sprite> sprite = Sprite::create("hd.png");
  EXPECT_EQ(sprite->getContentSize(), Size(320, 480));
}

TEST_F(ResourcesTest, MissingOrBrokenPicturesGiveAnEmptySpriteAndOneLine) {
  writeFile("broken.png", "not a png at all");
  // One name has no file and the other has a file that does not decode; in both cases the caller
  // gets a usable sprite without a texture instead of null.
  for (const char* name : {"absent.png", "broken.png"}) {
    diagnostics_.clear();
    RefPtr<Sprite> sprite = Sprite::create(name);
    ASSERT_NE(sprite.get(), nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    ASSERT_EQ(diagnostics_.size(), 1u) << name;
    EXPECT_NE(diagnostics_[0].find(name), std::string::npos);
    // Added to the scene so that the tick below also shows that such sprites draw without trouble
    // and give no quads.
    scene().addChild(sprite);
  }
  tick(0.1f);
  EXPECT_TRUE(backend().render.quads().empty());
}

TEST_F(ResourcesTest, AMissingPictureIsReportedOnceButLoadedOnceItAppears) {
  RefPtr<Sprite> first = Sprite::create("photo.png");
  RefPtr<Sprite> second = Sprite::create("photo.png");
  EXPECT_EQ(diagnostics_.size(), 1u) << "one line however many sprites ask";
  writePng("photo.png", 16, 16);
  // The miss was remembered for reporting, not as a final answer, so a file that turns up later is
  // still picked up.
  RefPtr<Sprite> third = Sprite::create("photo.png");
  ASSERT_NE(third->getTexture(), nullptr);
  EXPECT_EQ(third->getContentSize(), Size(16, 16));
}

TEST_F(ResourcesTest, APictureLargerThanTheCapIsRefusedWithOneLine) {
  writePng("huge.png", 10000, 10000);
  // A side of exactly the cap is accepted; the limit itself still counts as allowed.
  writePng("edge.png", kMaxImageSide, kMaxImageSide);
  EXPECT_EQ(TextureCache::instance().addImage("huge.png"), nullptr);
  // The second request is refused as well but adds no second line.
  EXPECT_EQ(TextureCache::instance().addImage("huge.png"), nullptr);
  ASSERT_EQ(diagnostics_.size(), 1u);
  EXPECT_NE(diagnostics_[0].find("huge.png"), std::string::npos) << diagnostics_[0];
  EXPECT_NE(diagnostics_[0].find("10000 x 10000"), std::string::npos) << diagnostics_[0];
  Texture2D* edge = TextureCache::instance().addImage("edge.png");
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->getPixelsWide(), static_cast<int>(kMaxImageSide));
}

TEST_F(ResourcesTest, APreloadedPictureIsTheSameTextureAsALoadedOneAndFailuresAreReportedOnce) {
  writePng("later.png", 40, 20);
  writeFile("broken.png", "not a png at all");
  TextureCache& cache = TextureCache::instance();
  cache.preload("later.png");
  cache.preload("later.png");  // already loading: nothing more
  cache.preload("broken.png");
  cache.preload("absent.png");  // not found: left to addImage, which reports it
  // Two loads are under way: later.png once in spite of two requests, and broken.png, whose file
  // exists although it will not decode.
  EXPECT_EQ(cache.preloadCount(), 2u);
  EXPECT_EQ(cache.textureForKey("later.png"), nullptr) << "made only when asked for";
  EXPECT_TRUE(diagnostics_.empty()) << "a preload says nothing of its own";

  // Takes over the preloaded picture; the texture is made here, and the preload no longer counts
  // as pending.
  Texture2D* later = cache.addImage("later.png");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->getContentSize(), Size(40, 20));
  EXPECT_EQ(backend().render.textureSize(later->getId()), Size(40, 20));
  EXPECT_EQ(cache.addImage("later.png"), later);
  cache.preload("later.png");
  // The one left is broken.png: later.png has been taken, and asking for it again starts nothing.
  EXPECT_EQ(cache.preloadCount(), 1u) << "a cached picture is not loaded again";

  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
  EXPECT_EQ(cache.addImage("absent.png"), nullptr);
  // The lines come when the pictures are asked for, in that order.
  ASSERT_EQ(diagnostics_.size(), 2u);
  EXPECT_NE(diagnostics_[0].find("broken.png"), std::string::npos) << diagnostics_[0];
  EXPECT_NE(diagnostics_[1].find("absent.png"), std::string::npos) << diagnostics_[1];
  EXPECT_EQ(cache.preloadCount(), 0u);

  // There is no file yet, so this starts nothing; the same call after the file is written does.
  cache.preload("unasked.png");
  writePng("unasked.png", 4, 4);
  cache.preload("unasked.png");
  cache.removeAllTextures();  // waits for the worker rather than leaving it running
  EXPECT_EQ(cache.preloadCount(), 0u);
}

// --- sprite sheets -------------------------------------------------------------------------

TEST_F(ResourcesTest, SpriteSheetFramesGiveSpritesTheirRectOffsetAndSize) {
  writePng("sheet.png", 128, 64);
  writeFile("sheet.plist",
            sheet(frameEntry("plain.png", "{{0,0},{32,16}}", false, "{0,0}", "{32,16}") +
                  frameEntry("trimmed.png", "{{32,0},{10,20}}", false, "{3,-2}", "{30,40}") +
                  frameEntry("turned.png", "{{64,0},{40,20}}", true, "{0,0}", "{40,20}")));
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
  EXPECT_EQ(frames.size(), 3u);

  RefPtr<Sprite> trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
  // The size is that of the untrimmed source, 30 x 40, while the texture rectangle covers the 10 x
  // 20 that was kept.
  EXPECT_EQ(trimmed->getContentSize(), Size(30, 40));
  EXPECT_EQ(trimmed->getTextureRect(), Rect(32, 0, 10, 20));
  // With the anchor at the bottom-left corner, the drawn bounds can be compared with the position
  // directly.
  trimmed->setAnchorPoint({0, 0});
  scene().addChild(trimmed);

  RefPtr<Sprite> turned = Sprite::createWithSpriteFrameName("turned.png");
  turned->setAnchorPoint({0, 0});
  turned->setPosition(100, 0);
  scene().addChild(turned);
  tick(0);

  const auto& quads = backend().render.quads();
  ASSERT_EQ(quads.size(), 2u);
  // Trimmed: the 10 x 20 picture sits centred in 30 x 40, moved by (3, -2): x 13..23,
  // y 8..28 up from the bottom, i.e. rows 452..472 of the 480-pixel window.
  EXPECT_EQ(quads[0].bounds(), (PixelRect{13, 452, 10, 20}));
  // The left edge of the frame is at x 32 of a 128 wide sheet.
  EXPECT_FLOAT_EQ(quads[0].quad.corners[0].uv.x, 32.0f / 128);
  // Rotated: drawn upright 40 x 20; its top-left corner samples the sheet's top-right of
  // the 20 x 40 area it occupies there.
  EXPECT_EQ(quads[1].bounds(), (PixelRect{100, 460, 40, 20}));
  // A turned 40 x 20 frame takes 20 x 40 on the sheet, from x 64 to 84 and from y 0 to 40, so its
  // right edge is at 84.
  EXPECT_FLOAT_EQ(quads[1].quad.corners[0].uv.x, 84.0f / 128);
  EXPECT_FLOAT_EQ(quads[1].quad.corners[0].uv.y, 0.0f);
  // Corner 3 lies opposite corner 0 and samples the opposite end of that area, its bottom left at
  // (64, 40).
  EXPECT_FLOAT_EQ(quads[1].quad.corners[3].uv.x, 64.0f / 128);
  EXPECT_FLOAT_EQ(quads[1].quad.corners[3].uv.y, 40.0f / 64);
}

TEST_F(ResourcesTest, BrokenSheetsAddNothingAndBrokenEntriesAreSkipped) {
  writePng("sheet.png", 64, 64);
  // Sixty characters end right after the opening plist tag, so the file breaks off before any
  // content.
  writeFile("truncated.plist", sheet(frameEntry("a.png", "{{0,0},{8,8}}")).substr(0, 60));
  // This sheet is well formed, but the picture it names does not exist; its frames must not be
  // added either.
  writeFile("nopicture.plist", sheet(frameEntry("a.png", "{{0,0},{8,8}}"), "gone.png"));
  writeFile("oneBad.plist",
            sheet(frameEntry("good.png", "{{0,0},{8,8}}") + frameEntry("bad.png", "{{0,0}")));
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  EXPECT_FALSE(frames.addSpriteFramesWithFile("truncated.plist"));
  EXPECT_FALSE(frames.addSpriteFramesWithFile("nopicture.plist"));
  EXPECT_FALSE(frames.addSpriteFramesWithFile("absent.plist"));
  EXPECT_EQ(frames.size(), 0u);
  // One unreadable rectangle costs that entry alone: the sheet still counts as loaded and the good
  // frame is there.
  EXPECT_TRUE(frames.addSpriteFramesWithFile("oneBad.plist"));
  EXPECT_NE(frames.findSpriteFrame("good.png"), nullptr);
  EXPECT_EQ(frames.findSpriteFrame("bad.png"), nullptr);
  for (const std::string& line : diagnostics_) EXPECT_EQ(line.find('\n'), std::string::npos);
  // At least one line for each of the three refused sheets and one for the skipped entry.
  EXPECT_GE(diagnostics_.size(), 4u);
  // A sprite of an unknown frame is empty, not a crash.
  RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("never.png");
  EXPECT_EQ(sprite->getTexture(), nullptr);
}

TEST_F(ResourcesTest, AFrameLargerThanItsPictureIsSkippedWithOneLineAndNothingHugeIsDrawn) {
  // The first frame is a fuzzer's find: drawing it once made the software renderer take a
  // 300000000 x 40 scratch surface (48 GB).
  struct Case {
    const char* name;
    const char* frame;
    bool rotated;
    bool kept;
  };
  // Measured against the 256 x 128 sheet: 129 is one row too many, and 256 x 128 just fits. A
  // rotated frame has width and height swapped before the check, so {40,200} covers 200 x 40 and
  // fits, while {200,40} covers 40 x 200 and is too tall.
  const Case cases[] = {
      {"wide.png", "{{0,0},{300000000,40}}", false, false},
      {"tall.png", "{{0,0},{8,129}}", false, false},
      {"whole.png", "{{0,0},{256,128}}", false, true},
      // A rotated frame lies turned in the picture: 200 x 40 there.
      {"turnedFits.png", "{{0,0},{40,200}}", true, true},
      {"turnedTooTall.png", "{{0,0},{200,40}}", true, false},
  };
  writePng("sheet.png", 256, 128);
  std::string entries;
  for (const Case& c : cases) entries += frameEntry(c.name, c.frame, c.rotated);
  writeFile("sheet.plist", sheet(entries));
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));

  // Counts refused frames and also serves as the index of their diagnostic line, so the lines have
  // to come in the order of the entries.
  size_t skipped = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteFrame* frame = frames.findSpriteFrame(c.name);
    EXPECT_EQ(frame != nullptr, c.kept);
    if (frame) {
      RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
      scene().addChild(sprite);
    } else {
      // Stops the test before a missing line would be read past the end of the list.
      ASSERT_LT(skipped, diagnostics_.size());
      EXPECT_NE(diagnostics_[skipped].find(c.name), std::string::npos) << diagnostics_[skipped];
      EXPECT_NE(diagnostics_[skipped].find("larger than its picture"), std::string::npos)
          << diagnostics_[skipped];
      ++skipped;
    }
  }
  EXPECT_EQ(diagnostics_.size(), skipped);
  tick(0);
  // The two frames kept are whole.png and turnedFits.png; the scene holds their sprites, so they
  // still exist when the frame is drawn.
  EXPECT_EQ(backend().render.quads().size(), 2u);
  for (const DrawnQuad& quad : backend().render.quads()) {
    EXPECT_LE(quad.bounds().w, static_cast<int>(kMaxImageSide));
    EXPECT_LE(quad.bounds().h, static_cast<int>(kMaxImageSide));
  }
}

TEST_F(ResourcesTest, ASheetOfAFormatBeyondEveryNumberIsRefusedWithOneLine) {
  writePng("sheet.png", 64, 64);
  // The picture and the frame are fine, so the format alone causes the refusal. Read as a whole
  // number, 1e300 stops at the largest int, which is the value the message shows.
  writeFile("huge.plist",
            plist("<dict><key>frames</key><dict>" + frameEntry("a.png", "{{0,0},{8,8}}") +
                  "</dict><key>metadata</key><dict><key>format</key><real>1e300</real>"
                  "<key>textureFileName</key><string>sheet.png</string></dict></dict>"));
  EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("huge.plist"));
  EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
  ASSERT_EQ(diagnostics_.size(), 1u);
  EXPECT_EQ(diagnostics_[0], "sprite sheet 'huge.plist': format 2147483647 is not supported");
}

TEST_F(ResourcesTest, AFrameNoSheetGaveIsReportedOnceAndShowsThePictureOfItsName) {
  writePng("sheet.png", 64, 64);
  // The picture is 24 x 12 and the frame in the sheet 8 x 8, so the sprite's size tells which of
  // the two it shows.
  writePng("burst_1.png", 24, 12);
  // Eighty characters end before the first frame entry, so the sheet fails as a whole.
  writeFile("effects.plist", sheet(frameEntry("burst_1.png", "{{0,0},{8,8}}")).substr(0, 80));
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  EXPECT_FALSE(frames.addSpriteFramesWithFile("effects.plist"));
  // Removes the line about the broken sheet, leaving the reports about frames to be counted.
  diagnostics_.clear();
  for (int i = 0; i < 41; ++i) {
    RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName("burst_1.png");
    ASSERT_NE(shown->getTexture(), nullptr) << i;
    EXPECT_EQ(shown->getContentSize(), Size(24, 12));
    RefPtr<Sprite> empty = Sprite::createWithSpriteFrameName("burst_2.png");
    EXPECT_EQ(empty->getTexture(), nullptr);
  }
  // One line per name in spite of 41 requests for each. The first name falls back to a picture
  // file and the second has none.
  ASSERT_EQ(diagnostics_.size(), 2u);
  EXPECT_NE(diagnostics_[0].find("'burst_1.png': not in the frame cache; the picture file"),
            std::string::npos)
      << diagnostics_[0];
  EXPECT_NE(diagnostics_[1].find("'burst_2.png': not in the frame cache"), std::string::npos)
      << diagnostics_[1];

  // A sheet that loads later gives the frame its place on the sheet.
  writeFile("mended.plist", sheet(frameEntry("burst_1.png", "{{0,0},{8,8}}")));
  ASSERT_TRUE(frames.addSpriteFramesWithFile("mended.plist"));
  // The picture shown as a stopgap did not take the frame's place for good: the sprite now uses
  // the sheet's texture.
  EXPECT_EQ(Sprite::createWithSpriteFrameName("burst_1.png")->getTexture(),
            TextureCache::instance().textureForKey("sheet.png"));
}

TEST_F(ResourcesTest, ReloadingASheetRestoresFramesDroppedAsUnused) {
  writePng("sheet.png", 64, 64);
  writeFile("s.plist", sheet(frameEntry("kept.png", "{{0,0},{8,8}}") +
                             frameEntry("dropped.png", "{{8,0},{8,8}}")));
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("s.plist"));
  // A counted reference marks the frame as used; dropped.png is held by the cache alone and goes
  // with the next call.
  RefPtr<SpriteFrame> held = frames.findSpriteFrame("kept.png");
  frames.removeUnusedSpriteFrames();
  EXPECT_EQ(frames.findSpriteFrame("dropped.png"), nullptr);
  EXPECT_EQ(frames.findSpriteFrame("kept.png"), held.get());
  // The sheet was loaded before, but loading it again must still bring back the frame that is
  // missing.
  ASSERT_TRUE(frames.addSpriteFramesWithFile("s.plist"));
  EXPECT_NE(frames.findSpriteFrame("dropped.png"), nullptr);
}
}  // namespace

namespace {
TEST_F(ResourcesTest, ATextureOutlivingItsBackendLeavesTheNewDevicesTexturesAlone) {
  writePng("old.png", 4, 4);
  // The counted reference keeps this texture alive after its backend has been replaced.
  RefPtr<Texture2D> old = TextureCache::instance().addImage("old.png");
  ASSERT_NE(old.get(), nullptr);
  // From here on the engine uses a new device, while the old texture still carries an id given out
  // by the previous one.
  NullBackend& fresh = installNullBackend({320, 480});
  writePng("new.png", 4, 4);
  Texture2D* current = TextureCache::instance().addImage("new.png");
  ASSERT_NE(current, nullptr);
  // The ids have to match, or releasing the old texture could not hit the new one and the test
  // would show nothing.
  ASSERT_EQ(current->getId(), old->getId()) << "both devices hand out the same first id";
  // Releases the last reference held here. The texture must not delete its id on the new device,
  // where that id belongs to new.png.
  old = nullptr;
  EXPECT_TRUE(fresh.render.textureSize(current->getId()).has_value());
}
}  // namespace

namespace {
TEST_F(ResourcesTest, SpritesDrawWithTheirDisplayedColourAndOpacity) {
  writePng("dot.png", 4, 4);
  RefPtr<Node> parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
  // The parent's 128 and the sprite's 128 combine to 128 x 128 / 255 = 64.3, cut to the 64
  // expected below.
  parent->setOpacity(128);
  RefPtr<Sprite> sprite = Sprite::create("dot.png");
  sprite->setColor({200, 100, 50});
  sprite->setOpacity(128);
  sprite->setOpacityModifyRGB(true);  // straight-alpha textures: no premultiplying
  parent->addChild(sprite);
  scene().addChild(parent);
  tick(0);
  ASSERT_EQ(backend().render.quads().size(), 1u);
  // The colour arrives as it was set; scaled by the opacity, red would be about 50 instead of 200.
  EXPECT_EQ(backend().render.quads()[0].quad.corners[0].color, (Color4B{200, 100, 50, 64}));
}
}  // namespace
