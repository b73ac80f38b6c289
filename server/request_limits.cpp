#include "request_limits.h"

namespace server {

std::optional<std::size_t> requestBodyLimit(int command) {
  switch (command) {
    // Device identifier, package, version, platform and carrier; registration adds a nickname of
    // up to 12 characters, 6 bytes each as \u escapes.
    case 1001:
    case 1003:
      return 512;
    case 1010:
    case 1011:
    case 2004:
    case 2006:
    case 2008:
    case 2009:
    case 2011:
    case 2012:
    case 2014:
    case 2018:
      return 256;
    // No body, or the JSON null of 2010.
    case 2005:
    case 2007:
    case 2010:
    case 2013:
      return 16;
    // These carry the purchase's identity, up to 64 characters.
    case 2016:
    case 2019:
      return 512;
    default:
      return std::nullopt;
  }
}

}  // namespace server
