/*
 * Draws small scenes into a 64 x 48 offscreen SDL target and compares chosen pixels with values
 * worked out by hand, then tries the PNG reader, writer and decoder on good and damaged input. The
 * device tests share a fixture that makes a fresh device for each test. They draw between
 * beginFrame and endFrame and read the result back through frame(). The decoder tests look at the
 * returned flag, the output picture and the error text, which has to name the input.
 */
#include "engine/backends/sdl/sdl_render_device.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>

#include "engine/backends/sdl/png_file.h"
#include "engine/backends/sdl/sdl_image_decoder.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/allocator_interface.h>
#define LUMERATH_SANITIZED_HEAP 1
#endif

namespace engine::sdl {
namespace {

// Bytes the process has allocated and not yet freed (the sanitizers keep their own heap).
size_t heapInUse() {
#ifdef LUMERATH_SANITIZED_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  // glibc counts blocks it maps separately in hblkhd and not in uordblks. A large picture can land
  // in either, so both are added.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// Corners go top-left, bottom-left, top-right, bottom-right: 0 and 1 form the left edge, 2 and 3
// the right. The texture coordinates span the whole texture, and tests that need a flip or another
// shape overwrite the corners.
Quad rectQuad(float x, float y, float w, float h, Color4B color) {
  Quad q;
  const Vec2 pos[4] = {{x, y}, {x, y + h}, {x + w, y}, {x + w, y + h}};
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) q.corners[i] = QuadVertex{pos[i], uv[i], color};
  return q;
}

// Rows follow each other without padding, four bytes a pixel: (12, 6) in a 64-wide image starts at
// byte (6 * 64 + 12) * 4 = 1584.
Color4B pixel(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return Color4B{p[0], p[1], p[2], p[3]};
}

// Alpha is not compared, so the fourth value of an expected colour has no effect.
void expectNear(Color4B actual, Color4B expected, int tolerance, const char* where) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

class OffscreenDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    device_ = SdlRenderDevice::createOffscreen(64, 48, error);
    ASSERT_NE(device_, nullptr) << error;
  }
  // EXPECT rather than ASSERT, because gtest's fatal checks need a function that returns void.
  Image frame() {
    Image out;
    EXPECT_TRUE(device_->readPixels(out));
    return out;
  }
  // Two texels: white on the left, blue on the right.
  TextureId whiteBlueTexture() {
    Image checker;
    checker.width = 2;
    checker.height = 1;
    checker.rgba = {255, 255, 255, 255, 0, 0, 255, 255};
    return device_->createTexture(checker);
  }
  std::unique_ptr<SdlRenderDevice> device_;
};

TEST_F(OffscreenDevice, ClearsAndDrawsFlatQuadsWhereAsked) {
  EXPECT_EQ(device_->pixelWidth(), 64);
  EXPECT_EQ(device_->pixelHeight(), 48);
  device_->beginFrame({10, 20, 30, 255});
  // Texture 0 means a flat fill in the corner colour. The quad covers x 8 to 23 and y 4 to 11, so
  // the probes at x = 30 and y = 14 fall outside it.
  device_->drawQuad(0, rectQuad(8, 4, 16, 8, {250, 0, 0, 255}), BlendMode::kAlpha);
  device_->endFrame();
  const Image image = frame();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  expectNear(pixel(image, 0, 0), {10, 20, 30, 255}, 0, "cleared corner");
  expectNear(pixel(image, 12, 6), {250, 0, 0, 255}, 1, "inside the quad");
  expectNear(pixel(image, 30, 6), {10, 20, 30, 255}, 0, "right of the quad");
  expectNear(pixel(image, 12, 14), {10, 20, 30, 255}, 0, "below the quad (top-left origin)");
}

