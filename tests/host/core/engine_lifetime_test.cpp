// An engine may be destroyed at any time, also one of static lifetime that goes at the process's
// exit, after thread-local storage and (when it was made first) after the statics it uses later.

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace {

// Walks the tree again from OnDestroy, as a behaviour tidying up its children may.
struct Tidy : host::Behaviour {
  void Update() override {}
  void OnDisable() override { host::Log::Info("{} disabled", entity().name()); }
  void OnDestroy() override {
    for (host::Transform* child : transform().children()) child->entity().SetActive(false);
  }
};

void BuildTree(host::Engine& engine) {
  host::Entity& root = engine.CreateEntity("Root");
  root.AddComponent<Tidy>();
  for (int i = 0; i < 3; ++i) {
    host::Entity& child = engine.CreateEntity("Child", &root.transform());
    child.AddComponent<Tidy>();
    engine.CreateEntity("Grandchild", &child.transform()).AddComponent<Tidy>();
  }
  host::Entity& kept = engine.CreateEntity("Kept");
  kept.AddComponent<Tidy>();
  engine.MarkSurviveSceneLoads(kept);
}

TEST(EngineLifetimeDeathTest, AnEngineOfStaticLifetimeGoesCleanlyAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, in which this engine comes first
  EXPECT_EXIT(
      {
        static host::Engine engine;  // before the object table and the log exist
        host::Log::SetConsoleEnabled(false);
        BuildTree(engine);
        engine.StepFrames(3, 1.0f / 60.0f);
        // Every kind of tree walk has run once before exit: deactivating, activating, destroying.
        host::Entity& root = *engine.Find("Root");
        root.SetActive(false);
        root.SetActive(true);
        host::DestroyImmediate(&root.transform().GetChild(0)->entity());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
