// End to end, headless, through scripted input as `drakeward run --script` plays it: a level built,
// upgraded, sold and paused by mouse and by touch, played to its end screen, and the same level at
// 1× and 32×.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "core/extensions/ilist_extensions.h"
#include "host/core/random.h"
#include "host/input/input_script.h"
#include "host/platform/application.h"
#include "host/input/input.h"
#include "host/ui/canvas.h"
#include "host/ui/text.h"
#include "host/ui/widget_locator.h"
#include "td_ui_fixture.h"
#include "temp_directory.h"
#include "tower_defense/ui/end_game_screen.h"
#include "tower_defense/ui/hud/game_speed_control.h"

namespace {

using namespace td_ui_testing;
using TowerDefense::UI::EndGameScreen;
using TowerDefense::UI::HUD::GameSpeedControl;

// Drives the level the way a player would: Play turns a JSON script into input fed frame by frame,
// and the tests then read the outcome from the level, the GameUI and the HUD's texts. LoadLevel
// must come first, because the screen points that At puts into scripts need the level's camera.
// Several tests chain Play calls on one running level, so later expectations build on the money,
// towers and wave state left by earlier ones.
class ScriptedPlayTest : public TDLevelTest {
 protected:
  // Set before a test loads its level, so the progress stored at the end of a game lands in this
  // test's directory.
  ScriptedPlayTest() { host::Application::SetDataDirectory(m_Data.path()); }

  // Plays a script whose times count from now, then steps `after` more frames.
  void Play(const nlohmann::json& entries, int after = 20) {
    // Script times are relative: with the clock at 12.0, an entry at 0.3 is due at 12.3. Unscaled
    // time keeps that clock independent of the game's time scale, which is 0 on the end screen.
    const double start = engine->time().unscaledTime;
    nlohmann::json shifted = entries;
    for (auto& entry : shifted) entry["at"] = entry["at"].get<double>() + start;
    host::InputScriptPlayer player(host::InputScript::Parse(shifted, "test script"), host::MakeWidgetResolver(*engine));
    // Input is fed before the step so that the same frame can act on it. The cap of 5000 frames
    // ends a script that does not finish; nothing fails here, so the expectations after Play have
    // to catch it.
    for (int frame = 0; frame < 5000 && !player.finished(); ++frame) {
      player.Feed(host::InputSystem::Of(*engine), engine->time().unscaledTime);
      Step();
    }
    // The last input may need further frames to show its effect, so stepping goes on after the
    // script is done.
    for (int i = 0; i < after; ++i) {
      player.Feed(host::InputSystem::Of(*engine), engine->time().unscaledTime);
      Step();
    }
  }
  // Gives the [x, y] form that scripts accept in place of a widget path. The point is worked out
  // once, so it holds only while the camera stays where it is.
  nlohmann::json At(const glm::vec3& world) const {
    const glm::vec2 p = ScreenOf(world);
    return nlohmann::json::array({p.x, p.y});
  }
  std::vector<Tower*> Towers() const {
    std::vector<Tower*> towers;
    engine->FindObjectsOfType(towers);
    return towers;
  }
  // A missing entity and an entity without a Text both give a string naming the path, so a failed
  // comparison shows which widget was absent instead of crashing.
  std::string TextOf(const std::string& path) const {
    host::Entity* entity = engine->Find(path);
    const host::Text* text = entity ? entity->GetComponent<host::Text>() : nullptr;
    return text ? text->text : "<missing " + path + ">";
  }

