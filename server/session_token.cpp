/*
 * Draws the random login token and computes the digest of a token, both written out by one shared
 * hex helper.
 */
#include "session_token.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace server {
namespace {

std::string hex(const unsigned char* bytes, unsigned size) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  // Two digits per byte, the high half first: 0xAF becomes "af", and 32 bytes give 64 characters.
  for (unsigned i = 0; i < size; ++i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  return text;
}

}  // namespace

std::string newSessionToken() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  return hex(bytes, sizeof bytes);
}

std::string sessionTokenDigest(const std::string& token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  return hex(digest, size);
}

}  // namespace server
