#pragma once
// The desktop's stand-in for a phone's device identifier: made once at random and kept in a
// file, so the player stays the same player on the server from run to run.

#include <string>

class DeviceId {
 public:
  // `path` is the file that keeps the identifier (its first line).
  explicit DeviceId(std::string path) : path_(std::move(path)) {}

  // The identifier of this session: the one kept in the file, or on first use a new "desktop-"
  // and 32 hex digits, written there through a temporary file so a crash never leaves an empty
  // or half-written file. A file that cannot be written (a full disk) is reported in one line;
  // the identifier stays the same for the whole session and every later call tries the write
  // again, so the account made with it can still be reached once the disk has room.
  const std::string& get();
  // Writes an identifier that could not be written yet; true when none waits any more.
  bool keep();

 private:
  std::string path_;
  std::string id_;
  bool unwritten_ = false;
};