  Core::Data::Testing::TempDirectory m_Data;
};

TEST_F(ScriptedPlayTest, ByMouse) {
  LoadLevel();
  const int start = Money();
  const auto cell = At(CellCentre(8, 8));
  // The pointer reaches the cell 0.3 s before the click, which gives the ghost frames to follow
  // it.
  Play({{{"at", 0.0}, {"move", {300, 300}}},
        {{"at", 0.1}, {"click", "Canvas/Sidebar/Laser"}},
        {{"at", 0.4}, {"move", cell}},
        {{"at", 0.7}, {"click", cell}}});
  ASSERT_EQ(Towers().size(), 1u);
  EXPECT_EQ(Money(), start - 110);
  EXPECT_EQ(TextOf("Canvas/Currency/Amount"), std::to_string(start - 110));

  // Select it, upgrade (with the money for it), then sell it for everything paid.
  level->currency()->AddCurrency(200);
  Play({{{"at", 0.0}, {"click", cell}}, {{"at", 0.3}, {"click", "Canvas/TowerPanel/Upgrade"}}});
  ASSERT_EQ(Towers().size(), 1u);
  EXPECT_EQ(Towers().front()->currentLevel(), 1);
  // The Laser cost 110 and its upgrade 130, so the balance is now start - 40. Selling returns 240,
  // which gives the start + 200 expected below.
  EXPECT_EQ(Money(), start - 110 + 200 - 130);
  Play({{{"at", 0.0}, {"click", cell}}, {{"at", 0.3}, {"click", "Canvas/TowerPanel/Sell"}}});
  EXPECT_TRUE(Towers().empty());
  EXPECT_EQ(Money(), start + 200) << "sold while building: both payments come back";

  // Start the waves: the counter shows the first of three.
  Play({{{"at", 0.0}, {"click", "Canvas/StartWave"}}});
  EXPECT_EQ(level->levelState(), LevelState::SpawningEnemies);
  EXPECT_EQ(TextOf("Canvas/Wave/Count"), "1/3");

  // Drag a tower off its button, pause during the drag and resume: buying still works.
  Play({{{"at", 0.0}, {"drag", {{"from", "Canvas/Sidebar/Frost"}, {"to", cell}, {"seconds", 1.0}}}},
        {{"at", 0.5}, {"tap", "Canvas/Pause"}, {"finger", 3}}},
       5);
  // The tap uses another finger halfway through the one-second drag. Pausing drops the ghost, and
  // the count of one tower after resuming shows that the interrupted drag built nothing.
  EXPECT_EQ(ui->state(), GameUIState::Paused);
  EXPECT_EQ(ui->currentGhost(), nullptr);
  Play({{{"at", 0.0}, {"click", "PauseScreen/Screen/Panel/Buttons/Resume"}},
        {{"at", 0.3}, {"move", {300, 300}}},
        {{"at", 0.4}, {"click", "Canvas/Sidebar/Frost"}},
        {{"at", 0.6}, {"move", cell}},
        {{"at", 0.9}, {"click", cell}}});
  EXPECT_EQ(ui->state(), GameUIState::Normal);
  ASSERT_EQ(Towers().size(), 1u);
  EXPECT_EQ(Towers().front()->towerName, "Frost");

  // A tower dragged off its button is dropped where the button goes up.
  const int money = Money();
  // Cell (12, 4) is clear of the 2 × 2 footprint at (8, 8). The balance is read again just before,
  // since the Frost has been paid for by now.
  Play({{{"at", 0.0}, {"drag", {{"from", "Canvas/Sidebar/Mortar"}, {"to", At(CellCentre(12, 4))}, {"seconds", 0.5}}}}});
  EXPECT_EQ(ui->state(), GameUIState::Normal);
  ASSERT_EQ(Towers().size(), 2u);
  EXPECT_EQ(Money(), money - 100);
}

TEST_F(ScriptedPlayTest, ByTouch) {
  LoadLevel();
  const int start = Money();
  const auto cell = At(CellCentre(8, 8));
  Play({{{"at", 0.0}, {"tap", "Canvas/Sidebar/Laser"}}, {{"at", 0.3}, {"tap", cell}}});
  // Tapping the cell only positions the ghost; the tower is bought by the panel's Build button, so
  // the panel has to be enabled before the next script taps it.
  ASSERT_TRUE(engine->Find("Canvas/ConfirmPanel")->GetComponent<host::Canvas>()->enabled());
  Play({{{"at", 0.0}, {"tap", "Canvas/ConfirmPanel/Content/Build"}}});
  ASSERT_EQ(Towers().size(), 1u);
  EXPECT_EQ(Money(), start - 110);

  Play({{{"at", 0.0}, {"tap", cell}}, {{"at", 0.3}, {"tap", "Canvas/TowerPanel/Sell"}}});
  EXPECT_TRUE(Towers().empty());
  EXPECT_EQ(Money(), start);

  // A new placement starts with the ghost at the screen's centre; drag it to the cell and release.
  Play({{{"at", 0.0}, {"tap", "Canvas/Sidebar/Frost"}}});
  // The drag has to start on the ghost, so its position is projected to the screen after the tap
  // that created it.
  const glm::vec3 centre = host::Camera::main()->WorldToScreenPoint(ui->GetGhostPosition());
  ASSERT_EQ(ui->state(), GameUIState::Building);
  Play({{{"at", 0.0}, {"drag", {{"from", {centre.x, centre.y}}, {"to", cell}, {"touch", true}, {"seconds", 0.5}}}}});
  EXPECT_EQ(ui->state(), GameUIState::Building) << "the release returns to tap building";
  ASSERT_TRUE(engine->Find("Canvas/ConfirmPanel")->GetComponent<host::Canvas>()->enabled());
  Play({{{"at", 0.0}, {"tap", "Canvas/ConfirmPanel/Content/Build"}}});
  ASSERT_EQ(Towers().size(), 1u);
  EXPECT_EQ(Towers().front()->gridPosition(), (Core::Utilities::IntVector2{8, 8}));
  EXPECT_FALSE(engine->Find("Canvas/ConfirmPanel")->GetComponent<host::Canvas>()->enabled());
}

TEST_F(ScriptedPlayTest, ToTheEndScreenWithItsStarsStored) {
  LoadLevel("TD_Defended");
  Play({{{"at", 0.0}, {"move", {300, 300}}},
        {{"at", 0.1}, {"click", "Canvas/StartWave"}},
        {{"at", 0.3}, {"click", "Canvas/Speed/FastForward"}},
        {{"at", 0.5}, {"click", "Canvas/Speed/FastForward"}}});
  EXPECT_EQ(TextOf("Canvas/Speed/FastForward/Label"), "4x");
  std::vector<EndGameScreen*> screens;
  engine->FindObjectsOfType(screens);
  ASSERT_EQ(screens.size(), 1u);
  // Runs the steps of one displayed frame at a time, as many as the current speed asks for. At 4x
  // the limit of 7200 displayed frames allows 28800 steps.
  for (int frame = 0; frame < 120 * 60 && !screens[0]->isShown(); ++frame)
    for (int step = GameSpeedControl::StepsPerFrame(); step > 0; --step) Step();
  ASSERT_TRUE(screens[0]->isShown());
  EXPECT_EQ(screens[0]->shownStars(), 3);
  EXPECT_EQ(TextOf("EndScreen/Panel/Message"), "EMBER FORD DEFENDED COMPLETE!");
  EXPECT_EQ(ui->state(), GameUIState::GameOver);
  EXPECT_FLOAT_EQ(host::Time::timeScale(), 0.0f);
  // The stars are checked in the running GameManager, and the save file on disk separately.
  EXPECT_EQ(TowerDefense::Game::GameManager::instance()->GetStarsForLevel("2"), 3);
  EXPECT_TRUE(std::filesystem::exists(m_Data / "save"));
}

// Every speed runs the same fixed steps, only more per displayed frame.
TEST_F(ScriptedPlayTest, FastForwardGivesTheSameGameAtEverySpeed) {
  struct Result {
    LevelState state;
    int kills, currency, frames;
    float health;
  };
  // Each run gets a new engine, so the mouse flag has to be set again. Both random generators are
  // seeded before LoadLevel because loading already steps the game.
  const auto play = [&](int speed) {
    engine = std::make_unique<host::Engine>();
    host::InputSystem::Of(*engine).set_mousePresent(true);
    host::Random::InitState(7);
    Core::Extensions::IListExtensions::SharedRandom().seed(7);
    LoadLevel("TD_Defended");
    level->BuildingCompleted();
    std::vector<GameSpeedControl*> controls;
    engine->FindObjectsOfType(controls);
    controls.front()->SetSpeed(speed);
    int kills = 0, frames = 0;
    // Counts how often the event fires and ignores the number it passes; the test only compares
    // the two runs.
    level->numberOfEnemiesChanged.Subscribe([&](int) { ++kills; });
    // Here `frames` counts fixed steps, not displayed frames. Game over is checked only between
    // displayed frames, so a fast run finishes its batch of steps after the game has ended.
    while (!level->isGameOver() && frames < 200 * 60)
      for (int step = GameSpeedControl::StepsPerFrame(); step > 0; --step, ++frames) Step();
    return Result{level->levelState(), kills, Money(), frames, level->GetAllHomeBasesHealth()};
  };
  const Result normal = play(1);
  const Result fast = play(32);
  EXPECT_EQ(normal.state, LevelState::Win);
  EXPECT_EQ(fast.state, normal.state);
  EXPECT_EQ(fast.kills, normal.kills);
  EXPECT_EQ(fast.currency, normal.currency);
  EXPECT_FLOAT_EQ(fast.health, normal.health);
  // If the normal run ends after 5000 steps, the fast one stops at 157 × 32 = 5024, which is 24
  // more. The worst case is a game ending on the first step of a batch, with 31 left to run.
  EXPECT_LE(fast.frames - normal.frames, 31) << "the same frame, rounded up to a whole display frame";
}

}  // namespace
