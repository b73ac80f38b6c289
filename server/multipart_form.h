#pragma once
// Reads the parts of a multipart/form-data body.
#include <map>
#include <optional>
#include <string>

namespace server {

struct FormPart {
  std::string fileName;  // empty for a text field
  std::string content;
};

// Parts by field name; nullopt when the body is not a well-formed form with that content type.
std::optional<std::map<std::string, FormPart>> parseMultipartForm(const std::string& contentType,
                                                                  const std::string& body);

}  // namespace server
