// The main menu scene: the start page opens with one button sound, the pages follow the buttons, the
// back key goes back or quits, and loading shows its progress, ignores Escape and a second pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui/model_window_scripts.h"
#include "host/audio/audio_source.h"
#include "host/ui/slider.h"
#include "menu_fixture.h"
#include "play_state/sound_manager.h"
#include "tower_defense/ui/menus/loading_menu.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"
#include "host/ui/button.h"

namespace {

using menu_testing::MenuTest;

class MainMenuScene : public MenuTest {
 protected:
  // Opening the scene in the constructor puts each test body one frame into the main menu, with
  // the opening sound already counted.
  MainMenuScene() { Open("MainMenu"); }
  // Button and back sounds are one-shots of the sound manager's effects source.
  std::uint64_t Sounds() const { return Kestrane::SoundManager::Instance()->sfxSource->oneShots().total(); }
};

TEST_F(MainMenuScene, TheStartPageOpensFirstWithTheButtonSound) {
  EXPECT_EQ(CurrentPage(), "StartMenu");
  EXPECT_EQ(Menu().pageStack().size(), 1u);
  EXPECT_EQ(Sounds(), 1u);
}

TEST_F(MainMenuScene, TheLongLivedManagersAreMadeOnceAndOutliveSceneLoads) {
  // The pointers are kept only to compare addresses after the reloads; a manager made anew for a
  // scene would normally show up at another address.
  const auto* game = TowerDefense::Game::GameManager::instance();
  const auto* sound = Kestrane::SoundManager::Instance();
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/Story");
  ASSERT_TRUE(StepUntilScene("StoryMode"));
  Press(host::KeyCode::Escape);  // back to the main menu scene
  ASSERT_TRUE(StepUntilScene("MainMenu"));
  EXPECT_EQ(TowerDefense::Game::GameManager::instance(), game);
  EXPECT_EQ(Kestrane::SoundManager::Instance(), sound);
  // The reloaded menu begins at its start page again, not at the mode page it was left on.
  EXPECT_EQ(CurrentPage(), "StartMenu");
}

TEST_F(MainMenuScene, ButtonsWalkThePagesAndEscapeWalksBack) {
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  EXPECT_EQ(CurrentPage(), "ModeSelect");
  EXPECT_EQ(Label("Menu/ModeSelect/Gold/Amount"), "100");
  // Counting starts here, so the sounds of opening the scene and of the two clicks stay out of the
  // comparison.
  const std::uint64_t before = Sounds();
  Press(host::KeyCode::Escape);
  EXPECT_EQ(CurrentPage(), "MainMenu");
  EXPECT_EQ(Sounds(), before + 1);
  Press(host::KeyCode::Escape);
  EXPECT_EQ(CurrentPage(), "StartMenu");
  // A depth of one shows that going back took pages off the stack; showing the start page by
  // pushing it again would leave more.
  EXPECT_EQ(Menu().pageStack().size(), 1u);
  EXPECT_FALSE(host::Application::quitRequested());
  Press(host::KeyCode::Escape);
  EXPECT_TRUE(host::Application::quitRequested());
}

TEST_F(MainMenuScene, TheGoldReadoutFollowsTheGameManager) {
  Click("Menu/StartMenu/Start");
  EXPECT_EQ(Label("Menu/MainMenu/Gold/Amount"), "100");
  // The gold changes while no readout is refreshed by hand, and the page opened next must show 100
  // + 25 = 125.
  Game().AddCurrency(25);
  Click("Menu/MainMenu/Buttons/Shop");
  EXPECT_EQ(Label("Menu/Shop/Gold/Amount"), "125");
}

TEST_F(MainMenuScene, TheModalWindowIsReachedLiveAfterTheMenuIsLoadedAgain) {
  Core::UI::ModelWindowScripts* window = Core::UI::ModelWindowScripts::Instance();
  ASSERT_NE(window, nullptr);
  engine->GetOrAddSystem<host::SceneManager>().RequestLoad("MainMenu");
  Step(2);
  EXPECT_EQ(Core::UI::ModelWindowScripts::Instance(), window);  // the scene's copy went
  // The menu is looked up only now, because the one from before the reload went with its scene.
  auto& menu = *engine->Find("Menu")->GetComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
  menu.OpenModelWindow();
  EXPECT_EQ(Menu().currentPage(), window);
  // An empty handler is enough: what matters is that no listener stays on the accept button after
  // Escape. The window outlives its scene, so a leftover would answer for a later, unrelated
  // question.
  window->AddHandlers([] {});
  Press(host::KeyCode::Escape);
  EXPECT_EQ(window->AcceptButton->onClick.listenerCount(), 0u);
  EXPECT_EQ(CurrentPage(), "StartMenu");
}

TEST_F(MainMenuScene, LoadingShowsItsProgressAndIgnoresEscapeAndASecondPick) {
  auto& loading = *engine->Find("Menu/Loading")->GetComponent<TowerDefense::UI::LoadingMenu>();
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/Story");
  EXPECT_EQ(CurrentPage(), "Loading");
  EXPECT_TRUE(loading.isLoading());
  // The Escape is only queued here; the first Step of the loop below handles it, in the middle of
  // the load.
  input().Feed(host::InputEvent::Key(host::KeyCode::Escape, true));
  loading.Load("TD_Sample");
  EXPECT_TRUE(log.Contains("[UI] A scene is already loading; 'TD_Sample' is not loaded"));
  std::vector<std::string> shown{Label("Menu/Loading/Progress")};
  std::vector<float> bar{loading.loadingSlider->value()};
  // The limit of 30 frames turns a load that never ends into a failed scene check instead of a
  // hang.
  for (int frame = 0; frame < 30 && engine->activeScene().name() == "MainMenu"; ++frame) {
    Step();
    // Step may have swapped the scenes, and then the label and `loading` are gone with the old
    // one, so the scene is checked again before either is read.
    if (host::Entity* label = engine->Find("Menu/Loading/Progress"); label && engine->activeScene().name() == "MainMenu") {
      // Only changes are added, so the expected list does not depend on how many frames a
      // percentage stays up.
      if (shown.back() != Label("Menu/Loading/Progress")) shown.push_back(Label("Menu/Loading/Progress"));
      bar.push_back(loading.loadingSlider->value());
    }
  }
  EXPECT_EQ(engine->activeScene().name(), "StoryMode");
  // The last step's 90% is drawn in the frame that swaps the scenes: the log has it.
  EXPECT_EQ(shown, (std::vector<std::string>{"Loading... 0%", "Loading... 10%"}));
  EXPECT_TRUE(log.Contains("[UI] Loading StoryMode: 0.9"));
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  Step();
  EXPECT_EQ(CurrentPage(), "Levels");
}

TEST_F(MainMenuScene, ASceneThatCannotLoadGivesThePageBack) {
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  // Called directly, since no button leads to a scene of this name.
  engine->Find("Menu")->GetComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>()->LoadThroughLoadingPage("Nowhere");
  StepSeconds(0.5f);
  EXPECT_EQ(engine->activeScene().name(), "MainMenu");
  // The page from which the load was begun comes back, not the start page.
  EXPECT_EQ(CurrentPage(), "ModeSelect");
  EXPECT_FALSE(engine->Find("Menu/Loading")->GetComponent<TowerDefense::UI::LoadingMenu>()->isLoading());
}

}  // namespace
