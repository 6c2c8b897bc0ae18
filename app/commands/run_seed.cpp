/*
 * Gives two random sources one seed, either the number asked for or a fresh one, and logs it.
 */
#include "commands/run_seed.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <random>

#include "core/extensions/ilist_extensions.h"
#include "host/core/log.h"
#include "host/core/random.h"

namespace drakeward {
namespace {

class SeedRunExtension final : public RunExtension {
 public:
  void AddOptions(CLI::App& run) override {
    run.add_option("--seed", m_Seed, "Seed of the game's random sources (default: a fresh one, printed)");
  }

  void BeforeSceneLoad() override {
    const std::uint32_t seed = m_Seed ? *m_Seed : std::random_device{}();
    // Done before the scene loads, so draws made while loading are repeatable too.
    host::Random::InitState(seed);
    Core::Extensions::IListExtensions::SharedRandom().seed(seed);
    host::Log::Info("Random seed {} (--seed {} repeats this run)", seed, seed);
  }

 private:
  // Empty when the option is not given, which leaves 0 usable as a seed.
  std::optional<std::uint32_t> m_Seed;
};

}  // namespace

std::unique_ptr<RunExtension> MakeSeedRunExtension() { return std::make_unique<SeedRunExtension>(); }

}  // namespace drakeward
