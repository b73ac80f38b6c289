/*
 * Turns a round recording into text and back. Encoding writes the fields into a byte string in one
 * fixed order, compresses it and spells the result as base64; decoding undoes those steps and
 * reads the fields in the same order through a bounds-checking reader. No field carries a tag, so
 * a change of order or width on one side has to be made on the other as well. Ticks and taps that
 * would not come back unchanged are refused while encoding, and the decoder hands over its result
 * only once the last byte is accounted for.
 */
#include "gameplay/rules/compact_recording.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gameplay/rules/round_replay.h"

namespace {

// A brace list rather than a string literal, so sizeof is exactly 3, with no terminating zero to
// write or compare.
constexpr char kMagic[] = {'L', 'R', 1};
// Room for the largest recording the limits allow: 200,000 ticks of at most 3 bytes and 20,000
// taps of at most 10 bytes come to about 800,000 bytes.
constexpr size_t kMaxInflated = 1u << 20;
constexpr int kMaxItems = 16;
constexpr int kMaxMilliseconds = 65535;
constexpr int kMaxCoordinate = 100000;
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Each character's value in kBase64, -1 for a character that is none of them.
constexpr std::array<int, 256> kBase64Values = [] {
  std::array<int, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64[i])] = i;
  return values;
}();

// Seven bits a byte, lowest first, the high bit set while more follow: 300 becomes 0xAC 0x02. Zero
// still takes one byte.
void putVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Moves the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and a small step in either
// direction stays a short varint.
uint64_t zigzag(int64_t value) {
  return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}
// The negated low bit is 0 or all ones, which keeps or inverts the halved value: 3 gives 1 ^ -1 =
// -2.
int64_t unzigzag(uint64_t value) {
  return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// Low byte first whatever the machine's own byte order, as Reader::fixed expects.
void putFixed(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Copied rather than cast through a pointer, which the aliasing rules forbid; the float comes back
// bit for bit.
uint32_t bitsOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float floatOf(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Reads the binary form front to back; any read past the end or out of its bounds fails it.
class Reader {
 public:
  // Keeps a reference, so the string must outlive the reader.
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  // Takes at most ten bytes (shifts 0 to 63). After a false return the position and `value` may
  // already have changed, so a caller has to give up rather than try again.
  bool varint(uint64_t& value, uint64_t max) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos_ >= bytes_.size()) return false;
      const auto byte = static_cast<unsigned char>(bytes_[pos_++]);
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return value <= max;
    }
    return false;
  }
  bool fixed(uint64_t& value, int bytes) {
    // pos_ never passes the size, so this subtraction cannot wrap, whatever `bytes` asks for.
    if (bytes_.size() - pos_ < static_cast<size_t>(bytes)) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[pos_++])) << (8 * i);
    return true;
  }
  bool skip(const char* expected, size_t size) {
    if (bytes_.size() - pos_ < size || std::memcmp(bytes_.data() + pos_, expected, size) != 0)
      return false;
    pos_ += size;
    return true;
  }
  bool atEnd() const { return pos_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
};

// Three bytes make four characters. A single byte left over gives two characters and "==", two
// bytes give three and "=": the lone byte 'L' (76) becomes "TA==".
std::string base64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
    text.push_back(kBase64[(chunk >> 18) & 63]);
    text.push_back(kBase64[(chunk >> 12) & 63]);
    text.push_back(i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 63] : '=');
    text.push_back(i + 2 < bytes.size() ? kBase64[chunk & 63] : '=');
  }
  return text;
}

// Strict: no line breaks or blanks, and the length must be a multiple of four. Empty text succeeds
// with no bytes and is then turned down by the inflate step.
bool unbase64(const std::string& text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t chunk = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const int value = kBase64Values[static_cast<unsigned char>(c)];
      // '=' counts as padding only in the last two places of the last group. Anywhere else its
      // table value of -1 fails below, as does a character that follows padding.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else if (value < 0 || padding > 0) {
        return false;
      }
      chunk = (chunk << 6) | (value >= 0 ? static_cast<uint32_t>(value) : 0);
    }
    bytes.push_back(static_cast<char>(chunk >> 16));
    if (padding < 2) bytes.push_back(static_cast<char>((chunk >> 8) & 0xff));
    if (padding < 1) bytes.push_back(static_cast<char>(chunk & 0xff));
  }
  return true;
}

