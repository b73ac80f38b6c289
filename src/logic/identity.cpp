/*
 * Creates random identities and checks the form of given ones.
 */
#include "logic/identity.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {
constexpr size_t kMaxIdentityLength = 64;
}

std::string NewRandomIdentity() {
  std::random_device entropy;
  char text[40];
  // Each value is padded to 8 digits, so the text has 35 characters and fits the buffer with its
  // terminator.
  std::snprintf(text, sizeof text, "%08x-%08x-%08x-%08x", entropy(), entropy(), entropy(),
                entropy());
  return text;
}

bool IsIdentity(const std::string& id) {
  return !id.empty() && id.size() <= kMaxIdentityLength &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  c == '-';
         });
}
