// The suite every component type must pass: made by the type registry with nothing configured, put
// on a live entity, stepped, disabled and enabled again (behaviours), deactivated and reactivated
// with its entity, destroyed, and the engine torn down; then copied by Instantiate from an inactive
// tree, woken with the copy and destroyed on its own; and it outlives the destruction of the
// components it brought along (a UI part's RectTransform). A type may log what it misses (a warning or
// an error naming it); none may throw out of a hook, crash or leave objects behind. The types are
// read from the registry, so a type registered later is in the suite without a line here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"

namespace {

// Every registered component type the registry can make, by name.
std::vector<std::string> MakeableComponentTypes() {
  drakeward::RegisterAllTypes();
  std::vector<std::string> names;
  for (const auto& type : host::TypeRegistry::Global().types())
    if (type->kind == host::TypeKind::Component && type->createObject && type->type != typeid(host::Transform))
      names.push_back(type->name);
  std::sort(names.begin(), names.end());
  return names;
}

// "TowerDefense.Level.LevelManager" → "TowerDefense_Level_LevelManager", a test name.
std::string TestName(const std::string& typeName) {
  std::string name = typeName;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class EveryTypeLifecycle : public testing_support::EngineTest, public ::testing::WithParamInterface<std::string> {
 protected:
  EveryTypeLifecycle() { drakeward::RegisterAllTypes(); }

  host::Component& AddUnconfigured(host::Entity& entity) {
    const host::TypeInfo* type = host::TypeRegistry::Global().Find(GetParam());
    // A component type's factory makes that component (TypeKind::Component is set from its base).
    auto* component = static_cast<host::Component*>(type->createObject().release());
    return entity.AddComponent(std::unique_ptr<host::Component>(component));
  }

  // The entity's component of the type under test (a type may add others, such as a RectTransform).
  static host::Component* OwnComponent(const host::Entity& entity) {
    const host::TypeInfo* type = host::TypeRegistry::Global().Find(GetParam());
    for (const auto& component : entity.components())
      if (host::TypeRegistry::Global().TypeOf(*component) == type) return component.get();
    return nullptr;
  }

  // Hooks that threw: the engine caught them and logged "Exception in <hook> of <object>: ...".
  std::vector<std::string> Exceptions() const {
    std::vector<std::string> thrown;
    for (const host::LogLine& line : log.lines())
      if (line.text.starts_with("Exception in") || line.text.starts_with("Unknown exception in"))
        thrown.push_back(line.text);
    return thrown;
  }
};

TEST_P(EveryTypeLifecycle, LivesADefaultLifeWithoutThrowingOrLeaking) {
  const std::size_t objectsBefore = host::Object::LiveCount();
  host::Entity& entity = engine->CreateEntity("Unconfigured");
  host::Ref<host::Component> component = &AddUnconfigured(entity);
  Step(3);  // three frames of 1/60 s: two fixed steps, Start, Updates

  if (auto* behaviour = component ? host::AsBehaviour(component.Get()) : nullptr) {
    behaviour->set_enabled(false);
    Step();
    behaviour->set_enabled(true);
    Step();
  }
  entity.SetActive(false);
  Step();
  entity.SetActive(true);
  Step(2);
  host::Destroy(&entity);
  Step(2);
  EXPECT_FALSE(component) << "destroyed with its entity";

  engine.reset();
  EXPECT_EQ(host::Object::LiveCount(), objectsBefore) << "objects left alive after the engine went";
  EXPECT_EQ(Exceptions(), std::vector<std::string>{});
}

TEST_P(EveryTypeLifecycle, IsCopiedWakesUnderAnInactiveParentAndGoesOnItsOwn) {
  const std::size_t objectsBefore = host::Object::LiveCount();
  host::Entity& parent = engine->CreateEntity("Parent");
  parent.SetActive(false);
  host::Entity& child = engine->CreateEntity("Child", &parent.transform());
  AddUnconfigured(child);
  Step();
  host::Entity& copy = host::Instantiate(parent);  // every registered field copied, defaults and all
  copy.SetActive(true);
  Step(3);
  host::Entity& copiedChild = copy.transform().GetChild(0)->entity();
  host::Ref<host::Component> copied = OwnComponent(copiedChild);
  ASSERT_TRUE(copied) << "copied with its entity";
  host::Destroy(copied.Get());
  Step(2);
  EXPECT_FALSE(copied) << "destroyed on its own";
  EXPECT_TRUE(copiedChild.IsAlive());
  host::Destroy(&copy);
  host::Destroy(&parent);
  Step();

  engine.reset();
  EXPECT_EQ(host::Object::LiveCount(), objectsBefore) << "objects left alive after the engine went";
  EXPECT_EQ(Exceptions(), std::vector<std::string>{});
}

// What a type brings along on its entity (a UI part's RectTransform, say) may be destroyed on its
// own while the type lives: it is refused with an error, or it goes and the type copes.
TEST_P(EveryTypeLifecycle, OutlivesAnAttemptToDestroyWhatItBroughtAlong) {
  const std::size_t objectsBefore = host::Object::LiveCount();
  host::Entity& entity = engine->CreateEntity("Unconfigured");
  host::Ref<host::Component> component = &AddUnconfigured(entity);
  Step();
  std::vector<host::Ref<host::Component>> companions;
  for (const auto& other : entity.components())
    if (other.get() != component.Get()) companions.emplace_back(other.get());
  for (const host::Ref<host::Component>& companion : companions) {
    host::DestroyImmediate(companion.Get());
    Step(3);
  }
  EXPECT_TRUE(component) << "destroying another component took this one along";
  host::Destroy(&entity);
  Step();

  engine.reset();
  EXPECT_EQ(host::Object::LiveCount(), objectsBefore) << "objects left alive after the engine went";
  EXPECT_EQ(Exceptions(), std::vector<std::string>{});
}

// Every system the types bring along goes with an engine of static lifetime at the process's exit,
// after the statics it was made before.
TEST(EveryTypeLifecycleDeathTest, AStaticEngineHoldingEveryTypeGoesCleanlyAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, in which this engine comes first
  EXPECT_EXIT(
      {
        static host::Engine engine;
        host::Log::SetConsoleEnabled(false);
        drakeward::RegisterAllTypes();
        for (const std::string& name : MakeableComponentTypes()) {
          host::Entity& entity = engine.CreateEntity(name);
          const host::TypeInfo* type = host::TypeRegistry::Global().Find(name);
          entity.AddComponent(std::unique_ptr<host::Component>(
              static_cast<host::Component*>(type->createObject().release())));
        }
        engine.StepFrames(5, 1.0f / 60.0f);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryTypeLifecycle, ::testing::ValuesIn(MakeableComponentTypes()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
