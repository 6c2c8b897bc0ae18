// Save and load of the game's store with 100 completed levels, through the encrypted saver, and
// the key derivation on its own: every save and every load derives the key once, so
// BM_DeriveKey / BM_SaveStore is the share of a save spent on it. The budget: a save or a load
// costs at most twice the key derivation in CPU time, the disk flush left out
// (BM_SaveStoreWithoutFlush; BM_SaveStore includes it).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/data/encrypted_json_saver.h"
#include "core/data/save_text.h"
#include "core/game/game_data_store.h"
#include "host/platform/json_text_limits.h"

namespace {

using Store = TowerDefense::Game::GameDataStore;
using Saver = Core::Data::EncryptedJsonSaver<Store>;

constexpr std::string_view k_Device = "4f1c2a9e8b7d4e6fa0c3b5d7e9f10213";

Store StoreWithLevels(int levels) {
  Store store;
  store.currency = 123456;
  for (int i = 1; i <= levels; ++i) store.CompleteLevel(std::to_string(i), i % 4);
  return store;
}

std::filesystem::path BenchFile() {
  const auto directory = std::filesystem::temp_directory_path() /
                         ("drakeward-savedata-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  return directory / "save";
}

void BM_DeriveKey(benchmark::State& state) {
  for (auto _ : state) {
    Core::Data::SecretBytes key = Core::Data::EncryptedSaveFile::DeriveKey(k_Device);
    benchmark::DoNotOptimize(key.bytes().data());
  }
}
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMicrosecond);

void BM_SaveStore(benchmark::State& state) {
  const Store store = StoreWithLevels(static_cast<int>(state.range(0)));
  Saver saver({BenchFile()}, std::string(k_Device));
  for (auto _ : state) saver.Save(store);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saver.filename()));
  std::filesystem::remove_all(saver.filename().parent_path());
}
BENCHMARK(BM_SaveStore)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreWithoutFlush(benchmark::State& state) {
  const Store store = StoreWithLevels(static_cast<int>(state.range(0)));
  Core::Data::FileSystemCalls noFlush;
  noFlush.fsync = [](int) { return 0; };
  Saver saver({BenchFile(), noFlush}, std::string(k_Device));
  for (auto _ : state) saver.Save(store);
  std::filesystem::remove_all(saver.filename().parent_path());
}
BENCHMARK(BM_SaveStoreWithoutFlush)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_LoadStore(benchmark::State& state) {
  Saver saver({BenchFile()}, std::string(k_Device));
  saver.Save(StoreWithLevels(static_cast<int>(state.range(0))));
  Store loaded;
  for (auto _ : state) {
    saver.Load(loaded);
    benchmark::DoNotOptimize(loaded.completedLevels.data());
  }
  std::filesystem::remove_all(saver.filename().parent_path());
}
BENCHMARK(BM_LoadStore)->Arg(100)->Unit(benchmark::kMicrosecond);

// The JSON and cipher work of a save without the disk: what is left once the key is derived.
void BM_SerialiseStore(benchmark::State& state) {
  const Store store = StoreWithLevels(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string text = Core::Data::ToJsonText(store);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SerialiseStore)->Arg(100)->Unit(benchmark::kMicrosecond);

// The nesting check every save and preferences text goes through before it is parsed.
void BM_NestingCheck(benchmark::State& state) {
  const std::string text = Core::Data::ToJsonText(StoreWithLevels(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(host::FindJsonNestingBeyond(text, Core::Data::k_MaxSaveNesting));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NestingCheck)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