TEST_F(OffscreenDevice, AlphaBlendsAndAdditiveAdds) {
  device_->beginFrame({100, 100, 100, 255});
  // Red becomes 200 * 128/255 + 100 * 127/255 = 150, green and blue 100 * 127/255 = 50. The right
  // half adds instead: 100 + 100, 100 + 50 and 100 + 0.
  device_->drawQuad(0, rectQuad(0, 0, 32, 48, {200, 0, 0, 128}), BlendMode::kAlpha);
  device_->drawQuad(0, rectQuad(32, 0, 32, 48, {100, 50, 0, 255}), BlendMode::kAdditive);
  device_->endFrame();
  const Image image = frame();
  expectNear(pixel(image, 10, 10), {150, 50, 50, 255}, 3, "half-transparent red over grey");
  expectNear(pixel(image, 40, 10), {200, 150, 100, 255}, 2, "added on top of grey");
}

TEST_F(OffscreenDevice, TexturedQuadIsTintedAndSampled) {
  const TextureId tex = whiteBlueTexture();
  ASSERT_NE(tex, 0u);
  device_->beginFrame({0, 0, 0, 255});
  device_->drawQuad(tex, rectQuad(0, 0, 64, 48, {255, 128, 255, 255}), BlendMode::kAlpha);
  device_->endFrame();
  const Image image = frame();
  // Each texel is 32 pixels wide here. Columns 8 and 56 lie in the outer halves, where blending
  // between the two texels would not reach.
  expectNear(pixel(image, 8, 20), {255, 128, 255, 255}, 2, "white texel tinted");
  expectNear(pixel(image, 56, 20), {0, 0, 255, 255}, 2, "blue texel tinted");
}

TEST_F(OffscreenDevice, TextureCoordinatesFarOutsideTheTextureDrawItClipped) {
  const TextureId tex = whiteBlueTexture();
  ASSERT_NE(tex, 0u);
  // A sprite-sheet frame of 6e9 pixels: its texel edges lie beyond the range of int.
  Quad wide = rectQuad(0, 0, 64, 48, {255, 255, 255, 255});
  // With two texels across, u of -1.5e9 becomes -3e9 texels and 1.5e9 becomes 3e9, past int's
  // limit of about 2.1e9 on both sides.
  for (QuadVertex& corner : wide.corners) corner.uv.x = corner.uv.x == 0 ? -1.5e9f : 1.5e9f;
  device_->beginFrame({0, 0, 0, 255});
  device_->drawQuad(tex, wide, BlendMode::kAlpha);
  device_->endFrame();
  const Image image = frame();
  expectNear(pixel(image, 8, 20), {255, 255, 255, 255}, 2, "the whole texture: white on the left");
  expectNear(pixel(image, 56, 20), {0, 0, 255, 255}, 2, "and blue on the right");
}

TEST_F(OffscreenDevice, ASpriteWiderThanIntIsLeftOutAndTheNextOneDraws) {
  Image red;
  red.width = red.height = 1;
  red.rgba = {250, 0, 0, 255};
  const TextureId tex = device_->createTexture(red);
  ASSERT_NE(tex, 0u);
  // Its whole-pixel edges, 3e9 apart, are beyond the range of int: the rounding for the
  // prepared pictures overflowed (UBSan stopped there); SDL's own copy draws nothing of it.
  device_->beginFrame({0, 0, 0, 255});
  device_->drawQuad(tex, rectQuad(-1.5e9f, 0, 3e9f, 24, {255, 255, 255, 200}), BlendMode::kAlpha);
  // Over black, 250 * 200/255 gives 196. Being in the same frame, this quad shows that leaving out
  // the one before it does not stop later drawing.
  device_->drawQuad(tex, rectQuad(0, 24, 64, 24, {255, 255, 255, 200}), BlendMode::kAlpha);
  device_->endFrame();
  const Image image = frame();
  expectNear(pixel(image, 32, 10), {0, 0, 0, 255}, 0, "the sprite wider than int");
  expectNear(pixel(image, 32, 36), {196, 0, 0, 255}, 3, "the sprite after it");
}

