// The end screen's star bands and the pause menu: Escape, and its two guarded choices.

#include <gtest/gtest.h>

#include "host/input/input_system.h"
#include "host/ui/button.h"
#include "td_ui_fixture.h"
#include "tower_defense/ui/end_game_screen.h"
#include "tower_defense/ui/pause_menu.h"

namespace {

using namespace td_ui_testing;
using TowerDefense::UI::EndGameScreen;
using TowerDefense::UI::PauseMenu;

struct StarCase {
  const char* name;
  float remaining, max;
  int stars;
};

class StarBands : public ::testing::TestWithParam<StarCase> {};

// The score is a static calculation, so these cases need neither an engine nor a level.
TEST_P(StarBands, FollowTheHealthLeft) {
  EXPECT_EQ(EndGameScreen::CalculateScore(GetParam().remaining, GetParam().max), GetParam().stars);
}

// Three stars need full health: 95 of 100 already gives two. Two reach down to exactly half, 49
// gives one, and nothing left gives none. The last two rows fix the result at none for a maximum
// of zero or less, where a ratio would have no meaning.
INSTANTIATE_TEST_SUITE_P(Table, StarBands,
                         ::testing::Values(StarCase{"Full", 100, 100, 3}, StarCase{"NinetyFive", 95, 100, 2},
                                           StarCase{"Ninety", 90, 100, 2}, StarCase{"Half", 50, 100, 2},
                                           StarCase{"JustBelowHalf", 49, 100, 1}, StarCase{"Nothing", 0, 100, 0},
                                           StarCase{"NoBases", 0, 0, 0}, StarCase{"NegativeMax", 5, -10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class PauseMenuTest : public TDLevelTest {
 protected:
  void SetUp() override {
    LoadLevel();
    // The menu belongs to the loaded level, so it can be looked up only after LoadLevel; a failed
    // assertion here keeps the test body from using a null pointer.
    menu = FindMenu();
    ASSERT_NE(menu, nullptr);
    // A desktop player: the mouse moves, and the keyboard-and-mouse scheme takes over.
    host::InputSystem::Of(*engine).Feed(host::InputEvent::Move({300, 300}));
    Step(2);
  }
  PauseMenu* FindMenu() {
    std::vector<PauseMenu*> menus;
    engine->FindObjectsOfType(menus);
    return menus.empty() ? nullptr : menus.front();
  }
  void PressEscape() {
    // Press and release each get a frame of their own, so that the next call counts as a new press
    // and not as a key still held.
    host::InputSystem::Of(*engine).Feed(host::InputEvent::Key(host::KeyCode::Escape, true));
    Step();
    host::InputSystem::Of(*engine).Feed(host::InputEvent::Key(host::KeyCode::Escape, false));
    Step();
  }
  PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, EscapeOpensAndTheNextEscapeClosesIt) {
  PressEscape();
  // The interface and the menu each keep a state of their own, and one key press has to move both.
  EXPECT_EQ(ui->state(), GameUIState::Paused);
  EXPECT_EQ(menu->state(), PauseMenu::State::Open);
  EXPECT_TRUE(menu->PauseMenuScreen->activeSelf());
  PressEscape();
  EXPECT_EQ(ui->state(), GameUIState::Normal);
  EXPECT_EQ(menu->state(), PauseMenu::State::Closed);
  EXPECT_FALSE(menu->PauseMenuScreen->activeSelf());
  // A pause that left the time scale changed would keep the level frozen after the menu has gone.
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 1.0f);
  PressEscape();
  EXPECT_EQ(ui->state(), GameUIState::Paused) << "and the one after that pauses again";
}

TEST_F(PauseMenuTest, EachGuardedChoiceLocksTheOtherUntilPressedAgain) {
  menu->Pause();
  ASSERT_EQ(menu->state(), PauseMenu::State::Open);
  menu->LevelSelectPressed();
  EXPECT_EQ(menu->state(), PauseMenu::State::LevelSelectPressed);
  EXPECT_FALSE(menu->restartButton->interactable());
  EXPECT_TRUE(menu->levelSelectConfirmButton->entity().activeSelf());
  // The same call again takes the choice back; it does not confirm it. The confirm button is
  // hidden and the other choice can be pressed again.
  menu->LevelSelectPressed();
  EXPECT_EQ(menu->state(), PauseMenu::State::Open);
  EXPECT_TRUE(menu->restartButton->interactable());
  EXPECT_FALSE(menu->levelSelectConfirmButton->entity().activeSelf());

  menu->RestartPressed();
  EXPECT_EQ(menu->state(), PauseMenu::State::RestartPressed);
  EXPECT_FALSE(menu->levelSelectButton->interactable());
  EXPECT_TRUE(menu->restartConfirmButton->entity().activeSelf());
  // Closing in the middle of a choice has to undo its lock as well, or the menu would open next
  // time with one button dead and a confirm button showing.
  menu->Unpause();
  EXPECT_EQ(menu->state(), PauseMenu::State::Closed);
  EXPECT_TRUE(menu->levelSelectButton->interactable());
  EXPECT_FALSE(menu->restartConfirmButton->entity().activeSelf());
}

TEST_F(PauseMenuTest, PauseDoesNothingOnceTheLevelIsOver) {
  // The level ends first, so a pause that went through would overwrite the GameOver state and open
  // the menu over the end of the level.
  ui->GameOver();
  menu->Pause();
  EXPECT_EQ(ui->state(), GameUIState::GameOver);
  EXPECT_EQ(menu->state(), PauseMenu::State::Closed);
}

}  // namespace
