#include "request_limits.h"

namespace server {

std::optional<std::size_t> requestBodyLimit(int command) {
  switch (command) {
    // No body, or the JSON null of 2010.
    case 2005:
    case 2007:
    case 2010:
    case 2013:
      return 16;
    // The score report carries its round's compact recording: under a kilobyte for a typical
    // round, 48 KiB of text at most.
    case 2009:
      return 49 * 1024;
    // A few keys each: device identifier, package, version, platform and carrier; a nickname of
    // up to 12 characters, 6 bytes each as \u escapes; purchase and request identities of up to
    // 64 characters. The largest real one, a registration, has about 300 bytes.
    case 1001:
    case 1003:
    case 1010:
    case 1011:
    case 2004:
    case 2006:
    case 2008:
    case 2011:
    case 2012:
    case 2014:
    case 2016:
    case 2018:
    case 2019:
      return 512;
    default:
      return std::nullopt;
  }
}

}  // namespace server
