// What the data layer's fixed choices cost, each beside a baseline measured in the same run:
//   - loading the dictionary against only reading the file's bytes;
//   - looking a word up (a map of strings) against returning a stored string;
//   - the byte buffer's exact-fit growth against a doubling std::vector for many small appends.

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "data/language_dictionary.h"
#include "data/mutable_data.h"
#include "data/resource_file.h"

namespace {

const std::string kLanguageFile = LUMERATH_SOURCE_DIR "/assets/LanguageInfoCH";

void BM_ReadLanguageFileBytes(benchmark::State& state) {
  ZVMutableData bytes;
  for (auto _ : state) {
    readFileBytes(kLanguageFile, bytes);
    benchmark::DoNotOptimize(bytes.Get());
  }
}
BENCHMARK(BM_ReadLanguageFileBytes);

void BM_LoadDictionary(benchmark::State& state) {
  for (auto _ : state) {
    GC_ChangeGameLanguageByFile(kLanguageFile);
    benchmark::DoNotOptimize(g_dicLanguageInfo.size());
  }
}
BENCHMARK(BM_LoadDictionary);

void BM_CopyStoredWord(benchmark::State& state) {
  const std::string stored = "当前选中道具花费";
  for (auto _ : state) {
    std::string word = stored;
    benchmark::DoNotOptimize(word.data());
  }
}
BENCHMARK(BM_CopyStoredWord);

void BM_GetLanguageWord(benchmark::State& state) {
  GC_ChangeGameLanguageByFile(kLanguageFile);
  for (auto _ : state) {
    std::string word = GC_GetLanguageWord("当前选中道具花费");
    benchmark::DoNotOptimize(word.data());
  }
}
BENCHMARK(BM_GetLanguageWord);

// A receive buffer filled by a stream of small reads.
void BM_VectorSmallAppends(benchmark::State& state) {
  const unsigned char piece[16] = {};
  for (auto _ : state) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < state.range(0); ++i) bytes.insert(bytes.end(), piece, piece + 16);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_VectorSmallAppends)->Arg(64)->Arg(1024);

void BM_MutableDataSmallAppends(benchmark::State& state) {
  const unsigned char piece[16] = {};
  for (auto _ : state) {
    ZVMutableData bytes;
    for (int i = 0; i < state.range(0); ++i) bytes.AppenData(piece, 16);
    benchmark::DoNotOptimize(bytes.Get());
  }
}
BENCHMARK(BM_MutableDataSmallAppends)->Arg(64)->Arg(1024);

}  // namespace
