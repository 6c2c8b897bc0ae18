// What the content loader's limits cost. Loading TD_Sample (its scene, templates and assets, from
// a fresh content store) is the yardstick; beside it every shipped file is read and parsed once
// through the loader's checked reader (regular file, size limit, nesting limit while parsing) and
// once the plain way (a stream and nlohmann's parser). The difference of the two, over all of
// data/, is what the checks add to a load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/content/content_store.h"
#include "host/content/json_file_reader.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "register_all_types.h"

namespace {

struct ContentFile {
  std::filesystem::path path;
  host::ContentKind kind;
};

std::vector<ContentFile> ShippedFiles() {
  std::vector<ContentFile> files;
  const std::filesystem::path root = host::Content::root();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (relative.rfind("scenes/", 0) == 0) files.push_back({entry.path(), host::ContentKind::Scene});
    else if (relative.rfind("templates/", 0) == 0) files.push_back({entry.path(), host::ContentKind::Template});
    else if (relative.rfind("assets/", 0) == 0) files.push_back({entry.path(), host::ContentKind::Asset});
  }
  return files;
}

void Prepare() {
  drakeward::RegisterAllTypes();
  host::Log::SetConsoleLevel(host::LogLevel::Error);
}

// TD_Sample from a fresh engine: every file read, every entity built and adopted, Awake run.
void BM_LoadTdSample(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    host::Engine engine;
    benchmark::DoNotOptimize(&engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample"));
  }
}
BENCHMARK(BM_LoadTdSample)->Unit(benchmark::kMillisecond);

// Only the content part of it: TD_Sample's entities built from a fresh content store.
void BM_StageTdSample(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    host::Engine engine;
    benchmark::DoNotOptimize(host::ContentStore::Current().StageScene("TD_Sample").entities.size());
  }
}
BENCHMARK(BM_StageTdSample)->Unit(benchmark::kMillisecond);

void BM_ReadAllContent_Checked(benchmark::State& state) {
  const std::vector<ContentFile> files = ShippedFiles();
  for (auto _ : state)
    for (const ContentFile& file : files) benchmark::DoNotOptimize(host::ReadContentJson(file.path, "bench", file.kind));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadAllContent_Checked)->Unit(benchmark::kMicrosecond);

void BM_ReadAllContent_Plain(benchmark::State& state) {
  const std::vector<ContentFile> files = ShippedFiles();
  for (auto _ : state)
    for (const ContentFile& file : files) {
      std::ifstream in(file.path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      benchmark::DoNotOptimize(nlohmann::json::parse(text.str()));
    }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ReadAllContent_Plain)->Unit(benchmark::kMicrosecond);

// The parse alone, on the text of every shipped file in memory (more than any one load reads):
// nesting checked, or not.
std::vector<std::pair<std::string, host::ContentKind>> ShippedTexts() {
  std::vector<std::pair<std::string, host::ContentKind>> texts;
  for (const ContentFile& file : ShippedFiles()) {
    std::ifstream in(file.path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.emplace_back(text.str(), file.kind);
  }
  return texts;
}

void BM_ParseAllContent_Checked(benchmark::State& state) {
  const auto texts = ShippedTexts();
  for (auto _ : state)
    for (const auto& [text, kind] : texts) benchmark::DoNotOptimize(host::ParseContentJson(text, "bench", kind));
}
BENCHMARK(BM_ParseAllContent_Checked)->Unit(benchmark::kMicrosecond);

void BM_ParseAllContent_Plain(benchmark::State& state) {
  const auto texts = ShippedTexts();
  for (auto _ : state)
    for (const auto& [text, kind] : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseAllContent_Plain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
