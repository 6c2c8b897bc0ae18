// Toggle switches alone and in groups: a click toggles, a group keeps one on (or lets all go off),
// real changes raise their events, and the slide moves over its duration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/ui/slider.h"
#include "menu_fixture.h"
#include "tower_defense/ui/menus/toggle_switch.h"
#include "tower_defense/ui/menus/toggle_switch_group_manager.h"

namespace {

// One row of the table: `clicks` holds switch indices in the order they are toggled, and
// `finallyOn` has one entry for each switch.
struct GroupCase {
  const char* name;
  int switches;
  bool allCanBeToggledOff;
  std::vector<int> clicks;
  std::vector<bool> finallyOn;
  int events;  // onToggleOn and onToggleOff raised, after the group's start
};

class SwitchGroup : public menu_testing::MenuTest, public ::testing::WithParamInterface<GroupCase> {
 protected:
  ToggleSwitch& AddSwitch(host::Entity& parent, int index) {
    host::Entity& entity = engine->CreateEntity("Switch" + std::to_string(index), &parent.transform());
    // Nothing assigns this slider to the switch; the switch takes it from its own entity.
    entity.AddComponent<host::Slider>();
    ToggleSwitch& toggle = entity.AddComponent<ToggleSwitch>();
    // Both events feed one counter, so moving the lit switch within a group counts two: one off,
    // one on.
    toggle.onToggleOn.AddListener([this] { ++events; });
    toggle.onToggleOff.AddListener([this] { ++events; });
    return toggle;
  }
  int events = 0;
};

TEST_P(SwitchGroup, ClicksFollowTheGroupRule) {
  const GroupCase& c = GetParam();
  host::Entity& root = engine->CreateEntity("Group");
  // The group stays inactive while it is put together, so that it starts with all its switches and
  // its rule in place.
  root.SetActive(false);
  std::vector<ToggleSwitch*> switches;
  for (int i = 0; i < c.switches; ++i) switches.push_back(&AddSwitch(root, i));
  root.AddComponent<ToggleSwitchGroupManager>().allCanBeToggledOff = c.allCanBeToggledOff;
  root.SetActive(true);
  Step();
  // Events raised while the group settles its first state are dropped; only those caused by the
  // clicks count.
  events = 0;
  // No frame passes between the clicks, so the second click of {1, 1} must see the value the first
  // one set, although the slide has not moved yet.
  for (int index : c.clicks) switches[index]->Toggle();
  // Long enough for the slides to end, since the sliders are then compared with exactly 0 or 1.
  StepSeconds(0.6f);
  std::vector<bool> on;
  for (ToggleSwitch* toggle : switches) {
    on.push_back(toggle->CurrentValue());
    EXPECT_FLOAT_EQ(toggle->slider->value(), toggle->CurrentValue() ? 1.0f : 0.0f) << toggle->entity().name();
  }
  EXPECT_EQ(on, c.finallyOn);
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchGroup,
    ::testing::Values(
        GroupCase{"TheFirstIsOnAtStart", 3, false, {}, {true, false, false}, 0},
        GroupCase{"AClickMovesTheOneThatIsOn", 3, false, {2}, {false, false, true}, 2},
        GroupCase{"ClickingTheOneThatIsOnKeepsIt", 3, false, {0}, {true, false, false}, 0},
        GroupCase{"AllOffAllowedStartsAllOff", 3, true, {}, {false, false, false}, 0},
        GroupCase{"AllOffAllowedClickingTheOnOneTurnsAllOff", 3, true, {1, 1}, {false, false, false}, 2},
        GroupCase{"AGroupOfOneIgnoresClicks", 1, false, {0, 0}, {true}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using ToggleSwitchAlone = menu_testing::MenuTest;

TEST_F(ToggleSwitchAlone, SlidesOverItsDurationOnUnscaledTime) {
  host::Entity& entity = engine->CreateEntity("Switch");
  auto& slider = entity.AddComponent<host::Slider>();
  auto& toggle = entity.AddComponent<ToggleSwitch>();
  // The slider takes no input of its own, so the player cannot drag it away from the switch's
  // value.
  EXPECT_FALSE(slider.interactable());
  host::Time::set_timeScale(0.0f);  // a paused game: the menu still moves
  toggle.Toggle();
  Step(15);  // a quarter second
  // The bounds are wide because only being near the middle matters, not the exact curve of the
  // slide.
  EXPECT_GT(slider.value(), 0.3f);
  EXPECT_LT(slider.value(), 0.7f);
  // With the 15 frames before, 33 frames or 0.55 seconds have passed, and the slide has ended.
  Step(18);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  // The time scale is global, so it is put back for the tests that follow.
  host::Time::set_timeScale(1.0f);
}

}  // namespace
