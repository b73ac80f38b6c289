/*
 * Failures come back as a null JSON value or an empty string instead of an exception or a test
 * failure, so the caller's own checks must notice them.
 */
#pragma once
// Small helpers the server tests share: JSON in and out, and inflating the compressed lists.
#include <json/json.h>
#include <zlib.h>

#include <memory>
#include <string>

namespace server::testing {

inline Json::Value parseJson(const std::string& text) {
  Json::Value v;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &v, &errors)) return Json::Value();
  return v;
}

inline std::string writeJson(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, v);
}

inline std::string inflate(const std::string& packed) {
  std::string out(1 << 20, '\0');
  // Holds the buffer's capacity going in and the unpacked length coming out. Data that unpacks to
  // more than 1 MiB (1 << 20 bytes) fails like damaged data does.
  uLongf size = uLongf(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace server::testing
