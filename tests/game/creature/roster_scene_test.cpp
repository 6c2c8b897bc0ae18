// End to end, headless: the shipped roster scene and the main menu's roster page, clicked through
// their buttons, and the dragon chosen there flown in a dragon level with its stats.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game/game_manager.h"
#include "core/ui/main_menu.h"
#include "core/ui/model_window_scripts.h"
#include "game/creature/player_dragon_stats.h"
#include "host/content/scene_manager.h"
#include "host/core/entity.h"
#include "host/creature/creature_controller.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"
#include "temp_directory.h"

namespace {

// Each test plays a new game in its own temporary directory, so gold, unlocks and the chosen
// dragon start from their initial values.
class RosterSceneTest : public testing_support::EngineTest {
 protected:
  RosterSceneTest() {
    drakeward::RegisterAllTypes();
    host::Application::SetDataDirectory(m_Directory.path());
    host::Application::SetDeviceUniqueIdentifier("roster-scene-test-device");
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
  }
  // The engine is destroyed before the preferences are loaded again, and the directory still
  // exists here because members are destroyed after this body.
  ~RosterSceneTest() override {
    engine.reset();
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
  }

  void Load(const std::string& scene) {
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow(scene);
    // Three frames let the scene's components start and fill their labels before a test reads
    // them.
    Step(3);
  }
  host::Entity& Entity(const std::string& path) const {
    // Hidden entities have to be found as well, or Shown could not answer false for them.
    host::Entity* entity = engine->Find(path);
    EXPECT_NE(entity, nullptr) << path;
    return *entity;
  }
  // Raises the button's event directly, without a pointer, so it does not check that the button is
  // visible; tests ask Shown for that. The frame afterwards lets the page update.
  void Click(const std::string& path) {
    Entity(path).GetComponent<host::Button>()->onClick.Invoke();
    Step();
  }
  std::string Label(const std::string& path) const { return Entity(path).GetComponent<host::Text>()->text; }
  // Counts an entity as hidden when a parent is inactive, even if it is active itself.
  bool Shown(const std::string& path) const { return Entity(path).activeInHierarchy(); }
  // Asks the game manager, not the label, so the amount shown can be checked against it.
  static int Gold() { return TowerDefense::Game::GameManager::instance()->GetCurrency(); }

  Core::Data::Testing::TempDirectory m_Directory;
};

constexpr const char* k_Details = "Menu/Dragons/Details/";

TEST_F(RosterSceneTest, UnlockAChosenDragonAndFlyItInALevel) {
  Load("Roster");
  EXPECT_EQ(Label(std::string(k_Details) + "Name"), "Ember");
  EXPECT_TRUE(Shown("RosterStage/Turntable/Ember"));
  EXPECT_FALSE(Shown("Menu/Background"));

  Click(std::string(k_Details) + "Next");
  EXPECT_EQ(Label(std::string(k_Details) + "Name"), "Frostwing");
  EXPECT_TRUE(Shown("RosterStage/Turntable/Frostwing"));
  EXPECT_FALSE(Shown("RosterStage/Turntable/Ember"));
  // A locked dragon can be looked at but not chosen.
  EXPECT_FALSE(Shown(std::string(k_Details) + "Play"));
  Click(std::string(k_Details) + "Unlock");  // 100 gold of a new game: too little
  Core::UI::ModelWindowScripts* window = Core::UI::ModelWindowScripts::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->TitleText.Get()->text, "Warning");
  // Closes the warning before the next purchase; the refused one must have cost nothing.
  window->DeclineButton.Get()->onClick.Invoke();
  EXPECT_EQ(Gold(), 100);

  // 100 + 400 = 500 gold. Unlocking takes 250 and leaves 250, then the upgrade takes 80 and leaves
  // 170.
  TowerDefense::Game::GameManager::instance()->AddCurrency(400);
  Click(std::string(k_Details) + "Unlock");
  EXPECT_EQ(Gold(), 250);
  EXPECT_EQ(Label("Menu/Dragons/Gold/Amount"), "250");
  EXPECT_TRUE(Shown(std::string(k_Details) + "Play"));
  Click(std::string(k_Details) + "Upgrade");
  EXPECT_EQ(Gold(), 170);
  Click(std::string(k_Details) + "Play");
  // Frostwing is the second entry, index 1. This stored number is what carries the choice into the
  // level loaded next.
  EXPECT_EQ(host::PlayerPrefs::GetInt("SelectedPlayer"), 1);
  EXPECT_TRUE(Shown(std::string(k_Details) + "Chosen"));

  Load("Level1");
  // The level's dragon holds a model per roster entry and shows the chosen one.
  EXPECT_TRUE(Shown("Dragon/Model/Frostwing"));
  EXPECT_FALSE(Shown("Dragon/Model/Ember"));
  const auto* stats = Entity("Dragon").GetComponent<PlayerDragonStats>();
  EXPECT_EQ(stats->chosenIndex(), 1);
  // Frostwing's attack 70, +5 for its upgrade: the level's flight speed of 13 scaled by √(75 / 55).
  EXPECT_FLOAT_EQ(Entity("Dragon").GetComponent<host::CreatureController>()->flySpeed, 13 * std::sqrt(75 / 55.0f));
}

// The menu page shares its paths with the roster scene, so k_Details works for both. The stage and
// the menu background swap: opening the page shows one and hides the other, and Back reverses it.
TEST_F(RosterSceneTest, TheMainMenusRosterPageShowsItsStageOnlyWhileItShows) {
  Load("MainMenu");
  EXPECT_FALSE(Shown("RosterStage"));
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Dragons");
  EXPECT_TRUE(Shown("RosterStage"));
  EXPECT_FALSE(Shown("Menu/Background"));
  EXPECT_EQ(Label(std::string(k_Details) + "Name"), "Ember");
  Click("Menu/Dragons/Back");
  EXPECT_FALSE(Shown("RosterStage"));
  EXPECT_TRUE(Shown("Menu/Background"));
}

}  // namespace
