// GameUI on the shipped level: its state table with the time-scale effects and contract messages,
// ghost validity, buying at a pointer, upgrade and sale.

#include "tower_defense/ui/hud/game_ui.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/core/errors.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/rect_transform.h"
#include "tower_defense/ui/hud/build_info_ui.h"
#include "td_ui_fixture.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/ui/hud/game_speed_control.h"
#include "host/ui/button.h"
#include "tower_defense/ui/hud/tower_placement_ghost.h"
#include "tower_defense/ui/hud/tower_spawn_button.h"
#include "tower_defense/ui/hud/tower_ui.h"

namespace {

using namespace td_ui_testing;
using State = GameUIState;

// ---- the state table ----------------------------------------------------------------------

struct StateCase {
  const char* name;
  std::vector<State> setup;              // states to walk through first (building states start a Laser)
  // Receives the UI and the library's Laser; operations that need no tower ignore the second
  // argument.
  std::function<void(GameUI&, Tower*)> operation;
  // Like the time scale, events and ghost, this is compared only when error is null. Refused rows
  // therefore carry {} and 0 here, which say nothing about the state.
  State expected;                        // state afterwards
  float timeScale;
  std::vector<std::pair<State, State>> events;  // stateChanged raised by the operation
  bool ghost;                            // a ghost exists afterwards
  // Non-null selects the refusal branch of the test, where the text must match the exception's
  // message exactly.
  const char* error = nullptr;           // the contract message, when the operation is refused
};

// Runs each row of the table on a freshly loaded level: walk to the starting state, apply one
// operation, then compare the state, time scale, events and ghost, or the error.
class GameUIStateTable : public TDLevelTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // The two building states need a tower to place, so they are entered through their own methods;
  // the others are set directly.
  void Enter(State state) {
    Tower* laser = LibraryTower("Laser");
    switch (state) {
      case State::Building: ui->SetToBuildMode(laser); break;
      case State::BuildingWithDrag: ui->SetToDragMode(laser); break;
      default: ui->SetState(state); break;
    }
  }
};

