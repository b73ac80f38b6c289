/*
 * Checks how picture sizes are read from raw PNG and JPEG headers, and that decoding refuses
 * oversized pictures on the strength of the header alone. Small builders make just enough bytes to
 * declare a size, and a counting decoder shows whether decoding was reached.
 */
#include "engine/image_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image_decoder.h"

using namespace engine;

namespace {

// Writes the lowest `bytes` bytes of the value, highest first: 640 in four bytes becomes 00 00 02
// 80.
void putBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  putBig(bytes, width, 4);
  putBig(bytes, height, 4);
  // The rest of the header: 8 bits a channel, RGBA, then the default compression, filter and
  // interlace methods.
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
  return bytes;
}

// Start of image, an APP0 segment, a restart marker and fill bytes, then a baseline or a
// progressive frame header.
std::vector<uint8_t> jpegHeader(uint32_t width, uint32_t height, uint8_t frameMarker = 0xc0) {
  std::vector<uint8_t> bytes = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};
  bytes.resize(bytes.size() + 9, 0);
  bytes.insert(bytes.end(), {0xff, 0xd0, 0xff, 0xff, frameMarker, 0, 17, 8});
  // A JPEG frame header gives the height before the width, the reverse of PNG, and has two bytes
  // for each.
  putBig(bytes, height, 2);
  putBig(bytes, width, 2);
  bytes.resize(bytes.size() + 10, 0);
  return bytes;
}

// Answers every decode with a 1 x 1 picture and counts the calls.
class CountingDecoder : public ImageDecoder {
 public:
  // Ignores the bytes, so headers without any pixel data will do, and fills a picture that is not
  // empty.
  bool decode(const std::vector<uint8_t>&, const std::string&, Image& out, std::string&) override {
    ++calls;
    out.width = out.height = 1;
    out.rgba.assign(4, 255);
    return true;
  }
  int calls = 0;
};

TEST(ImageLoaderTest, HeadersGiveTheDeclaredSize) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool read;
    uint32_t width, height;
  };
  std::vector<uint8_t> cutPng = pngHeader(10, 10);
  // Ends right after the width: 16 bytes of signature and chunk start, then 4 of width, with no
  // height.
  cutPng.resize(20);
  std::vector<uint8_t> cutJpeg = jpegHeader(10, 10);
  // Leaves 28 of the 42 bytes, which cuts the frame header just before its height.
  cutJpeg.resize(cutJpeg.size() - 14);
  // Scan data starts here before any frame header has declared a size.
  std::vector<uint8_t> dataFirst = {0xff, 0xd8, 0xff, 0xda, 0, 8, 0, 0, 0, 0, 0, 0};
  const Case cases[] = {
      {"png", pngHeader(640, 960), true, 640, 960},
      {"huge png", pngHeader(10000, 10000), true, 10000, 10000},
      {"baseline jpeg", jpegHeader(300, 200), true, 300, 200},
      {"progressive jpeg", jpegHeader(5000, 12, 0xc2), true, 5000, 12},
      {"png cut short", cutPng, false, 0, 0},
      {"jpeg cut short", cutJpeg, false, 0, 0},
      {"jpeg data before its frame", dataFirst, false, 0, 0},
      {"text", std::vector<uint8_t>(30, 'x'), false, 0, 0},
      {"nothing", {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    uint32_t width = 0, height = 0;
    EXPECT_EQ(readImageSize(c.bytes, width, height), c.read) << c.name;
    // The sizes are compared only when a header was read.
    if (!c.read) continue;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
  }
}

// The cap applies to each side: kMaxImageSide passes and one more on either side fails. The
// largest PNG case also guards against overflow, as its area multiplied in 32 bits would wrap
// round to 1.
TEST(ImageLoaderTest, PicturesBeyondTheCapAreRefusedBeforeDecoding) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool decoded;
  };
  const Case cases[] = {
      {pngHeader(kMaxImageSide, kMaxImageSide), true},
      {pngHeader(kMaxImageSide + 1, 1), false},
      {pngHeader(1, kMaxImageSide + 1), false},
      {pngHeader(10000, 10000), false},
      {pngHeader(0xffffffffu, 0xffffffffu), false},
      {jpegHeader(kMaxImageSide, 16), true},
      {jpegHeader(10000, 10000), false},
      {std::vector<uint8_t>(8, 0), true},  // no header to read: left to the decoder
  };
  for (const Case& c : cases) {
    CountingDecoder decoder;
    Image image;
    std::string error;
    EXPECT_EQ(decodeImageWithinLimit(decoder, c.bytes, "p.png", image, error), c.decoded) << error;
    // No call at all for a refused picture shows that the check comes before the decoder does any
    // work.
    EXPECT_EQ(decoder.calls, c.decoded ? 1 : 0);
    EXPECT_EQ(image.empty(), !c.decoded);
    if (!c.decoded) {
      EXPECT_NE(error.find("larger than 4096 x 4096"), std::string::npos) << error;
    }
  }
}

}  // namespace
