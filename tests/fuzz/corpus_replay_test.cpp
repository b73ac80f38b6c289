// Runs a fuzz target's entry point once over every file of its seed corpus, so in the normal
// build the target keeps compiling and every seed, and every input a fuzzer once found,
// still goes through without a crash (or, in the ASan build, a memory fault).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Named after the target, so each target's test has a name of its own.
TEST(LUMERATH_FUZZ_TARGET, EverySeedGoesThroughTheTarget) {
  const std::filesystem::path corpus = LUMERATH_FUZZ_CORPUS;
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  }
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << corpus;
  std::sort(seeds.begin(), seeds.end());
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.string());
    std::ifstream in(seed, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
  }
}

}  // namespace
