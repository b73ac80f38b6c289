// lumerath_language compile SOURCE BINARY   write the binary language file of a source
// lumerath_language dump BINARY [SOURCE]    write a binary file back as source (stdout)
// lumerath_language check SOURCE BINARY     exit 1 when BINARY is not what SOURCE compiles to

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "data/language_file.h"
#include "data/language_source.h"
#include "data/mutable_data.h"
#include "data/resource_file.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: lumerath_language compile SOURCE BINARY\n"
               "       lumerath_language dump BINARY [SOURCE]\n"
               "       lumerath_language check SOURCE BINARY\n");
  return 2;
}

bool readText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool compileSource(const std::string& path, ZVMutableData& binary) {
  std::string source;
  if (!readText(path, source)) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return false;
  }
  LanguageFileContent content;
  std::string problem;
  if (!parseLanguageSource(source, content, problem) ||
      !encodeLanguageFile(content, binary, problem)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
    return false;
  }
  return true;
}

int compile(const std::string& sourcePath, const std::string& binaryPath) {
  ZVMutableData binary;
  if (!compileSource(sourcePath, binary)) return 1;
  std::ofstream out(binaryPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(binary.Get()), binary.Length());
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", binaryPath.c_str());
    return 1;
  }
  return 0;
}

int dump(const std::string& binaryPath, const char* sourcePath) {
  ZVMutableData binary;
  if (!readFileBytes(binaryPath, binary)) {
    std::fprintf(stderr, "%s: cannot be read\n", binaryPath.c_str());
    return 1;
  }
  LanguageFileContent content;
  std::string problem;
  bool complete = decodeLanguageFile(binary.Get(), binary.Length(), content, problem);
  if (!complete) std::fprintf(stderr, "%s: %s\n", binaryPath.c_str(), problem.c_str());
  std::string source = formatLanguageSource(content);
  if (sourcePath == nullptr) {
    std::fwrite(source.data(), 1, source.size(), stdout);
  } else {
    std::ofstream out(sourcePath, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out) return 1;
  }
  return complete ? 0 : 1;
}

int check(const std::string& sourcePath, const std::string& binaryPath) {
  ZVMutableData expected, actual;
  if (!compileSource(sourcePath, expected)) return 1;
  if (!readFileBytes(binaryPath, actual) || actual.Length() != expected.Length() ||
      std::memcmp(actual.Get(), expected.Get(), expected.Length()) != 0) {
    std::fprintf(stderr, "%s is not the compiled %s: run lumerath_language compile\n",
                 binaryPath.c_str(), sourcePath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string command = argv[1];
  if (command == "compile" && argc == 4) return compile(argv[2], argv[3]);
  if (command == "dump" && (argc == 3 || argc == 4)) return dump(argv[2], argc == 4 ? argv[3] : nullptr);
  if (command == "check" && argc == 4) return check(argv[2], argv[3]);
  return usage();
}