TEST_P(GameUIStateTable, Transition) {
  LoadLevel();
  const StateCase& c = GetParam();
  for (State state : c.setup) Enter(state);
  std::vector<std::pair<State, State>> events;
  // Subscribed after the setup walk, so the list holds only what the operation itself raises.
  ui->stateChanged.Subscribe([&](State from, State to) { events.emplace_back(from, to); });
  const State before = ui->state();
  // A refused operation must throw InvalidOperationError and leave no trace: the same state as
  // before and no event. Any other exception type escapes the catch and fails the test.
  if (c.error) {
    try {
      c.operation(*ui, LibraryTower("Laser"));
      FAIL() << "no error";
    } catch (const host::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_EQ(ui->state(), before);
    EXPECT_TRUE(events.empty());
    return;
  }
  c.operation(*ui, LibraryTower("Laser"));
  EXPECT_EQ(ui->state(), c.expected);
  EXPECT_FLOAT_EQ(host::Time::timeScale(), c.timeScale);
  // The order counts. Pausing while building must report Building to Normal and then Normal to
  // Paused, since the placement is cancelled before the pause.
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(ui->currentGhost() != nullptr, c.ghost);
}

// These lambdas share the signature of StateCase::operation, so that the rows below can name the
// common operations briefly.
const auto Build = [](GameUI& ui, Tower* t) { ui.SetToBuildMode(t); };
const auto Drag = [](GameUI& ui, Tower* t) { ui.SetToDragMode(t); };
const auto Pause = [](GameUI& ui, Tower*) { ui.Pause(); };
const auto Unpause = [](GameUI& ui, Tower*) { ui.Unpause(); };
const auto Over = [](GameUI& ui, Tower*) { ui.GameOver(); };
const auto Cancel = [](GameUI& ui, Tower*) { ui.CancelGhostPlacement(); };

// Rows with an empty setup start from the state the level loads in, Normal. The last argument
// turns each row's name into part of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, GameUIStateTable,
    ::testing::Values(
        StateCase{"NormalToBuilding", {}, Build, State::Building, 1, {{State::Normal, State::Building}}, true},
        StateCase{"NormalToDrag", {}, Drag, State::BuildingWithDrag, 1, {{State::Normal, State::BuildingWithDrag}}, true},
        StateCase{"BuildingToDrag", {State::Building}, [](GameUI& ui, Tower*) { ui.ChangeToDragMode(); },
                  State::BuildingWithDrag, 1, {{State::Building, State::BuildingWithDrag}}, true},
        StateCase{"DragBackToBuilding", {State::BuildingWithDrag}, [](GameUI& ui, Tower*) { ui.ReturnToBuildMode(); },
                  State::Building, 1, {{State::BuildingWithDrag, State::Building}}, true},
        StateCase{"CancelReturnsToNormal", {State::Building}, Cancel, State::Normal, 1, {{State::Building, State::Normal}}, false},
        StateCase{"PauseFromBuildingCancelsFirst", {State::Building}, Pause, State::Paused, 0,
                  {{State::Building, State::Normal}, {State::Normal, State::Paused}}, false},
        StateCase{"PauseFromDragCancelsToo", {State::BuildingWithDrag}, Pause, State::Paused, 0,
                  {{State::BuildingWithDrag, State::Normal}, {State::Normal, State::Paused}}, false},
        StateCase{"GameOverFromDragCancels", {State::BuildingWithDrag}, Over, State::GameOver, 0,
                  {{State::BuildingWithDrag, State::Normal}, {State::Normal, State::GameOver}}, false},
        StateCase{"UnpauseRestoresTime", {State::Paused}, Unpause, State::Normal, 1, {{State::Paused, State::Normal}}, false},
        StateCase{"PausedToGameOverStaysFrozen", {State::Paused}, Over, State::GameOver, 0, {{State::Paused, State::GameOver}}, false},
        StateCase{"SameStateRaisesNothing", {State::Paused}, Pause, State::Paused, 0, {}, false},
        StateCase{"BuildWhileBuilding", {State::Building}, Build, {}, 0, {}, false, "Trying to enter Build mode when not in Normal mode"},
        StateCase{"DragWhilePaused", {State::Paused}, Drag, {}, 0, {}, false, "Trying to enter drag mode when not in Normal mode"},
        StateCase{"CancelInNormal", {}, Cancel, {}, 0, {}, false, "Can't cancel out of ghost placement when not in the building state."},
        StateCase{"DragModeInNormal", {}, [](GameUI& ui, Tower*) { ui.ChangeToDragMode(); }, {}, 0, {}, false,
                  "Trying to return to Build With Dragging Mode when not in Build Mode"},
        StateCase{"BuyInNormal", {}, [](GameUI& ui, Tower*) { ui.BuyTower(); }, {}, 0, {}, false,
                  "Trying to buy towers when not in Build Mode"},
        StateCase{"PlaceInNormal", {}, [](GameUI& ui, Tower*) { ui.PlaceTower(); }, {}, 0, {}, false,
                  "Trying to place tower when not in a Build Mode"},
        StateCase{"UpgradeWithoutSelection", {}, [](GameUI& ui, Tower*) { ui.UpgradeSelectedTower(); }, {}, 0, {}, false,
                  "Selected Tower is null"},
        StateCase{"SellWhilePaused", {State::Paused}, [](GameUI& ui, Tower*) { ui.SellSelectedTower(); }, {}, 0, {}, false,
                  "Trying to sell tower whilst not in Normal state"},
        StateCase{"DeselectWhileBuilding", {State::Building}, [](GameUI& ui, Tower*) { ui.DeselectTower(); }, {}, 0, {}, false,
                  "Trying to deselect tower whilst not in Normal state"},
        StateCase{"GhostPositionInNormal", {}, [](GameUI& ui, Tower*) { ui.GetGhostPosition(); }, {}, 0, {}, false,
                  "Trying to get ghost position when not in a Build Mode"},
        StateCase{"CenterWhileDragging", {State::BuildingWithDrag}, [](GameUI& ui, Tower*) { ui.MoveGhostToCenter(); }, {}, 0, {},
                  false, "Trying to move ghost when not in Build Mode"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ghost, purchase, upgrade, sale -------------------------------------------------------

class GameUITest : public TDLevelTest {
 protected:
  // Every test in this fixture and those derived from it starts on a freshly loaded level.
  void SetUp() override { LoadLevel(); }

  // Searches the scene anew on each call, so bought and sold towers show up once the engine has
  // stepped.
  std::vector<Tower*> Towers() const {
    std::vector<Tower*> towers;
    engine->FindObjectsOfType(towers);
    return towers;
  }
  // Buys a Laser at a cell through the pointer path.
  Tower* BuyLaserAt(int x, int y) {
    // The UI must be in Normal state here, because entering Build mode from any other state is
    // refused. The ghost is moved to the cell first and then placed with the same cursor.
    ui->SetToBuildMode(LibraryTower("Laser"));
    auto cursor = CursorAt(CellCentre(x, y));
    ui->TryMoveGhost(cursor, false);
    ui->TryPlaceTower(cursor);
    // The purchase gets a step to settle before the search. The tower is then looked up by its
    // grid position, so a purchase that was refused ends in null.
    Step();
    std::vector<Tower*> towers;
    engine->FindObjectsOfType(towers);
    for (Tower* tower : towers)
      if (tower->gridPosition() == Core::Utilities::IntVector2{x, y}) return tower;
    return nullptr;
  }
};

TEST_F(GameUITest, TheGhostStaysHiddenUntilItsFirstMoveAndTurnsValidOnceAffordable) {
  // Subtracting the whole balance and adding 50 leaves exactly 50, whatever the level starts with.
  level->currency()->AddCurrency(-Money() + 50);  // a Laser costs 110
  ui->SetToBuildMode(LibraryTower("Laser"));
  auto* ghost = ui->currentGhost();
  ASSERT_NE(ghost, nullptr);
  EXPECT_FALSE(ghost->entity().activeSelf());
  int becameValid = 0;
  // Subscribed before the first move, so a wrong signal for the unaffordable ghost would be
  // counted too.
  ui->ghostBecameValid.Subscribe([&] { ++becameValid; });
  auto cursor = CursorAt(CellCentre(8, 8));
  ui->TryMoveGhost(cursor, false);
  EXPECT_TRUE(ghost->entity().activeSelf());
  // Position and price are judged separately: the cell is free, but 50 does not cover 110, so the
  // ghost as a whole must not look valid.
  EXPECT_TRUE(ui->IsGhostAtValidPosition());
  EXPECT_FALSE(ui->IsValidPurchase());
  EXPECT_FALSE(ghost->showsValid());

  // The balance rises from 50 to 150 and crosses the price of 110 while the ghost stands still, so
  // the currency change alone has to refresh it.
  level->currency()->AddCurrency(100);
  EXPECT_EQ(becameValid, 1);
  EXPECT_TRUE(ghost->showsValid());
  // From 150 to 250 the ghost was already affordable, so there is no new transition to report.
  level->currency()->AddCurrency(100);
  EXPECT_EQ(becameValid, 1) << "raised once, not for every later change";
}

// The build-info panel's clips: it slides in from the left and fades in, and on cancel it stays drawn
// while it fades out, turning off at the hide clip's end.
TEST_F(GameUITest, TheBuildInfoPanelSlidesInAndStaysDrawnUntilItsHideClipEnds) {
  using TowerDefense::UI::HUD::BuildInfoUI;
  // The panel's rect, group and canvas are read directly, because the clips show in them:
  // position, alpha and whether anything is drawn.
  BuildInfoUI* info = ui->buildInfoUI.Get();
  ASSERT_NE(info, nullptr);
  auto* rect = info->GetComponent<host::RectTransform>();
  auto* group = info->GetComponent<host::CanvasGroup>();
  auto* canvas = info->GetComponent<host::Canvas>();
  ui->SetToBuildMode(LibraryTower("Laser"));
  EXPECT_EQ(info->animationState(), BuildInfoUI::AnimationState::Showing);
  EXPECT_TRUE(canvas->enabled());
  // Six steps land in the middle of the show clip. The bounds are loose so that the check does not
  // depend on the clip's exact curve.
  Step(6);
  EXPECT_GT(group->alpha, 0.1f);
  EXPECT_LT(group->alpha, 0.99f);
  EXPECT_LT(rect->anchoredPosition().x, 16.0f) << "still sliding in";
  // After 26 steps in total the clip must have ended on its exact final values, x = 16 and alpha =
  // 1.
  Step(20);
  EXPECT_EQ(info->animationState(), BuildInfoUI::AnimationState::Shown);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 16.0f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  ui->CancelGhostPlacement();
  EXPECT_EQ(info->animationState(), BuildInfoUI::AnimationState::Hiding);
  // Three steps are fewer than the hide clip needs, so the canvas must still be enabled while the
  // alpha has already dropped.
  Step(3);
  EXPECT_TRUE(canvas->enabled()) << "drawn while it fades out";
  EXPECT_LT(group->alpha, 1.0f);
  Step(20);
  EXPECT_EQ(info->animationState(), BuildInfoUI::AnimationState::Hidden);
  EXPECT_FALSE(canvas->enabled());
}

// One row of the pointer purchase: where the pointer is at the moment of placing, and what the
// attempt leaves behind.
struct PointerBuyCase {
  const char* name;
  // Left empty for the occupied cell, where the test substitutes (2, 2), the cell of the Laser it
  // bought first.
  std::optional<glm::vec3> where;  // none: the cell of the tower already standing there
  bool placed;
  State stateAfter;
};

class BuyAtPointer : public GameUITest, public ::testing::WithParamInterface<PointerBuyCase> {};

TEST_P(BuyAtPointer, TakesMoneyOnlyForACellThatTakesTheTower) {
  // This first Laser is both the obstacle for the occupied row and the one tower that remains when
  // the second purchase is refused.
  ASSERT_NE(BuyLaserAt(2, 2), nullptr);
  // Makes the second Laser affordable whatever is left over, so a refusal can only come from the
  // position.
  level->currency()->AddCurrency(500);
  const int before = Money();
  ui->SetToBuildMode(LibraryTower("Laser"));
  auto valid = CursorAt(CellCentre(10, 10));
  ui->TryMoveGhost(valid, false);  // the ghost stands valid, then the pointer goes elsewhere
  // TryPlaceTower gets this cursor without a TryMoveGhost to it, so it must judge the cell under
  // the pointer and not the valid one where the ghost was last moved.
  auto cursor = CursorAt(GetParam().where.value_or(CellCentre(2, 2)));
  ui->TryPlaceTower(cursor);
  Step();
  std::vector<Tower*> towers;
  engine->FindObjectsOfType(towers);
  EXPECT_EQ(towers.size(), GetParam().placed ? 2u : 1u);
  // A purchase costs exactly one Laser, 110; a refused one leaves the balance as it was.
  EXPECT_EQ(Money(), GetParam().placed ? before - 110 : before);
  EXPECT_EQ(ui->state(), GetParam().stateAfter);
  // The ghost lives exactly as long as the placement: it survives a refusal that stays in Building
  // and is gone after a purchase or a cancel.
  EXPECT_EQ(ui->currentGhost() != nullptr, GetParam().stateAfter == State::Building);
}

// The two misses differ. A pointer outside the grid ends the placement, while a cell at the edge
// where the tower does not fit keeps the player in Building to try again.
INSTANTIATE_TEST_SUITE_P(Table, BuyAtPointer,
                         ::testing::Values(PointerBuyCase{"FreeCell", TDLevelTest::CellCentre(12, 4), true, State::Normal},
                                           PointerBuyCase{"OccupiedCell", std::nullopt, false, State::Building},
                                           PointerBuyCase{"OutOfTheGridCancels", glm::vec3(-13, 0, 6), false, State::Normal},
                                           PointerBuyCase{"HalfOutOfTheGrid", TDLevelTest::CellCentre(17, 8), false, State::Building}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUITest, UpgradeAtTheTopLevelDoesNothingAndAnUnaffordableOneStillDeselects) {
  Tower* tower = BuyLaserAt(4, 4);
  ASSERT_NE(tower, nullptr);
  TowerDefense::UI::HUD::TowerUI* panel = ui->towerUI.Get();
  ASSERT_NE(panel, nullptr);

  // With the balance at zero the upgrade cannot be paid: the level stays at 0, but the selection
  // and the panel are still let go.
  level->currency()->AddCurrency(-Money());
  ui->SelectTower(tower);
  EXPECT_TRUE(panel->isShown());
  ui->UpgradeSelectedTower();
  EXPECT_EQ(tower->currentLevel(), 0);
  EXPECT_FALSE(ui->isTowerSelected());
  EXPECT_FALSE(panel->isShown());

  level->currency()->AddCurrency(10000);
  // The tower is selected anew on each pass, because an upgrade can drop the selection and
  // upgrading without one raises an error.
  while (!tower->isAtMaxLevel()) {
    ui->SelectTower(tower);
    ui->UpgradeSelectedTower();
    Step();
  }
  // Taken after the last paid upgrade, so that the next attempt can be shown to cost nothing.
  const int money = Money();
  ui->SelectTower(tower);
  ui->UpgradeSelectedTower();
  EXPECT_EQ(Money(), money);
  EXPECT_TRUE(ui->isTowerSelected()) << "at the top level nothing happens, not even the deselection";
  EXPECT_TRUE(panel->isShown());
}

TEST_F(GameUITest, SellingRefundsFreesTheCellsAndHidesThePanelForTheNextSelection) {
  // Read before the purchase, so the comparison after the sale covers the whole cycle: the price
  // is taken and then paid back in full.
  const int start = Money();
  Tower* tower = BuyLaserAt(4, 4);
  ASSERT_NE(tower, nullptr);
  ui->SelectTower(tower);
  ui->SellSelectedTower();
  Step();
  EXPECT_EQ(Money(), start) << "sold while building: everything paid comes back";
  EXPECT_FALSE(ui->isTowerSelected());
  EXPECT_FALSE(ui->towerUI->isShown());
  // Buying at the same cell again proves two things at once: the grid cells were released and the
  // UI is in Normal state, without which Build mode would be refused.
  Tower* again = BuyLaserAt(4, 4);
  ASSERT_NE(again, nullptr) << "the cells are free again";
  ui->SelectTower(again);
  EXPECT_TRUE(ui->towerUI->isShown());
}

TEST_F(GameUITest, StartingAPlacementLetsGoOfTheSelection) {
  Tower* tower = BuyLaserAt(4, 4);
  ui->SelectTower(tower);
  std::vector<Tower*> selections;
  // Subscribed after the selection, so the single null entry is the deselection caused by entering
  // Build mode.
  ui->selectionChanged.Subscribe([&](Tower* t) { selections.push_back(t); });
  ui->SetToBuildMode(LibraryTower("Frost"));
  EXPECT_EQ(selections, std::vector<Tower*>{nullptr});
  EXPECT_FALSE(ui->isTowerSelected());
}

TEST_F(GameUITest, ASelectedTowerThatDiesIsDeselectedWhateverTheState) {
  Tower* tower = BuyLaserAt(4, 4);
  ui->SelectTower(tower);
  tower->KillTower();
  // The death is given 120 steps to run its course, since the tower need not be gone in the step
  // that kills it.
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_FALSE(ui->isTowerSelected());
  EXPECT_FALSE(ui->towerUI->isShown());
}

}  // namespace

// ---- beyond the spec: hold and next wave ---------------------------------------------------

namespace {

using TowerDefense::UI::HUD::GameSpeedControl;

// Tests for holding, calling waves early and game speed, driven through the scene's
// GameSpeedControl.
class GameSpeedTest : public GameUITest {
 protected:
  // Looked up again on every call, and at least one control must exist in the level because the
  // first is returned unchecked.
  GameSpeedControl& Control() {
    std::vector<GameSpeedControl*> controls;
    engine->FindObjectsOfType(controls);
    return *controls.front();
  }
};

TEST_F(GameSpeedTest, WhileHeldTowersAreBoughtUpgradedAndSoldWithoutAStepOfGameTime) {
  level->BuildingCompleted();
  // Lets the waves run for a while, so the clock is known to be moving before it is held.
  Step(30);
  Control().ToggleHold();
  Step();
  // Read one step after the hold began. The clock must equal this value exactly after all the
  // steps below, hence the comparison without tolerance.
  const double held = engine->time().time;
  level->currency()->AddCurrency(1000);
  Tower* tower = BuyLaserAt(6, 6);
  ASSERT_NE(tower, nullptr);
  // Purchase, upgrade and sale each have to take effect within engine steps that add no game time,
  // so none of them may wait for the game clock.
  ui->SelectTower(tower);
  ui->UpgradeSelectedTower();
  Step();
  EXPECT_EQ(tower->currentLevel(), 1);
  ui->SelectTower(tower);
  ui->SellSelectedTower();
  Step(10);
  EXPECT_TRUE(Towers().empty());
  EXPECT_DOUBLE_EQ(engine->time().time, held);

  // Unpause normally restores a time scale of 1, as the state table shows; with the hold still on
  // it must come back to 0.
  ui->Pause();
  ui->Unpause();
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 0.0f) << "a hold outlives a pause";
  Control().ToggleHold();
  Step();
  EXPECT_GT(engine->time().time, held);
}

TEST_F(GameSpeedTest, TheNextWaveCalledEarlyPaysTheLevelsBonus) {
  // The level is still in its building phase, so the call is ignored and the wave number stays at
  // 1.
  Control().CallNextWave();
  EXPECT_EQ(level->waveManager()->waveNumber(), 1) << "nothing to call before the waves start";
  level->BuildingCompleted();
  Step();
  // No step runs between this reading and the checks below, so the bonuses are the only income
  // that can appear.
  const int money = Money();
  Control().CallNextWave();
  EXPECT_EQ(level->waveManager()->waveNumber(), 2);
  EXPECT_EQ(Money(), money + level->earlyWaveBonus);
  // Two calls for one remaining wave: the first moves from 2 to 3 and pays, the second is ignored.
  // Together with the earlier call that makes two bonuses, not three.
  Control().CallNextWave();
  Control().CallNextWave();
  EXPECT_EQ(level->waveManager()->waveNumber(), 3) << "the last wave has no next one";
  EXPECT_EQ(Money(), money + 2 * level->earlyWaveBonus);
}

TEST_F(GameSpeedTest, SpeedsCycleThroughOneToThirtyTwoAndNotWhilePaused) {
  std::vector<int> speeds;
  // Seven presses starting from speed 1 go once round the cycle and one further, which shows the
  // wrap from 32 to 1 and on to 2.
  for (int i = 0; i < 7; ++i) {
    Control().CycleSpeed();
    speeds.push_back(GameSpeedControl::StepsPerFrame());
  }
  EXPECT_EQ(speeds, (std::vector<int>{2, 4, 8, 16, 32, 1, 2}));
  ui->Pause();
  // While paused the reported value is 1, though the chosen speed of 2 is kept. The press below is
  // ignored, so unpausing brings back 2 and not 4.
  EXPECT_EQ(GameSpeedControl::StepsPerFrame(), 1);
  Control().CycleSpeed();
  ui->Unpause();
  EXPECT_EQ(GameSpeedControl::StepsPerFrame(), 2);
}

}  // namespace

// ---- player input the state does not accept ------------------------------------------------

namespace {

// Runs the same inputs in each state where the game does not accept them. The GameUI calls
// themselves throw there, so the handlers of buttons and keys have to check the state first.
class InputIgnoredIn : public GameUITest, public ::testing::WithParamInterface<State> {};

TEST_P(InputIgnoredIn, TheSidebarPanelsAndKeysChangeNothing) {
  Tower* tower = BuyLaserAt(4, 4);
  ASSERT_NE(tower, nullptr);
  // Set after the purchase, which needs Normal state.
  ui->SetState(GetParam());
  const int money = Money();
  std::vector<TowerDefense::UI::HUD::TowerSpawnButton*> buttons;
  engine->FindObjectsOfType(buttons);
  ASSERT_FALSE(buttons.empty());
  EXPECT_NO_THROW(buttons.front()->OnClick());
  EXPECT_NO_THROW(ui->towerUI->UpgradeButtonClick());
  EXPECT_NO_THROW(ui->towerUI->SellButtonClick());
  // The key event is fed first and handled during the two steps that follow, so those steps are
  // what must not throw.
  host::InputSystem::Of(*engine).Feed(host::InputEvent::Key(host::KeyCode::Alpha1, true));
  EXPECT_NO_THROW(Step(2));
  EXPECT_EQ(ui->state(), GetParam());
  EXPECT_EQ(ui->currentGhost(), nullptr);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(Towers().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, InputIgnoredIn, ::testing::Values(State::Paused, State::GameOver),
                         [](const auto& info) { return std::string(ToString(info.param)); });

// The tower is built from a bare component with no levels configured, and an existing button is
// pointed at it.
TEST_F(GameUITest, ATowerWithoutLevelsGetsAButtonThatCannotBePressed) {
  std::vector<TowerDefense::UI::HUD::TowerSpawnButton*> buttons;
  engine->FindObjectsOfType(buttons);
  ASSERT_FALSE(buttons.empty());
  host::Entity& entity = engine->CreateEntity("Empty tower");
  Tower& empty = entity.AddComponent<Tower>();
  buttons.front()->InitializeButton(&empty);
  EXPECT_FALSE(buttons.front()->buyButton->interactable());
  // A balance change may make a button work out its state anew; the one without levels must stay
  // disabled then as well.
  level->currency()->AddCurrency(1000);
  EXPECT_FALSE(buttons.front()->buyButton->interactable()) << "money does not make it buyable";
}

}  // namespace
