// Animator: parameters, transitions taken on triggers and conditions, recorded calls.
#include <gtest/gtest.h>

#include "host/animation/animator.h"
#include "host/animation/register_animation_types.h"
#include "host/content/content_store.h"
#include "support/engine_fixture.h"

namespace {

// Registers the animation types before each test, because the menu below is built from data that
// names its component as "Animator".
class AnimatorTest : public testing_support::EngineTest {
 protected:
  AnimatorTest() { host::RegisterAnimationTypes(host::TypeRegistry::Global()); }

  // A menu that slides in on "ShowMenu", out on "HideMenu", and pulses while "Count" is above 2.
  host::Animator& MakeMenu() {
    // The first two transitions have no "from" and are not tied to one state: the test takes
    // HideMenu while in Pulse. The Count transition applies only in Shown. Showing and Pulse both
    // lead on to Shown through "next".
    host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
        {"name": "Shop", "components": [{"type": "Animator", "defaultState": "Hidden",
          "states": [{"name": "Hidden", "length": 0}, {"name": "Showing", "length": 0.5, "next": "Shown"},
                     {"name": "Shown", "length": 1, "loop": true}, {"name": "Pulse", "length": 0.25, "next": "Shown"}],
          "transitions": [{"to": "Showing", "parameter": "ShowMenu"},
                          {"to": "Hidden", "parameter": "HideMenu"},
                          {"from": "Shown", "to": "Pulse", "parameter": "Count", "mode": "Greater", "value": 2}]}]}])"),
                                                                              "menu.json");
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
    return *staged.roots[0]->GetComponent<host::Animator>();
  }
};

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionTheyStartAndStatesFollowEachOther) {
  host::Animator& animator = MakeMenu();
  EXPECT_EQ(animator.currentStateName(), "Hidden");
  animator.SetTrigger("ShowMenu");
  // Setting a trigger changes no state by itself; it stays pending until the next step evaluates
  // the transitions.
  EXPECT_TRUE(animator.IsTriggerSet("ShowMenu"));
  Step(1, 0.1f);
  EXPECT_EQ(animator.currentStateName(), "Showing");
  EXPECT_FALSE(animator.IsTriggerSet("ShowMenu")) << "consumed";
  // Five steps of 0.1 s cover the 0.5 s length of Showing, after which "next" leads to Shown
  // without a trigger.
  Step(5, 0.1f);
  EXPECT_EQ(animator.currentStateName(), "Shown") << "a state that ends goes on to its next";

  // Greater is strict: 2 against the threshold 2 does not fire, 3 does.
  animator.SetInteger("Count", 2);
  Step(1, 0.1f);
  EXPECT_EQ(animator.currentStateName(), "Shown");
  animator.SetInteger("Count", 3);
  Step(1, 0.1f);
  EXPECT_EQ(animator.currentStateName(), "Pulse");
  EXPECT_EQ(animator.GetInteger("Count"), 3);

  // Pulse lasts 0.25 s and has only just begun, so this trigger interrupts it before it can go on
  // to Shown.
  animator.SetTrigger("HideMenu");
  Step(1, 0.1f);
  EXPECT_EQ(animator.currentStateName(), "Hidden");
  animator.Play("Shown", 0.5f);
  // Play takes effect at once, without a step, and its second argument is the normalised start
  // time.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  animator.Play("Nowhere");
  // A failed Play must leave the current state untouched.
  EXPECT_EQ(animator.currentStateName(), "Shown");
  EXPECT_TRUE(log.Contains("Animator \"Shop\": no state \"Nowhere\" to play"));
}

TEST_F(AnimatorTest, CallsAreRecordedWithTheirNamesAndValuesEvenWhenRepeatedEveryFrame) {
  auto& animator = engine->CreateEntity("Reward").AddComponent<host::Animator>();
  // No frame is stepped here, so nothing is consumed, and every repeated call still has to be
  // recorded.
  for (int frame = 0; frame < 100; ++frame) animator.SetTrigger("activate");
  animator.SetInteger("AniIndex", 4);
  animator.SetBool("Open", true);
  animator.Play("NewScore");

  EXPECT_EQ(animator.TriggerCount("activate"), 100);
  // 100 triggers plus SetInteger, SetBool and Play make 103. total() counts them all, while the
  // ring holds only the last 64.
  EXPECT_EQ(animator.calls().total(), 103u);
  EXPECT_EQ(animator.calls().size(), 64u) << "the ring keeps the newest calls";
  const host::AnimatorCall& last = animator.calls().back();
  EXPECT_EQ(last.kind, host::AnimatorCallKind::Play);
  EXPECT_EQ(animator.NameOf(last), "NewScore");
  // Index 64 - 3 = 61 is the SetInteger call, followed by SetBool at 62 and Play at 63.
  const host::AnimatorCall& index = animator.calls()[animator.calls().size() - 3];
  EXPECT_EQ(animator.NameOf(index), "AniIndex");
  EXPECT_FLOAT_EQ(index.value, 4.0f);
  EXPECT_TRUE(animator.GetBool("Open"));
  EXPECT_EQ(animator.currentStateName(), "NewScore") << "an animator with no states takes the state it plays";
}

}  // namespace
