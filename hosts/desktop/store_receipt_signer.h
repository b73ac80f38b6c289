#pragma once
// The test store's side of a purchase receipt: a fresh purchase token and the store's Ed25519
// signature of "lumerath-store-receipt|<token>|<offer id>", as a phone's store signs what it
// sold. The game server checks it with the store's public key.
#include <optional>
#include <string>

struct StoreReceipt {
  std::string token;      // 32 hexadecimal digits
  std::string signature;  // 128 hexadecimal digits
};

// The test store's private key (the 32-byte seed, hexadecimal), the default of its setting.
inline constexpr char kTestStorePrivateKey[] =
    "010479178eec983a4aa846cade53632aceb0f1abb6215e33e14816860b2b17d8";

// Nothing (with one diagnostic line) when the key is not one or the system's random source fails.
std::optional<StoreReceipt> signStoreReceipt(const std::string& privateKeyHex, int offerId);
