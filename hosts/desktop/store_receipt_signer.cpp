#include "store_receipt_signer.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

#include "engine/diagnostics.h"

namespace {

std::string hex(const unsigned char* bytes, size_t size) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  return text;
}

bool fromHex(const std::string& text, std::vector<unsigned char>& bytes) {
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    for (char c : text.substr(i, 2)) {
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    bytes.push_back(static_cast<unsigned char>(value));
  }
  return true;
}

}  // namespace

std::optional<StoreReceipt> signStoreReceipt(const std::string& privateKeyHex, int offerId) {
  std::vector<unsigned char> seed;
  unsigned char tokenBytes[16];
  if (!fromHex(privateKeyHex, seed) || seed.size() != 32 ||
      RAND_bytes(tokenBytes, sizeof tokenBytes) != 1) {
    engine::diagnostic("desktop store: no receipt could be signed (a bad key or no randomness)");
    return std::nullopt;
  }
  StoreReceipt receipt;
  receipt.token = hex(tokenBytes, sizeof tokenBytes);
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()),
      EVP_PKEY_free);
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        EVP_MD_CTX_free);
  const std::string message =
      "lumerath-store-receipt|" + receipt.token + "|" + std::to_string(offerId);
  unsigned char signature[64];
  size_t size = sizeof signature;
  if (!key || !context ||
      EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), signature, &size,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
    engine::diagnostic("desktop store: signing the receipt failed");
    return std::nullopt;
  }
  receipt.signature = hex(signature, size);
  return receipt;
}
