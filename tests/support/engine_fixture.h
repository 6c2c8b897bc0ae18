#pragma once
// A fresh engine per test, with the log captured (so tests can assert on exact lines) and a fixed
// frame step. Each test also gets:
//  - its own data directory (save file, preferences, locks), removed afterwards, so tests running
//    side by side never meet in one folder, nor in the user's own;
//  - a fixed random seed for host::Random, taken from the test's name (DRAKEWARD_TEST_SEED=N picks
//    another), and named in every failure it reports, so a failure can be repeated.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "support/test_isolation.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float k_Frame = 1.0f / 60.0f;

  EngineTest() { host::RegisterHostTypes(host::TypeRegistry::Global()); }
  // The engine goes first, while the test's own members (journals, counters) its hooks write to live.
  void TearDown() override { engine.reset(); }

  void Step(int frames = 1, float dt = k_Frame) { engine->StepFrames(frames, dt); }
  void StepSeconds(float seconds, float dt = k_Frame) { engine->StepSeconds(seconds, dt); }

  // The seed host::Random started this test with (game-layer generators of a test seed from it too).
  std::uint32_t testSeed() const { return m_TestSeed.value(); }
  const std::filesystem::path& testDataDirectory() const { return m_TestData.path(); }

 private:
  // Made before the engine and gone after it (the engine's last saves land in the test's folder).
  TestDataDirectory m_TestData;
  TestSeed m_TestSeed;

 protected:
  host::LogCapture log;
  std::unique_ptr<host::Engine> engine = std::make_unique<host::Engine>();
};

}  // namespace testing_support
