// lumerath_language compile SOURCE BINARY   write the binary language file of a source
// lumerath_language dump BINARY [SOURCE]    write a binary file back as source (stdout)
// lumerath_language check SOURCE BINARY     exit 1 when BINARY is not what SOURCE compiles to
// A bad command line (a missing file, an output that cannot be written) is one line on stderr
// and exit code 2, before anything is read or written; --help prints the usage.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "command_line.h"
#include "data/language_file.h"
#include "data/language_source.h"
#include "data/mutable_data.h"
#include "data/resource_file.h"

namespace {

// Binary mode keeps the bytes as they are, line ends included. An empty file counts as read and
// gives an empty text, so false means only that the file could not be opened.
bool readText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Shared by compile and check, so both judge a source by the same steps. Encoding runs only after
// parsing succeeds, and `problem` then holds the message of whichever step failed. The message is
// printed here, so callers just return their exit code.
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
  // Opened only once the source has compiled, because opening empties the file: a source with a
  // mistake leaves the earlier binary as it was.
  std::ofstream out(binaryPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(binary.Get()), binary.Length());
  // This one test covers a failed open too, since writing to a stream that is not open puts it in
  // a failed state.
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", binaryPath.c_str());
    return 1;
  }
  return 0;
}

int dump(const std::string& binaryPath, const std::string& sourcePath) {
  ZVMutableData binary;
  if (!readFileBytes(binaryPath, binary)) {
    std::fprintf(stderr, "%s: cannot be read\n", binaryPath.c_str());
    return 1;
  }
  LanguageFileContent content;
  std::string problem;
  // A decoding problem does not end the dump. Whatever content was decoded is still formatted and
  // written, and the exit code of 1 tells the caller that it is incomplete.
  bool complete = decodeLanguageFile(binary.Get(), binary.Length(), content, problem);
  if (!complete) std::fprintf(stderr, "%s: %s\n", binaryPath.c_str(), problem.c_str());
  std::string source = formatLanguageSource(content);
  // Messages go to stderr throughout, so stdout carries nothing but the source and can be piped.
  if (sourcePath.empty()) {
    std::fwrite(source.data(), 1, source.size(), stdout);
  } else {
    std::ofstream out(sourcePath, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", sourcePath.c_str());
      return 1;
    }
  }
  return complete ? 0 : 1;
}

// Compiles the source in memory and compares bytes, writing no file. An exit code of 1 can mean a
// difference, but also a source that does not compile or a binary that cannot be read.
int check(const std::string& sourcePath, const std::string& binaryPath) {
  ZVMutableData expected, actual;
  if (!compileSource(sourcePath, expected)) return 1;
  // The lengths are compared before the bytes, so memcmp never reads past the shorter buffer.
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
  CLI::App app{
      "Compiles the game's readable language sources into the binary files it loads, and back.",
      "lumerath_language"};
  // Exactly one subcommand must be given, which is why main can end with check once the other two
  // are ruled out.
  app.require_subcommand(1);
  // The subcommands share `source` and `binary`, as only one of them runs. `dumped` is separate
  // because it is optional: left empty, it makes dump() write to stdout.
  std::string source, binary, dumped;

  CLI::App* compileCommand =
      app.add_subcommand("compile", "write the binary language file of a source");
  compileCommand->add_option("SOURCE", source, "readable source (UTF-8)")
      ->required()
      ->check(CLI::ExistingFile);
  compileCommand->add_option("BINARY", binary, "binary file to write")
      ->required()
      ->check(command_line::kWritableFile);

  CLI::App* dumpCommand = app.add_subcommand("dump", "write a binary file back as source");
  dumpCommand->add_option("BINARY", binary, "binary language file")
      ->required()
      ->check(CLI::ExistingFile);
  dumpCommand->add_option("SOURCE", dumped, "source file to write (default: stdout)")
      ->check(command_line::kWritableFile);

  CLI::App* checkCommand =
      app.add_subcommand("check", "exit 1 when BINARY is not what SOURCE compiles to");
  checkCommand->add_option("SOURCE", source, "readable source")
      ->required()
      ->check(CLI::ExistingFile);
  checkCommand->add_option("BINARY", binary, "binary language file")
      ->required()
      ->check(CLI::ExistingFile);

  // The path checks attached above run inside this call, so a bad path ends the program before any
  // command starts.
  if (const int status = command_line::parse(app, argc, argv); status != command_line::kGoOn)
    return status;
  // A subcommand converts to true when it was the one given on the command line.
  if (*compileCommand) return compile(source, binary);
  if (*dumpCommand) return dump(binary, dumped);
  return check(source, binary);
}
