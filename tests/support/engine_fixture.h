#pragma once
// A fresh engine per test, with the log captured (so tests can assert on exact lines) and a fixed
// frame step.

#include <gtest/gtest.h>

#include <memory>

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float k_Frame = 1.0f / 60.0f;

  EngineTest() { host::RegisterHostTypes(host::TypeRegistry::Global()); }
  // The engine goes first, while the test's own members (journals, counters) its hooks write to live.
  void TearDown() override { engine.reset(); }

  void Step(int frames = 1, float dt = k_Frame) { engine->StepFrames(frames, dt); }
  void StepSeconds(float seconds, float dt = k_Frame) { engine->StepSeconds(seconds, dt); }

  host::LogCapture log;
  std::unique_ptr<host::Engine> engine = std::make_unique<host::Engine>();
};

}  // namespace testing_support
