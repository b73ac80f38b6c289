#pragma once
// A store's receipt for one payment: the purchase token the store made and its Ed25519
// signature, by the store's private key, of "lumerath-store-receipt|<token>|<offer id>". Only
// the store can make one, so a receipt that checks out is a payment that happened; its token
// is the purchase's identity.
#include <cstdint>
#include <string>

namespace server {

// The desktop test store's public key (hexadecimal, 32 bytes), the default of the server's
// setting. A real deployment sets the real store's key instead.
inline constexpr char kTestStorePublicKey[] =
    "31648e1e30cc0dbf946c4e445a2aa51340471d741d88777bab4998731427e2df";

// Tokens are 1 to 64 letters, digits, '-', '_' or '.'.
bool isReceiptToken(const std::string& token);
// True when `signatureHex` (128 hexadecimal digits) is the store's signature of the token and
// the offer under `publicKeyHex`; false for anything malformed.
bool receiptIsValid(const std::string& publicKeyHex, const std::string& token, std::int64_t offerId,
                    const std::string& signatureHex);

}  // namespace server
