#pragma once
// The token a login hands the game so that its HTTP requests (the photo upload) prove whose they
// are: 256 random bits as hexadecimal text. The server keeps only its SHA-256 digest, so a copy
// of the database names no token that works.
#include <cstdint>
#include <string>

namespace server {

// A token stays good this long after the login that handed it out.
inline constexpr std::int64_t kSessionSeconds = 30 * 24 * 3600;

// Empty when the system's random source fails.
std::string newSessionToken();
// The digest the server keeps, as hexadecimal text.
std::string sessionTokenDigest(const std::string& token);

}  // namespace server