// Unpacks in 16 KiB pieces because the unpacked size is not known beforehand, and a short input
// can expand enormously.
bool inflateBounded(const std::string& in, std::string& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  out.clear();
  char chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
    // Checked after each piece, so `out` overshoots the bound by less than one piece before the
    // loop stops.
    if (out.size() > kMaxInflated) status = Z_MEM_ERROR;
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  // A stream cut short and a stream with bytes behind it both fail.
  const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole;
}

// Within this bound a float holds every whole number exactly, so the casts to int64_t in the
// encoder lose nothing.
bool wholePoint(float value) {
  return std::isfinite(value) && std::nearbyint(value) == value &&
         std::fabs(value) <= kMaxCoordinate;
}

}  // namespace

// Encoder and decoder share this one division, so the same count of milliseconds gives the same
// float in both.
float dtOfMilliseconds(int milliseconds) { return static_cast<float>(milliseconds) / 1000.0f; }

// `text` is assigned only after compression has worked; a failure before that leaves it alone, but
// the final size check fails with it already replaced.
bool encodeCompactRecording(const RoundRecording& recording, std::string& text,
                            std::string& error) {
  if (recording.tickDts.size() > static_cast<size_t>(kCompactRecordingMaxTicks) ||
      recording.taps.size() > kCompactRecordingMaxInputs || recording.items.size() > kMaxItems) {
    error = "the round is longer than a compact recording holds";
    return false;
  }
  std::string bytes(kMagic, sizeof kMagic);
  putVarint(bytes, kRulesVersion);
  putVarint(bytes, recording.seed);
  putVarint(bytes, recording.items.size());
  for (int item : recording.items) putVarint(bytes, static_cast<uint64_t>(item));
  for (float value : recording.board) putFixed(bytes, bitsOf(value), 4);

  // One value a tick: a steady tick compresses to next to nothing, an uneven one to what it
  // really holds.
  putVarint(bytes, recording.tickDts.size());
  for (size_t i = 0; i < recording.tickDts.size(); ++i) {
    const float dt = recording.tickDts[i];
    // Rounds, then converts back and compares: 0.017f passes as 17, while 1/60 also rounds to 17
    // but comes back as 0.017 and is refused. NaN equals nothing, so it is refused too.
    const long milliseconds = std::lround(dt * 1000.0f);
    if (milliseconds < 0 || milliseconds > kMaxMilliseconds ||
        dtOfMilliseconds(static_cast<int>(milliseconds)) != dt) {
      error = "tick " + std::to_string(i) + " has a dt that is not a whole number of milliseconds";
      return false;
    }
    putVarint(bytes, static_cast<uint64_t>(milliseconds));
  }

  putVarint(bytes, recording.taps.size());
  // Ticks and tap positions are stored as differences from the one before, which keeps the numbers
  // small. The decoder starts its sums from the same zeros.
  long lastTick = 0;
  int64_t lastX = 0;
  int64_t lastY = 0;
  for (const RecordedTap& input : recording.taps) {
    if (input.tick < lastTick) {
      error = "the inputs are not in the order of their ticks";
      return false;
    }
    putVarint(bytes, static_cast<uint64_t>(input.tick - lastTick));
    lastTick = input.tick;
    bytes.push_back(static_cast<char>(input.input));
    // Other inputs carry no position and leave lastX and lastY as they are; the decoder skips them
    // in the same way.
    if (input.input != RoundInput::Tap) continue;
    if (!wholePoint(input.x) || !wholePoint(input.y)) {
      error = "a tap is not at a whole point";
      return false;
    }
    const auto x = static_cast<int64_t>(input.x);
    const auto y = static_cast<int64_t>(input.y);
    // A tap at (100, 300) followed by one at (90, 310) stores -10 and 10, written as 19 and 20,
    // one byte each.
    putVarint(bytes, zigzag(x - lastX));
    putVarint(bytes, zigzag(y - lastY));
    lastX = x;
    lastY = y;
  }
  bytes.push_back(recording.finished ? 1 : 0);
  if (recording.finished) {
    putVarint(bytes, zigzag(recording.finalScore));
    putFixed(bytes, recording.boardHash, 8);
  }

  // compressBound gives the worst case, so the buffer cannot be too small. `size` goes in as the
  // capacity and comes out as the length used, hence the resize below.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    error = "the recording could not be compressed";
    return false;
  }
  packed.resize(size);
  text = base64(packed);
  if (text.size() > kCompactRecordingMaxText) {
    error = "the compact recording is larger than a reader takes";
    return false;
  }
  return true;
}

