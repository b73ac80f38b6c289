/*
 * Splits a form body into named parts by walking from one boundary delimiter to the next. The
 * boundary comes from the content type, names and file names from each part's headers through
 * quotedParameter. Parts are returned only once the closing delimiter is reached; a body cut short
 * gives nullopt.
 */
#include "multipart_form.h"

#include <cctype>

namespace server {
namespace {

std::string lower(std::string s) {
  // tolower is undefined for negative values, which a plain char above 127 may hold.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Value of `name="..."` in a Content-Disposition line.
std::string quotedParameter(const std::string& header, const std::string& name) {
  const std::string key = name + "=\"";
  std::size_t at = 0;
  while ((at = header.find(key, at)) != std::string::npos) {
    // Do not take "filename=" for "name=".
    if (at == 0 || header[at - 1] == ' ' || header[at - 1] == ';') {
      const std::size_t start = at + key.size();
      const std::size_t end = header.find('"', start);
      if (end == std::string::npos) return {};
      return header.substr(start, end - start);
    }
    at += key.size();
  }
  return {};
}

}  // namespace

std::optional<std::map<std::string, FormPart>> parseMultipartForm(const std::string& contentType,
                                                                  const std::string& body) {
  const std::string type = lower(contentType);
  if (type.rfind("multipart/form-data", 0) != 0) return std::nullopt;
  const std::size_t b = type.find("boundary=");
  if (b == std::string::npos) return std::nullopt;
  // Cut from the original text because boundaries are case-sensitive; lower() keeps the length, so
  // the offset fits both strings.
  std::string boundary = contentType.substr(b + 9);
  if (const std::size_t semi = boundary.find(';'); semi != std::string::npos) boundary.resize(semi);
  if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
    boundary = boundary.substr(1, boundary.size() - 2);
  if (boundary.empty()) return std::nullopt;

  const std::string delimiter = "--" + boundary;
  std::map<std::string, FormPart> parts;
  std::size_t at = body.find(delimiter);
  if (at == std::string::npos) return std::nullopt;
  while (true) {
    at += delimiter.size();
    if (body.compare(at, 2, "--") == 0) return parts;  // closing delimiter
    if (body.compare(at, 2, "\r\n") != 0) return std::nullopt;
    at += 2;
    const std::size_t headersEnd = body.find("\r\n\r\n", at);
    if (headersEnd == std::string::npos) return std::nullopt;
    const std::string headers = body.substr(at, headersEnd - at);
    const std::size_t contentStart = headersEnd + 4;
    // The line break before a delimiter belongs to it, so it stays out of the content.
    const std::size_t next = body.find("\r\n" + delimiter, contentStart);
    if (next == std::string::npos) return std::nullopt;
    const std::string name = quotedParameter(headers, "name");
    // A part without a name is skipped; a repeated name keeps the last part.
    if (!name.empty()) {
      parts[name] = FormPart{quotedParameter(headers, "filename"),
                             body.substr(contentStart, next - contentStart)};
    }
    // Steps over the line break onto the delimiter, whose length the loop's first line adds.
    at = next + 2;
  }
}

}  // namespace server
