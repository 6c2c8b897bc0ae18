// The dragon levels' rules as a level scene wires them (data/scenes/DragonRules_Test.json): the
// countdown loses, clearing the checkpoints wins, and the first result stands.

#include <gtest/gtest.h>

#include <string>

#include "game/level_manager_new.h"
#include "game/register_types.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "play_state/game_manager.h"
#include "play_state/play_state_fixture.h"
#include "save_test_support.h"

namespace {

class DragonRulesScene : public play_state_testing::PlayStateTest {
 protected:
  // The types, data directory, device identifier and preferences are in place before LoadSceneNow,
  // because the components the scene creates may need them while it loads. The single Step then
  // runs a first frame, so every test begins with the play state already in Playing.
  DragonRulesScene() {
    RegisterDragonGameTypes(host::TypeRegistry::Global());
    host::Application::SetDataDirectory(m_Directory.path());
    host::Application::SetDeviceUniqueIdentifier(std::string(Core::Data::Testing::k_DeviceIdentifier));
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("DragonRules_Test");
    Step();
  }
  std::string Label(const char* path) const { return engine->Find(path)->GetComponent<host::Text>()->text; }
  // Adds one for each image whose sprite is "StarFull", so the result runs from 0 to 3. Find needs
  // the full path, since the scene also has stars of the same names under "Stars".
  int LitStars() const {
    int lit = 0;
    for (const char* name : {"Star1", "Star2", "Star3"})
      lit += engine->Find(std::string("HUD/EndScreen/Score/") + name)->GetComponent<host::Image>()->sprite == "StarFull";
    return lit;
  }

  Core::Data::Testing::TempDirectory m_Directory;
};

TEST_F(DragonRulesScene, TheCountdownLosesTheLevel) {
  EXPECT_EQ(Kestrane::GameManager::Instance()->gameState(), Kestrane::GameState::Playing);
  EXPECT_EQ(Label("HUD/Checkpoints"), "2");
  EXPECT_EQ(Label("HUD/Stars"), "3");
  // Long enough for the scene's countdown to run out while both checkpoints are still there.
  StepSeconds(3.5f);
  EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Lose);
  EXPECT_EQ(Label("HUD/Time"), "0m 0s ");
  EXPECT_TRUE(engine->Find("HUD/EndScreen")->activeSelf());
  // The title is the scene name in upper case, followed by the result.
  EXPECT_EQ(Label("HUD/EndScreen/Message"), "DRAGONRULES_TEST FAILED!");
  EXPECT_EQ(Kestrane::GameManager::Instance()->gameState(), Kestrane::GameState::GameOver);
}

TEST_F(DragonRulesScene, ClearingTheCheckpointsWinsAndTheCountdownChangesNothingAfter) {
  // The stars go before the rings: clearing the last ring wins the level, and a star still in play
  // at that moment would lower the score checked below.
  for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"}) engine->Find(star)->SetActive(false);
  engine->Find("Checkpoints/Ring1")->SetActive(false);
  engine->Find("Checkpoints/Ring2")->SetActive(false);
  Step();
  EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Win);
  EXPECT_EQ(Label("HUD/EndScreen/Message"), "DRAGONRULES_TEST COMPLETE!");
  EXPECT_EQ(LitStars(), 3);
  // The same 3.5 seconds that lose the level in the test above now pass after a win. The state
  // must stay Win, and a game count of 1 shows that the play state was not ended a second time.
  StepSeconds(3.5f);
  EXPECT_EQ(LevelManagerNew::instance()->levelState(), MyLevelState::Win);
  EXPECT_EQ(Kestrane::GameManager::GameCount(), 1);
}

}  // namespace
