/*
 * Decompresses a whole zlib stream in 16384-byte steps, checking the size limit before each append
 * so the output never grows past it.
 */
#include "net/inflate.h"

#include <zlib.h>

bool NetInflate(unsigned char const* data, size_t length, std::string& out, size_t limit) {
  out.clear();
  if (!data || length == 0) return false;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<unsigned char*>(data);
  stream.avail_in = static_cast<uInt>(length);
  unsigned char chunk[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    size_t produced = sizeof chunk - stream.avail_out;
    if (out.size() + produced > limit) {
      result = Z_MEM_ERROR;
      break;
    }
    out.append(reinterpret_cast<char*>(chunk), produced);
    // Input used up without the stream's end: truncated.
    if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      // Spare room in the chunk shows that inflate() had no more to give. A full chunk with no
      // input left may still have output waiting, so that case loops again.
      result = Z_DATA_ERROR;
    }
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END) {
    out.clear();
    return false;
  }
  return true;
}