bool decodeCompactRecording(const std::string& text, RoundRecording& out, std::string& error) {
  std::string packed;
  std::string bytes;
  if (text.size() > kCompactRecordingMaxText || !unbase64(text, packed) ||
      !inflateBounded(packed, bytes)) {
    error = "not a compressed recording";
    return false;
  }
  Reader in(bytes);
  RoundRecording parsed;
  uint64_t value = 0;
  auto fail = [&error](const char* reason) {
    error = reason;
    return false;
  };
  if (!in.skip(kMagic, sizeof kMagic)) return fail("not a compact recording");
  // Compared before anything else is read, so no later field is interpreted under other rules.
  if (!in.varint(value, UINT32_MAX) || value != kRulesVersion)
    return fail("a recording of another rules version");
  if (!in.varint(value, UINT32_MAX)) return fail("no seed");
  parsed.seed = static_cast<uint32_t>(value);
  uint64_t count = 0;
  if (!in.varint(count, kMaxItems)) return fail("bad item list");
  for (uint64_t i = 0; i < count; ++i) {
    if (!in.varint(value, kItemCrystalSquare)) return fail("bad item list");
    parsed.items.push_back(static_cast<int>(value));
  }
  for (float& field : parsed.board) {
    if (!in.fixed(value, 4)) return fail("no board geometry");
    field = floatOf(static_cast<uint32_t>(value));
    // Any four bytes form some float, so NaN and infinity have to be ruled out before the range
    // test.
    if (!std::isfinite(field) || std::fabs(field) > kMaxCoordinate)
      return fail("bad board geometry");
  }
  if (!(parsed.board[2] > 0.0f) || !(parsed.board[3] > 0.0f)) return fail("bad board geometry");

  uint64_t ticks = 0;
  // The count is bounded before the reserve, so a wrong one cannot ask for a huge block.
  if (!in.varint(ticks, kCompactRecordingMaxTicks)) return fail("bad ticks");
  parsed.tickDts.reserve(ticks);
  for (uint64_t i = 0; i < ticks; ++i) {
    if (!in.varint(value, kMaxMilliseconds)) return fail("bad ticks");
    parsed.tickDts.push_back(dtOfMilliseconds(static_cast<int>(value)));
  }

  uint64_t inputs = 0;
  if (!in.varint(inputs, kCompactRecordingMaxInputs)) return fail("bad inputs");
  long tick = 0;
  int64_t x = 0;
  int64_t y = 0;
  for (uint64_t i = 0; i < inputs; ++i) {
    uint64_t kind = 0;
    if (!in.varint(value, kCompactRecordingMaxTicks) || !in.fixed(kind, 1) ||
        kind > static_cast<uint64_t>(RoundInput::Restart)) {
      return fail("bad inputs");
    }
    // The sum is checked after every step, so it cannot grow beyond 400,000 before the loop gives
    // up.
    tick += static_cast<long>(value);
    if (tick > kCompactRecordingMaxTicks) return fail("bad inputs");
    RecordedTap input;
    input.tick = tick;
    input.input = static_cast<RoundInput>(kind);
    if (input.input == RoundInput::Tap) {
      uint64_t dx = 0;
      uint64_t dy = 0;
      // The longest move, from -100,000 to 100,000, is 200,000, and zigzag doubles it to 400,000:
      // four times the coordinate limit.
      if (!in.varint(dx, 4 * kMaxCoordinate) || !in.varint(dy, 4 * kMaxCoordinate))
        return fail("bad inputs");
      x += unzigzag(dx);
      y += unzigzag(dy);
      if (std::llabs(x) > kMaxCoordinate || std::llabs(y) > kMaxCoordinate)
        return fail("bad inputs");
      input.x = static_cast<float>(x);
      input.y = static_cast<float>(y);
    }
    parsed.taps.push_back(input);
  }
  uint64_t finished = 0;
  if (!in.fixed(finished, 1) || finished > 1) return fail("bad end");
  parsed.finished = finished == 1;
  if (parsed.finished) {
    uint64_t hash = 0;
    if (!in.varint(value, UINT64_MAX) || !in.fixed(hash, 8)) return fail("bad end");
    parsed.finalScore = unzigzag(value);
    parsed.boardHash = hash;
  }
  if (!in.atEnd()) return fail("bytes after the end");
  out = std::move(parsed);
  return true;
}