TEST_F(OffscreenDevice, MirroredTextureCoordinatesFlipAndRotatedQuadsStayInside) {
  const TextureId tex = whiteBlueTexture();
  Quad flipped = rectQuad(0, 0, 32, 48, {255, 255, 255, 255});
  // Exchanging the left and right corners' coordinates mirrors u and leaves v alone: column 4 now
  // samples u = 1 - 4.5/32 = 0.86, the blue texel.
  std::swap(flipped.corners[0].uv, flipped.corners[2].uv);
  std::swap(flipped.corners[1].uv, flipped.corners[3].uv);
  // A diamond around (48, 24): the quad rotated by 45 degrees.
  Quad diamond = rectQuad(0, 0, 0, 0, {0, 255, 0, 255});
  // The order is still top, left, right, bottom. Points inside satisfy |x - 48| + |y - 24| <= 10;
  // pixel (40, 16) gives 8 + 8 = 16 and stays black although the bounding box contains it.
  diamond.corners[0].position = {48, 14};
  diamond.corners[1].position = {38, 24};
  diamond.corners[2].position = {58, 24};
  diamond.corners[3].position = {48, 34};
  device_->beginFrame({0, 0, 0, 255});
  device_->drawQuad(tex, flipped, BlendMode::kAlpha);
  device_->drawQuad(0, diamond, BlendMode::kAlpha);
  device_->endFrame();
  const Image image = frame();
  expectNear(pixel(image, 4, 20), {0, 0, 255, 255}, 2, "flipped: blue now on the left");
  expectNear(pixel(image, 28, 20), {255, 255, 255, 255}, 2, "flipped: white on the right");
  expectNear(pixel(image, 48, 24), {0, 255, 0, 255}, 0, "centre of the diamond");
  expectNear(pixel(image, 40, 16), {0, 0, 0, 255}, 0, "corner of its bounding box");
}

// The same frame is checked before and after prepared variants exist, so both ways of drawing have
// to agree with one set of colours. The counts then follow the variants' life: none after one use,
// two after the second, none once they sit idle or their texture is destroyed.
TEST_F(OffscreenDevice, ScaledAndFadedPicturesAreMadeOnSecondUseAndDroppedWhenNoLongerDrawn) {
  // A 4 x 2 picture: opaque red left half, half-transparent green right half.
  Image picture;
  picture.width = 4;
  picture.height = 2;
  for (int i = 0; i < 8; ++i) {
    const bool left = i % 4 < 2;
    picture.rgba.insert(picture.rgba.end(), {uint8_t(left ? 255 : 0), uint8_t(left ? 0 : 255), 0,
                                             uint8_t(left ? 255 : 128)});
  }
  const TextureId tex = device_->createTexture(picture);
  ASSERT_NE(tex, 0u);
  auto draw = [&] {
    device_->beginFrame({0, 0, 200, 255});
    device_->drawQuad(tex, rectQuad(0, 0, 40, 20, {255, 255, 255, 255}),
                      BlendMode::kAlpha);  // scaled x10
    device_->drawQuad(tex, rectQuad(0, 24, 4, 2, {255, 255, 255, 128}),
                      BlendMode::kAlpha);  // faded
    device_->endFrame();
  };
  auto expectPicture = [&](const char* when) {
    SCOPED_TRACE(when);
    const Image image = frame();
    expectNear(pixel(image, 5, 10), {255, 0, 0, 255}, 1, "scaled: opaque red covers the blue");
    // Texel alpha 128 keeps 200 * 127/255 = 100 of the blue and adds 255 * 128/255 = 128 of green.
    expectNear(pixel(image, 35, 10), {0, 128, 100, 255}, 3, "scaled: green blended at half");
    expectNear(pixel(image, 0, 24), {128, 0, 100, 255}, 3, "faded red over blue");
    // The texel's alpha and the tint's multiply: 128 * 128/255 = 64, which gives green 64 and blue
    // 200 * 191/255 = 150.
    expectNear(pixel(image, 3, 25), {0, 64, 150, 255}, 3, "faded green: a quarter over blue");
    expectNear(pixel(image, 45, 10), {0, 0, 200, 255}, 0, "nothing beyond the scaled quad");
  };
  draw();
  expectPicture("drawn by SDL");
  EXPECT_EQ(device_->cachedVariantCount(), 0u) << "a variant asked for once may never be again";
  draw();
  expectPicture("drawn from the variants");
  EXPECT_EQ(device_->cachedVariantCount(), 2u);
  for (int i = 0; i < 5; ++i) draw();
  EXPECT_EQ(device_->cachedVariantCount(), 2u) << "the same two variants serve later frames";
  // Twice kKeepFrames leaves a margin, so the check does not depend on the exact frame in which
  // idle variants go.
  for (int i = 0; i < 2 * PictureVariantCache::kKeepFrames; ++i) {
    device_->beginFrame({0, 0, 0, 255});
    device_->endFrame();
  }
  EXPECT_EQ(device_->cachedVariantCount(), 0u) << "variants no frame draws are freed";
  // Drawn twice because a first use makes no variant. No idle frames follow, so ageing cannot
  // account for the zero below.
  draw();
  draw();
  device_->destroyTexture(tex);
  EXPECT_EQ(device_->cachedVariantCount(), 0u) << "a destroyed picture takes its variants along";
}

