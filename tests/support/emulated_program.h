#pragma once
// The shell words that start one of our programs from a test's command line: in a cross build
// the program is for another processor, and its emulator runs it.
#include <string>

#ifndef LUMERATH_TEST_EMULATOR
#define LUMERATH_TEST_EMULATOR ""
#endif

namespace test_support {

inline std::string emulatedProgram(const std::string& program) {
  const std::string emulator = LUMERATH_TEST_EMULATOR;
  return emulator.empty() ? program : emulator + " " + program;
}

}  // namespace test_support
