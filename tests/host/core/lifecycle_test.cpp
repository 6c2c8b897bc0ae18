/*
 * Checks the order in which an engine calls lifecycle hooks as entities are adopted, switched on
 * and off, destroyed or kept across scenes, also when a hook makes those changes itself. Recorders
 * append "Name.Hook" to the fixture's journal, which tests clear after their set-up so that a
 * comparison covers just the step in question. Awake, OnEnable and OnDisable run inside the call
 * that causes them, while Start and the frame hooks wait for Step. The later fixtures add prepared
 * scenes: behaviours still waiting for Start, and a tree whose first child can run code during a
 * walk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "host/core/errors.h"
#include "host/core/ref.h"
#include "recording_behaviour.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public EngineTest {
 protected:
  // Builds Parent{Child} off-engine, as a loader or Instantiate does, then hands it over.
  host::Entity& AdoptTree(bool childActive) {
    std::vector<std::unique_ptr<host::Entity>> owned;
    // The vector owns both entities, while the roots array passed to Adopt names just the parent;
    // the child is found through its transform.
    owned.push_back(std::make_unique<host::Entity>("Parent"));
    owned.push_back(std::make_unique<host::Entity>("Child"));
    host::Entity& parent = *owned[0];
    host::Entity& child = *owned[1];
    child.transform().SetParent(&parent.transform(), false);
    // An inactive child is adopted asleep: its Awake waits for the first SetActive(true).
    child.SetActive(childActive);
    // The journals go in while the tree is still off-engine, so the Awake and OnEnable that run
    // inside Adopt are recorded.
    parent.AddComponent<Recorder>().journal = &journal;
    child.AddComponent<Recorder>().journal = &journal;
    host::Entity* roots[] = {&parent};
    engine->Adopt(std::move(owned), roots, engine->activeScene());
    // The reference outlives the move above because the pointers change hands, not the entities
    // they point to.
    return parent;
  }
  Journal journal;
};

TEST_F(LifecycleTest, AwakeAndEnableRunInHierarchyOrderBeforeAnyStart) {
  AdoptTree(true);
  // Awake and OnEnable alternate entity by entity, parent first, whereas below both Starts come
  // before the first Update.
  EXPECT_THAT(journal.lines, ElementsAre("Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable"));
  journal.lines.clear();
  Step();
  EXPECT_THAT(journal.lines, ElementsAre("Parent.Start", "Child.Start", "Parent.Update", "Child.Update"));
}

TEST_F(LifecycleTest, InactiveChildAwakesOnFirstActivationAndStartsBeforeItsFirstUpdate) {
  host::Entity& parent = AdoptTree(false);
  Step();
  journal.lines.clear();
  host::Entity& child = parent.transform().GetChild(0)->entity();
  child.SetActive(true);
  EXPECT_THAT(journal.lines, ElementsAre("Child.Awake", "Child.OnEnable"));
  Step();
  // Child.Start comes even before Parent.Update: the waiting Starts are run ahead of the whole
  // update walk, not just ahead of the behaviour's own update.
  EXPECT_THAT(journal.lines, ElementsAre("Child.Awake", "Child.OnEnable", "Child.Start", "Parent.Update", "Child.Update"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingDoesNotAwakeAgain) {
  host::Entity& parent = AdoptTree(true);
  Step();
  journal.lines.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_THAT(journal.lines, ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnEnable", "Child.OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorUpdates) {
  host::Entity& entity = engine->CreateEntity("Solo");
  // Switched off first, so that AddComponent does not wake the recorder before it has its journal
  // and is disabled.
  entity.SetActive(false);
  auto& recorder = entity.AddComponent<Recorder>();
  recorder.journal = &journal;
  recorder.set_enabled(false);
  entity.SetActive(true);
  Step();
  EXPECT_THAT(journal.lines, ElementsAre("Solo.Awake"));
  recorder.set_enabled(true);
  Step();
  // Enabling brings the OnEnable and Start that were held back, but no second Awake.
  EXPECT_THAT(journal.lines, ElementsAre("Solo.Awake", "Solo.OnEnable", "Solo.Start", "Solo.Update"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsGoNull) {
  host::Entity& parent = AdoptTree(true);
  host::Ref<host::Entity> parentRef = parent;
  host::Ref<Recorder> childRecorder = parent.transform().GetChild(0)->entity().GetComponent<Recorder>();
  Step();
  journal.lines.clear();
  host::Destroy(parent);
  EXPECT_TRUE(parentRef) << "still alive until the frame ends";
  // The frame in which the destruction falls due still updates both. After that the whole subtree
  // is disabled before its first OnDestroy runs.
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecorder);
  EXPECT_THAT(journal.lines, ElementsAre("Parent.Update", "Child.Update", "Parent.OnDisable", "Child.OnDisable",
                                         "Parent.OnDestroy", "Child.OnDestroy"));
  EXPECT_EQ(engine->entityCount(), 0u);
}

TEST_F(LifecycleTest, AChildThatNeverWokeGetsNoHooksOnDestroy) {
  host::Entity& parent = AdoptTree(false);
  host::DestroyImmediate(&parent);
  // Parent has woken but had no frame to start in. It still gets OnDisable and OnDestroy, since
  // those depend on having woken, not on having started.
  EXPECT_THAT(journal.lines, ElementsAre("Parent.Awake", "Parent.OnEnable", "Parent.OnDisable", "Parent.OnDestroy"));
}

class Thrower : public host::Behaviour {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so that the test can see the hook being called again in the next
    // frame.
    ++updates;
    throw host::InvalidOperationError("broken");
  }
};

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  // Bad is made before Good, so an exception that got out of the update walk would cost Good its
  // Update.
  auto& thrower = engine->CreateEntity("Bad").AddComponent<Thrower>();
  auto& recorder = engine->CreateEntity("Good").AddComponent<Recorder>();
  recorder.journal = &journal;
  Step(2);
  EXPECT_EQ(thrower.updates, 2);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Good.Update"), 2);
  EXPECT_TRUE(log.Contains("Exception in Update of Bad"));
}

// Each overrides one frame hook; the walks skip the others on it.
struct FixedOnly : host::Behaviour {
  Journal* journal = nullptr;
  void FixedUpdate() override { Record(journal, *this, "FixedUpdate"); }
};
struct LateOnly : host::Behaviour {
  Journal* journal = nullptr;
  void LateUpdate() override { Record(journal, *this, "LateUpdate"); }
};

TEST_F(LifecycleTest, FrameHooksReachTheirBehavioursInEnableOrderThroughReEnablingAndRemovals) {
  auto& first = engine->CreateEntity("First").AddComponent<LateOnly>();
  auto& second = engine->CreateEntity("Second").AddComponent<LateOnly>();
  auto& fixed = engine->CreateEntity("Fixed").AddComponent<FixedOnly>();
  auto& update = engine->CreateEntity("Update").AddComponent<Recorder>();
  // Enough short-lived behaviours that removing them leaves the list mostly holes.
  std::vector<host::Entity*> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(&engine->CreateEntity("Crowd").AddComponent<LateOnly>().entity());
  // The crowd gets no journal, so its LateUpdate calls leave no lines.
  first.journal = second.journal = fixed.journal = update.journal = &journal;
  const float fixedStep = engine->time().fixedDeltaTime;  // one fixed step per frame
  Step(2, fixedStep);  // the first frame's fixed step comes before the Starts
  EXPECT_THAT(journal.lines, ElementsAre("Update.Start", "Update.Update", "First.LateUpdate", "Second.LateUpdate",
                                         "Fixed.FixedUpdate", "Update.Update", "First.LateUpdate", "Second.LateUpdate"));

  // A re-enabled behaviour goes to the end of the order and keeps the hooks it has.
  first.entity().SetActive(false);
  first.entity().SetActive(true);
  fixed.set_enabled(false);
  fixed.set_enabled(true);
  for (host::Entity* entity : crowd) host::Destroy(entity);
  // Destroy waits for the end of a frame. This Step removes the crowd, and the one recorded next
  // runs without it.
  Step(1, fixedStep);
  journal.lines.clear();
  Step(1, fixedStep);
  // The order was First, Second, Fixed, Update; the two toggles make it Second, Update, First,
  // Fixed. It shows in LateUpdate, the one hook here that two of them share.
  EXPECT_THAT(journal.lines, ElementsAre("Fixed.FixedUpdate", "Update.Update", "Second.LateUpdate", "First.LateUpdate"));

  // Removing one after the holes were squeezed out removes that one only.
  second.set_enabled(false);
  journal.lines.clear();
  Step(1, fixedStep);
  EXPECT_THAT(journal.lines, ElementsAre("Fixed.FixedUpdate", "Update.Update", "First.LateUpdate"));
  // First, Fixed and Update remain; Second is disabled and the crowd is destroyed.
  EXPECT_EQ(engine->activeBehaviourCount(), 3u);
}

// A recorder whose Start changes the behaviours that are still waiting for their own.
class StartChanger : public Recorder {
 public:
  // Must be set before the first Step, because Start calls it unchecked and an empty std::function
  // throws.
  std::function<void()> onStart;
  void Start() override {
    Recorder::Start();
    onStart();
  }
};

class PendingStartTest : public LifecycleTest {
 protected:
  // First, Second and Third all wait for their Start in the same frame, in that order.
  PendingStartTest() {
    // No Step here: the tests need all three still waiting when they set onStart.
    first = &engine->CreateEntity("First").AddComponent<StartChanger>();
    second = &engine->CreateEntity("Second").AddComponent<Recorder>();
    third = &engine->CreateEntity("Third").AddComponent<Recorder>();
    first->journal = second->journal = third->journal = &journal;
  }
  Recorder& Create(const char* name) {
    // Awake and OnEnable run inside this call, before the journal is attached, so a behaviour made
    // here appears in the journal from its Start on.
    Recorder& made = engine->CreateEntity(name).AddComponent<Recorder>();
    made.journal = &journal;
    return made;
  }
  StartChanger* first = nullptr;
  Recorder* second = nullptr;
  Recorder* third = nullptr;
};

TEST_F(PendingStartTest, ABehaviourTurnedOffBeforeItsStartStartsWhenItIsNextEnabled) {
  first->onStart = [&] {
    // Turns them off in the two possible ways, one by its own flag and one through its entity.
    // Both get OnDisable at once, though neither has started, and both drop out of this frame's
    // Starts and Updates.
    second->set_enabled(false);
    third->entity().SetActive(false);
  };
  Step();
  EXPECT_THAT(journal.lines, ElementsAre("First.Start", "Second.OnDisable", "Third.OnDisable", "First.Update"));
  journal.lines.clear();
  second->set_enabled(true);
  third->entity().SetActive(true);
  Step();
  // Enabling puts them back in the queue for Start, in the order they were enabled, and they
  // update in the same frame.
  EXPECT_THAT(journal.lines, ElementsAre("Second.OnEnable", "Third.OnEnable", "Second.Start", "Third.Start",
                                         "First.Update", "Second.Update", "Third.Update"));
}

TEST_F(PendingStartTest, BehavioursCreatedByAStartStartBeforeTheirFirstUpdateWhateverElseItRemoves) {
  // The raw pointer dangles once the entity is destroyed; the Ref turns null and can still be
  // asked.
  host::Ref<Recorder> thirdRef = third;
  first->onStart = [&] {
    // Adds two behaviours to the waiting ones and takes two away while the engine is going through
    // them, so neither a skipped nor a repeated Start may result.
    Create("MadeA");
    Create("MadeB");
    second->set_enabled(false);
    host::DestroyImmediate(&third->entity());
  };
  Step();
  EXPECT_FALSE(thirdRef);
  // MadeA and MadeB start in the very frame that made them. Second stays disabled, which is why
  // the next frame has no line of it either.
  EXPECT_THAT(journal.lines, ElementsAre("First.Start", "Second.OnDisable", "Third.OnDisable", "Third.OnDestroy",
                                         "MadeA.Start", "MadeB.Start", "First.Update", "MadeA.Update",
                                         "MadeB.Update"));
  journal.lines.clear();
  Step();
  EXPECT_THAT(journal.lines, ElementsAre("First.Update", "MadeA.Update", "MadeB.Update"));
}

// A behaviour that runs what a test gives it in its lifecycle hooks.
class HookRunner : public host::Behaviour {
 public:
  std::function<void()> onAwake, onEnable, onDisable;
  void Awake() override { Run(onAwake); }
  void OnEnable() override { Run(onEnable); }
  void OnDisable() override { Run(onDisable); }

 private:
  static void Run(const std::function<void()>& hook) {
    // An empty function is the normal case: the hooks already run during set-up, before a test has
    // assigned one.
    if (hook) hook();
  }
};

// Entities destroyed at once by a hook while the engine walks a tree are passed over by that walk.
class DestroyDuringWalkTest : public LifecycleTest {
 protected:
  // Parent{A, B{BChild}, C}; A runs the hooks, the others record theirs.
  explicit DestroyDuringWalkTest(bool active = true) {
    parent = &engine->CreateEntity("Parent");
    // When this is false, the children are made under an inactive parent and nothing below it
    // wakes until a test activates it.
    parent->SetActive(active);
    a = &engine->CreateEntity("A", &parent->transform()).AddComponent<HookRunner>();
    b = &engine->CreateEntity("B", &parent->transform());
    // A braced list is evaluated left to right, so BChild is made before C. B itself gets no
    // recorder and shows up through BChild alone.
    for (host::Entity* recorded : {&engine->CreateEntity("BChild", &b->transform()), &engine->CreateEntity("C", &parent->transform())})
      recorded->AddComponent<Recorder>().journal = &journal;
    // Gets the Starts of an active tree over with, so that the cleared journal then holds just
    // what the test causes.
    Step();
    journal.lines.clear();
  }
  host::Entity* parent = nullptr;
  HookRunner* a = nullptr;
  host::Entity* b = nullptr;
};

TEST_F(DestroyDuringWalkTest, AnEntityDestroyedByAnOnDisableIsPassedOverByTheDeactivation) {
  a->onDisable = [&] { host::DestroyImmediate(b); };
  parent->SetActive(false);
  // Destroying B disables and destroys BChild inside A's hook. The walk then goes on to C, without
  // a second OnDisable for BChild.
  EXPECT_THAT(journal.lines, ElementsAre("BChild.OnDisable", "BChild.OnDestroy", "C.OnDisable"));
  Step();
  // Five entities were made; B and BChild are gone, which leaves Parent, A and C.
  EXPECT_EQ(engine->entityCount(), 3u);
}

class DestroyDuringActivationTest : public DestroyDuringWalkTest {
 protected:
  // Keeps the tree asleep through the set-up, so that the activation in the test is its first.
  DestroyDuringActivationTest() : DestroyDuringWalkTest(false) {}
};

TEST_F(DestroyDuringActivationTest, AnEntityDestroyedByAnOnEnableIsPassedOverByTheActivation) {
  a->onEnable = [&] { host::DestroyImmediate(b); };
  parent->SetActive(true);
  // BChild had not woken when B was destroyed, so it leaves no line at all, not even OnDestroy.
  EXPECT_THAT(journal.lines, ElementsAre("C.Awake", "C.OnEnable"));
  Step();
  EXPECT_THAT(journal.lines, ElementsAre("C.Awake", "C.OnEnable", "C.Start", "C.Update"));
}

TEST_F(DestroyDuringActivationTest, AnEntityThatDestroysItselfInAwakeTakesItsUnwokenPartsAlong) {
  host::Entity& copy = engine->CreateEntity("Copy", &parent->transform());
  // Added before the recorder, so its Awake comes first and the entity is gone before the recorder
  // or CopyChild can wake. The inactive parent lets all this be wired up beforehand.
  copy.AddComponent<HookRunner>().onAwake = [&] { host::DestroyImmediate(&copy); };
  copy.AddComponent<Recorder>().journal = &journal;
  engine->CreateEntity("CopyChild", &copy.transform()).AddComponent<Recorder>().journal = &journal;
  parent->SetActive(true);
  EXPECT_THAT(journal.lines, ElementsAre("BChild.Awake", "BChild.OnEnable", "C.Awake", "C.OnEnable"));
  Step();
  // Copy and CopyChild are gone again, which leaves the five entities of the set-up.
  EXPECT_EQ(engine->entityCount(), 5u);
}

TEST_F(LifecycleTest, SurvivingEntitiesOutliveASceneReplacement) {
  host::Entity& kept = engine->CreateEntity("Kept");
  engine->MarkSurviveSceneLoads(kept);
  host::Ref<host::Entity> gone = engine->CreateEntity("Gone");
  engine->ReplaceActiveScene("Next");
  EXPECT_TRUE(kept.IsAlive());
  // No Step is needed: Gone is already dead when ReplaceActiveScene returns, while Kept belongs to
  // the persistent scene.
  EXPECT_FALSE(gone);
  EXPECT_EQ(engine->activeScene().name(), "Next");
  EXPECT_EQ(kept.scene(), &engine->persistentScene());
}

}  // namespace