TEST_F(OffscreenDevice, APictureIsHeldOnceAndItsVariantsAreMadeFromTheTexture) {
  Image picture;
  picture.width = 512;
  picture.height = 512;
  picture.rgba.resize(size_t(512) * 512 * 4);
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    // i / 4 is the pixel and % 512 its column; halving fits columns 0 to 511 into 0 to 255.
    picture.rgba[i] = uint8_t(i / 4 % 512 / 2);  // red grows to the right
    picture.rgba[i + 3] = 200;
  }
  const size_t pictureBytes = picture.rgba.size();
  // Taken after the test's own picture is filled, so that buffer is not part of the difference.
  const size_t before = heapInUse();
  const TextureId tex = device_->createTexture(picture);
  ASSERT_NE(tex, 0u);
  const size_t held = heapInUse() - before;
  EXPECT_GE(held, pictureBytes);
  // The picture is 1,048,576 bytes and an eighth, 131,072, is left for bookkeeping. A second copy
  // would double the figure.
  EXPECT_LT(held, pictureBytes + pictureBytes / 8) << "the texture's pixels and no copy of them";

  // A half-size variant is made from the texture's own pixels.
  for (int i = 0; i < 2; ++i) {
    device_->beginFrame({0, 0, 0, 255});
    device_->drawQuad(tex, rectQuad(0, 0, 32, 32, {255, 255, 255, 255}), BlendMode::kAlpha);
    device_->endFrame();
  }
  EXPECT_EQ(device_->cachedVariantCount(), 1u);
  const Image image = frame();
  // Sixteen texels shrink into one pixel. Pixel 1 is centred on texel 1.5 * 16 = 24, and 12 *
  // 200/255 = 9; pixel 31 is centred on 31.5 * 16 = 504, and 252 * 200/255 = 198.
  expectNear(pixel(image, 1, 5), {9, 0, 0, 255}, 2, "texel 24: red 12 at 200/255");
  expectNear(pixel(image, 31, 5), {198, 0, 0, 255}, 2, "texel 504: red 252 at 200/255");
  device_->destroyTexture(tex);
}

TEST_F(OffscreenDevice, ScissorLimitsDrawingAndAnEmptyOneHidesAll) {
  device_->beginFrame({0, 0, 0, 255});
  // Covers x 16 to 23 and y 8 to 15, so column 24 is the first one outside.
  device_->setScissor(PixelRect{16, 8, 8, 8});
  device_->drawQuad(0, rectQuad(0, 0, 64, 48, {0, 255, 0, 255}), BlendMode::kAlpha);
  // Zero width has to mean an empty area and not an absent scissor, or this full-size red quad
  // would cover the green pixels and the probe at (42, 42).
  device_->setScissor(PixelRect{40, 40, 0, 5});
  device_->drawQuad(0, rectQuad(0, 0, 64, 48, {255, 0, 0, 255}), BlendMode::kAlpha);
  device_->setScissor(std::nullopt);
  device_->drawQuad(0, rectQuad(60, 44, 4, 4, {0, 0, 255, 255}), BlendMode::kAlpha);
  device_->endFrame();
  const Image image = frame();
  expectNear(pixel(image, 20, 12), {0, 255, 0, 255}, 0, "inside the scissor");
  expectNear(pixel(image, 15, 12), {0, 0, 0, 255}, 0, "left of the scissor");
  expectNear(pixel(image, 24, 12), {0, 0, 0, 255}, 0, "right edge is exclusive");
  expectNear(pixel(image, 42, 42), {0, 0, 0, 255}, 0, "an empty scissor draws nothing");
  expectNear(pixel(image, 62, 46), {0, 0, 255, 255}, 0, "no scissor draws everywhere");
}

