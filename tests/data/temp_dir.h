/*
 * Gives each test its own directory: the constructor makes it, the helpers read and write whole
 * files in it, and the destructor deletes it with its contents.
 */
#pragma once
// A fresh directory under the system's temporary directory, removed with the fixture.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempDir {
 public:
  TempDir() {
    // The process id separates test programs running at once, the counter separates instances
    // within one process.
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("lumerath-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a crashed run may have left a directory of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Absolute path of `name` inside the directory; directory() ends with '/'.
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string directory() const { return path_.string() + "/"; }

  void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<unsigned char> read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};
