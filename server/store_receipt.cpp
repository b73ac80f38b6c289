/*
 * Decides whether a store receipt is genuine by checking an Ed25519 signature over text rebuilt
 * from the token and offer id. Format checks come first, so OpenSSL is given only a 32-byte key
 * and a 64-byte signature, and every failure gives the same false. No token is remembered here, so
 * a valid receipt passes each time it is shown.
 */
#include "store_receipt.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace server {
namespace {

// "4a" gives 4 * 16 + 10 = 74. After false, `bytes` may hold a decoded part; empty text succeeds
// with no bytes, so callers check the size as well.
bool fromHex(const std::string& text, std::vector<unsigned char>& bytes) {
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int high = nibble(text[i]);
    const int low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return true;
}

}  // namespace

bool isReceiptToken(const std::string& token) {
  return !token.empty() && token.size() <= 64 &&
         std::all_of(token.begin(), token.end(), [](unsigned char c) {
           // The parameter is unsigned char because std::isalnum is undefined for negative values.
           return std::isalnum(c) || c == '-' || c == '_' || c == '.';
         });
}

bool receiptIsValid(const std::string& publicKeyHex, const std::string& token, std::int64_t offerId,
                    const std::string& signatureHex) {
  std::vector<unsigned char> key, signature;
  if (!isReceiptToken(token) || !fromHex(publicKeyHex, key) || key.size() != 32 ||
      !fromHex(signatureHex, signature) || signature.size() != 64) {
    return false;
  }
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()),
      EVP_PKEY_free);
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        EVP_MD_CTX_free);
  // Ed25519 hashes internally, so the digest argument stays null and the message is verified in
  // one call.
  if (!publicKey || !context ||
      EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) {
    return false;
  }
  // isReceiptToken() refuses '|', so a token cannot run into the offer field.
  const std::string message = "lumerath-store-receipt|" + token + "|" + std::to_string(offerId);
  // Only 1 means a match; 0 and negative errors both become false.
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

}  // namespace server