TEST_F(OffscreenDevice, BadTexturesAreRefusedAndDestroyedOnesDrawNothing) {
  EXPECT_EQ(device_->createTexture(Image{}), 0u);
  Image shortData;
  shortData.width = 4;
  shortData.height = 4;
  // A 4 x 4 picture needs 64 bytes, so 10 cannot back its stated size.
  shortData.rgba.resize(10);
  EXPECT_EQ(device_->createTexture(shortData), 0u);

  Image white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  const TextureId tex = device_->createTexture(white);
  EXPECT_EQ(device_->liveTextureCount(), 1);
  device_->destroyTexture(tex);
  device_->destroyTexture(tex);  // twice is harmless
  EXPECT_EQ(device_->liveTextureCount(), 0);
  device_->beginFrame({0, 0, 0, 255});
  // A destroyed id must not behave like texture 0, which would fill the frame with white.
  device_->drawQuad(tex, rectQuad(0, 0, 64, 48, {255, 255, 255, 255}), BlendMode::kAlpha);
  device_->endFrame();
  expectNear(pixel(frame(), 30, 30), {0, 0, 0, 255}, 0, "destroyed texture");
}

TEST(OffscreenDeviceCreation, NonPositiveSizeIsAnError) {
  std::string error;
  EXPECT_EQ(SdlRenderDevice::createOffscreen(0, 10, error), nullptr);
  // The text is width x height, 0 by 10, and not a hexadecimal number.
  EXPECT_NE(error.find("0x10"), std::string::npos) << error;
}

TEST(PngFile, WrittenPicturesReadBackExactly) {
  Image image;
  image.width = 3;
  image.height = 2;
  // Some pixels have alpha 0 or 4 and still carry colour, so a round trip that multiplied colour
  // by alpha would lose values here.
  image.rgba = {255, 0, 0, 255, 0,   255, 0,  128, 0, 0, 255, 0,
                1,   2, 3, 4,   200, 100, 50, 255, 9, 8, 7,   6};
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("lumerath_png_file_test_" + std::to_string(::getpid()) + ".png"))
                               .string();
  std::string error;
  ASSERT_TRUE(writePng(image, path, error)) << error;
  Image back;
  ASSERT_TRUE(readPng(path, back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, image.rgba);
  std::filesystem::remove(path);

  // The file has been removed, so the failing read also shows that the refused write left no
  // readable picture behind.
  EXPECT_FALSE(writePng(Image{}, path, error));
  EXPECT_FALSE(readPng(path, back, error));
  EXPECT_NE(error.find(path), std::string::npos);
}

