// Which frame hooks the walks call is decided from a behaviour's type when it is made, so a derived
// hook that calls its base hook (as every hook may) goes on being called every frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/behaviour.h"
#include "host/core/frame_hooks.h"
#include "support/engine_fixture.h"

namespace {

struct Counts {
  int fixedUpdate = 0, update = 0, lateUpdate = 0, middleUpdate = 0;
};

// Leaf : Middle : Behaviour, each hook calling its base the way a derived behaviour should.
struct Middle : host::Behaviour {
  Counts counts;
  void Update() override {
    Behaviour::Update();
    ++counts.middleUpdate;
  }
};
struct Leaf : Middle {
  void FixedUpdate() override {
    Behaviour::FixedUpdate();
    ++counts.fixedUpdate;
  }
  void Update() override {
    Middle::Update();
    ++counts.update;
  }
  void LateUpdate() override {
    Middle::LateUpdate();  // Behaviour's, reached through Middle
    ++counts.lateUpdate;
  }
};
// Has only the Update it inherits from Middle.
struct InheritsUpdate : Middle {};
// A hook the type declares where it cannot be seen from outside.
class PrivateLate : public host::Behaviour {
 public:
  Counts counts;

 private:
  void LateUpdate() override { ++counts.lateUpdate; }
};

static_assert(host::FrameHooksOf<host::Behaviour>() == 0);
static_assert(host::FrameHooksOf<Middle>() == host::k_UpdateHook);
static_assert(host::FrameHooksOf<InheritsUpdate>() == host::k_UpdateHook);
static_assert(host::FrameHooksOf<Leaf>() == host::k_AllFrameHooks);
static_assert(host::FrameHooksOf<PrivateLate>() == host::k_LateUpdateHook, "a hidden hook counts as had");

void RegisterHookTypes(host::TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterHookTypes), [](host::TypeRegistry& r) {
    r.Type<Middle>("Tests.FrameHooks.Middle").Base<host::Behaviour>();
    r.Type<Leaf>("Tests.FrameHooks.Leaf").Base<Middle>();
  });
}

// The ways a behaviour reaches an entity.
struct Making {
  std::string name;
  std::function<Leaf&(host::Engine&, host::Entity&)> make;
};

class FrameHooksTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Making> {
 protected:
  FrameHooksTest() { RegisterHookTypes(host::TypeRegistry::Global()); }
};

TEST_P(FrameHooksTest, ALeafWhoseHooksCallTheirBasesRunsEveryHookEveryFrame) {
  host::Entity& entity = engine->CreateEntity("Leafy");
  Leaf& leaf = GetParam().make(*engine, entity);
  const float fixedStep = engine->time().fixedDeltaTime;  // one fixed step per frame
  Step(10, fixedStep);
  EXPECT_EQ(leaf.counts.update, 10);
  EXPECT_EQ(leaf.counts.middleUpdate, 10);
  EXPECT_EQ(leaf.counts.lateUpdate, 10);
  EXPECT_EQ(leaf.counts.fixedUpdate, 9) << "the first frame's fixed step comes before Start";
  EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameHooksTest,
    ::testing::Values(
        Making{"AddComponent", [](host::Engine&, host::Entity& e) -> Leaf& { return e.AddComponent<Leaf>(); }},
        Making{"RegistryFactory",
               [](host::Engine&, host::Entity& e) -> Leaf& {
                 const host::TypeInfo* type = host::TypeRegistry::Global().Find("Tests.FrameHooks.Leaf");
                 std::unique_ptr<host::Object> made = type->createObject();
                 return static_cast<Leaf&>(e.AddComponent(std::unique_ptr<host::Component>(
                     static_cast<host::Component*>(static_cast<Leaf*>(made.release())))));
               }},
        Making{"Instantiated",
               [](host::Engine&, host::Entity& e) -> Leaf& {
                 host::Entity& original = e.engine()->CreateEntity("Original");
                 original.AddComponent<Leaf>();
                 original.SetActive(false);
                 host::Entity& copy = host::Instantiate(original, &e.transform());
                 copy.SetActive(true);
                 return *copy.GetComponent<Leaf>();
               }},
        Making{"MadeElsewhere",
               [](host::Engine&, host::Entity& e) -> Leaf& {
                 return static_cast<Leaf&>(e.AddComponent(std::make_unique<Leaf>()));
               }}),
    [](const auto& info) { return info.param.name; });

TEST_F(FrameHooksTest, AnInheritedOrHiddenHookIsCalled) {
  auto& inherits = engine->CreateEntity("Inherits").AddComponent<InheritsUpdate>();
  auto& hidden = engine->CreateEntity("Hidden").AddComponent<PrivateLate>();
  Step(3);
  EXPECT_EQ(inherits.counts.middleUpdate, 3);
  EXPECT_EQ(hidden.counts.lateUpdate, 3);
}

}  // namespace