TEST(SdlImageDecoder, DecodesPngBytesAndNamesTheFileOnGarbage) {
  SdlImageDecoder decoder;
  Image out;
  std::string error;
  // error is reused, but each failing call passes its own file name, so a message left from an
  // earlier call cannot satisfy the search.
  EXPECT_FALSE(decoder.decode({}, "empty.png", out, error));
  EXPECT_NE(error.find("empty.png"), std::string::npos);
  EXPECT_FALSE(decoder.decode({'n', 'o', 't', ' ', 'p', 'n', 'g'}, "junk.png", out, error));
  EXPECT_NE(error.find("junk.png"), std::string::npos);
  EXPECT_TRUE(out.empty());

  // A truncated real PNG must fail cleanly too.
  Image red;
  red.width = red.height = 8;
  red.rgba.assign(8 * 8 * 4, 200);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("lumerath_decoder_test_" + std::to_string(::getpid()) + ".png"))
                               .string();
  ASSERT_TRUE(writePng(red, path, error)) << error;
  std::vector<uint8_t> bytes(std::filesystem::file_size(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  std::filesystem::remove(path);

  ASSERT_TRUE(decoder.decode(bytes, "red.png", out, error)) << error;
  EXPECT_EQ(out.width, 8);
  EXPECT_EQ(out.rgba, red.rgba);
  // The first half still begins with the PNG signature, so the decoder has to notice the missing
  // rest and not an unknown format.
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(decoder.decode(bytes, "half.png", out, error));
  EXPECT_NE(error.find("half.png"), std::string::npos);
}

TEST(SdlImageDecoder, RefusesEveryFormatButPngAndJpegWithOneLine) {
  // Pictures SDL_image would read, in formats the game never ships.
  const std::string others[] = {
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
      "<rect width=\"2\" height=\"2\" fill=\"red\"/></svg>",
      "/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n",
      std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00"
                  "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                  35),
      // An SVG behind half a PNG signature, on which SDL_image's SVG loader leaked.
      std::string("\x89P<svgx\x9c", 8),
  };
  SdlImageDecoder decoder;
  for (const std::string& other : others) {
    SCOPED_TRACE(other);
    Image out;
    std::string error;
    // The name ends in .png each time, so the refusal comes from the bytes and not from the
    // extension.
    EXPECT_FALSE(decoder.decode({other.begin(), other.end()}, "other.png", out, error));
    EXPECT_EQ(error, "other.png: neither a PNG nor a JPEG picture");
    EXPECT_TRUE(out.empty());
  }
}

// A PNG chunk: big-endian length, type, data and the CRC of type and data.
std::string pngChunk(const std::string& type, const std::string& data) {
  std::string chunk;
  auto bigEndian = [&chunk](uint32_t value) {
    // Highest byte first: 768 is 0x300 and goes out as 00 00 03 00.
    for (int shift = 24; shift >= 0; shift -= 8)
      chunk.push_back(static_cast<char>((value >> shift) & 0xff));
  };
  // The length counts the data only, while the CRC leaves out the length. A chunk is thus 12 bytes
  // longer than its data.
  bigEndian(static_cast<uint32_t>(data.size()));
  chunk += type + data;
  const std::string covered = type + data;
  bigEndian(static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(covered.data()), static_cast<uInt>(covered.size()))));
  return chunk;
}

TEST(SdlImageDecoder, RefusesAPngWhoseChunksRunPastItsEnd) {
  // A 3 x 2 palette picture.
  const std::string start =
      std::string("\x89PNG\r\n\x1a\n", 8) +
      pngChunk("IHDR", std::string("\0\0\0\x03\0\0\0\x02\x08\x03\0\0\0", 13)) +
      pngChunk("PLTE", std::string(768, '\0'));
  // start is 813 bytes: 8 of signature, 25 for IHDR and 780 for PLTE. The second case keeps 4 of
  // the header's 13 data bytes.
  const std::string truncated[] = {
      // A transparency chunk of 256 bytes cut after two: libpng read its stale buffer for ever.
      start + std::string("\0\0\x01\0tRNS\x80\xff", 10),
      // Cut inside the header chunk.
      start.substr(0, 20),
      // Every chunk whole, but no IEND.
      start,
  };
  SdlImageDecoder decoder;
  for (const std::string& bytes : truncated) {
    // The bytes are not readable text, so their count, 823, 20 or 813, identifies a failing case.
    SCOPED_TRACE(bytes.size());
    Image out;
    std::string error;
    EXPECT_FALSE(decoder.decode({bytes.begin(), bytes.end()}, "cut.png", out, error));
    // The case without IEND gets the same message, although no chunk in it is cut.
    EXPECT_EQ(error, "cut.png: the PNG is truncated (a chunk runs past the end of the file)");
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace engine::sdl
