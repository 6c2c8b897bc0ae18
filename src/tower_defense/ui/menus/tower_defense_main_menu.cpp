/*
 * Moves the main menu between its pages and out to other scenes. The Show methods funnel through
 * ChangeTo, which optionally plays the click and hands the page to ChangePage of the base menu.
 * Update turns Escape into a step back, a quit or a scene load, depending on the current page and
 * backSceneName. Story mode leaves through the loading page instead, which may belong to another
 * menu component on the root of the hierarchy. The link methods only forward to Utilities.
 */
#include "tower_defense/ui/menus/tower_defense_main_menu.h"

#include "core/ui/model_window_scripts.h"
#include "core/ui/show_mode_menu.h"
#include "core/ui/simple_main_menu_page.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/input/input.h"
#include "host/platform/application.h"
#include "play_state/sound_manager.h"
#include "play_state/utilities.h"
#include "tower_defense/ui/menus/level_select_screen.h"
#include "tower_defense/ui/menus/loading_menu.h"
#include "tower_defense/ui/menus/options_menu.h"

namespace TowerDefense::UI::HUD {

using Core::UI::SimpleMainMenuPage;

// Registered names are strings separate from the C++ identifiers, so renaming a member does not
// rename its entry; content that refers to the old string depends on it staying the same.
void TowerDefenseMainMenu::Register(host::TypeRegistry& registry) {
  registry.Type<TowerDefenseMainMenu>("TowerDefense.UI.HUD.TowerDefenseMainMenu")
      .Base<Core::UI::MainMenu>()
      .Field("StartMenu", &TowerDefenseMainMenu::StartMenu)
      .Field("MainMenu", &TowerDefenseMainMenu::MainMenu)
      .Field("loadingMenu", &TowerDefenseMainMenu::loadingMenu)
      .Field("optionsMenu", &TowerDefenseMainMenu::optionsMenu)
      .Field("levelSelectMenu", &TowerDefenseMainMenu::levelSelectMenu)
      .Field("playerSelection", &TowerDefenseMainMenu::playerSelection)
      .Field("ShopSelectMenu", &TowerDefenseMainMenu::ShopSelectMenu)
      .Field("ModeSelectMenu", &TowerDefenseMainMenu::ModeSelectMenu)
      .Field("spinWheelMenu", &TowerDefenseMainMenu::spinWheelMenu)
      .Field("huntingLevelsScreen", &TowerDefenseMainMenu::huntingLevelsScreen)
      .Field("modelWindow", &TowerDefenseMainMenu::modelWindow)
      .Field("backSceneName", &TowerDefenseMainMenu::backSceneName)
      .Method("ShowStartMenuScreen", &TowerDefenseMainMenu::ShowStartMenuScreen)
      .Method("ShowMainMenuScreen", &TowerDefenseMainMenu::ShowMainMenuScreen)
      .Method("ShowModeMenu", &TowerDefenseMainMenu::ShowModeMenu)
      .Method("ShowLevelSelectMenu", &TowerDefenseMainMenu::ShowLevelSelectMenu)
      .Method("ShowHuntingLevels", &TowerDefenseMainMenu::ShowHuntingLevels)
      .Method("ShowPlayerSelection", &TowerDefenseMainMenu::ShowPlayerSelection)
      .Method("ShowOptionsMenu", &TowerDefenseMainMenu::ShowOptionsMenu)
      .Method("ShowSpinWheelMenu", &TowerDefenseMainMenu::ShowSpinWheelMenu)
      .Method("ShowShopMenu", &TowerDefenseMainMenu::ShowShopMenu)
      .Method("OpenModelWindow", &TowerDefenseMainMenu::OpenModelWindow)
      .Method("ShowLoadingMenu", &TowerDefenseMainMenu::ShowLoadingMenu)
      .Method("OpenStoryMode", &TowerDefenseMainMenu::OpenStoryMode)
      .Method("QuitGame", &TowerDefenseMainMenu::QuitGame)
      .Method("RateApp", &TowerDefenseMainMenu::RateApp)
      .Method("OpenTwitterPage", &TowerDefenseMainMenu::OpenTwitterPage)
      .Method("OpenFacebookPage", &TowerDefenseMainMenu::OpenFacebookPage)
      .Method("OpenYoutubePage", &TowerDefenseMainMenu::OpenYoutubePage)
      .Method("OpenInstagramPage", &TowerDefenseMainMenu::OpenInstagramPage)
      .Method("ShowOtherGames", &TowerDefenseMainMenu::ShowOtherGames);
}

// Stays silent when no SoundManager exists, so the menu also works in a scene started without one.
void TowerDefenseMainMenu::ButtonSound() {
  if (Kestrane::SoundManager* sound = Kestrane::SoundManager::Instance()) sound->PlaySound(sound->button);
}

// Converting the page pointer to the type ChangePage takes needs the full definition of Page, so
// the header of each page class used below must be included in this file. An unset reference
// reaches ChangePage as null.
template <typename Page>
void TowerDefenseMainMenu::ChangeTo(const host::Ref<Page>& page, bool withSound) {
  if (withSound) ButtonSound();
  ChangePage(page.Get());
}

void TowerDefenseMainMenu::Start() { ShowStartMenuScreen(); }

void TowerDefenseMainMenu::Update() {
  if (!host::Input::GetKeyDown(host::KeyCode::Escape)) return;
  // Tested ahead of the branches below, since each of them would change the page, quit or load a
  // second scene while the first is still loading.
  if (const LoadingMenu* loading = loadingMenu.Get(); loading && loading->isLoading()) return;
  // Without the first test, an unset StartMenu and a null current page would compare equal and
  // Escape would quit. As written, a menu with no start page goes to Back() whatever page is open.
  if (!StartMenu || currentPage() != StartMenu.Get()) {
    Back();
  } else if (backSceneName.empty()) {
    // QuitGame plays the click itself, so this branch adds no sound.
    QuitGame();
  } else {
    if (Kestrane::SoundManager* sound = Kestrane::SoundManager::Instance()) sound->PlaySound(sound->backButtonSound);
    host::SceneManager::LoadScene(backSceneName);
  }
}

void TowerDefenseMainMenu::ShowStartMenuScreen() { ChangeTo(StartMenu, true); }
void TowerDefenseMainMenu::ShowMainMenuScreen() { ChangeTo(MainMenu, true); }
void TowerDefenseMainMenu::ShowModeMenu() { ChangeTo(ModeSelectMenu, true); }
void TowerDefenseMainMenu::ShowLevelSelectMenu() { ChangeTo(levelSelectMenu, true); }
void TowerDefenseMainMenu::ShowHuntingLevels() { ChangeTo(huntingLevelsScreen, true); }
void TowerDefenseMainMenu::ShowPlayerSelection() { ChangeTo(playerSelection, true); }
void TowerDefenseMainMenu::ShowOptionsMenu() { ChangeTo(optionsMenu, true); }
void TowerDefenseMainMenu::ShowSpinWheelMenu() { ChangeTo(spinWheelMenu, true); }
void TowerDefenseMainMenu::ShowShopMenu() { ChangeTo(ShopSelectMenu, true); }
// Passes false, so unlike the page methods above it opens its page without the click.
void TowerDefenseMainMenu::ShowLoadingMenu() { ChangeTo(loadingMenu, false); }

void TowerDefenseMainMenu::OpenModelWindow() {
  // The live instance is preferred because the modelWindow reference may point to a copy that has
  // destroyed itself; the reference serves only when no instance exists. Neither path plays the
  // click.
  if (Core::UI::ModelWindowScripts* live = Core::UI::ModelWindowScripts::Instance())
    ChangePage(live);
  else
    ChangeTo(modelWindow, false);
}

void TowerDefenseMainMenu::OpenStoryMode() {
  // The click sounds before the load is tried, so it is heard even when no loading page is found.
  ButtonSound();
  LoadThroughLoadingPage("StoryMode");
}

void TowerDefenseMainMenu::LoadThroughLoadingPage(const std::string& sceneName) {
  // A menu component can sit below the root and have no loading page of its own, so the one on the
  // root entity is asked first. If the root has none, this component's own loadingMenu is used.
  TowerDefenseMainMenu* menu = transform().root().entity().GetComponent<TowerDefenseMainMenu>();
  if (!menu) menu = this;
  LoadingMenu* loading = menu->loadingMenu.Get();
  // There is no fallback to a direct scene load: the error names the scene and the current page
  // stays open.
  if (!loading) {
    host::Log::Error("[UI] The main menu has no loading page; '{}' is not loaded", sceneName);
    return;
  }
  loading->Load(sceneName);
}

// Shared by the quit button and by Escape on the start page.
void TowerDefenseMainMenu::QuitGame() {
  ButtonSound();
  host::Application::Quit();
  host::Log::Info("Quit");
}

// This and the link methods below exist so that buttons can reach the static Utilities functions
// through registered component methods. None of them plays the click here.
void TowerDefenseMainMenu::RateApp() { Kestrane::Utilities::RateApp(); }
void TowerDefenseMainMenu::OpenTwitterPage() { Kestrane::Utilities::OpenTwitterPage(); }
void TowerDefenseMainMenu::OpenFacebookPage() { Kestrane::Utilities::OpenFacebookPage(); }
void TowerDefenseMainMenu::OpenYoutubePage() { Kestrane::Utilities::OpenYouTubePage(); }
void TowerDefenseMainMenu::OpenInstagramPage() { Kestrane::Utilities::OpenInstagramPage(); }
void TowerDefenseMainMenu::ShowOtherGames() { Kestrane::Utilities::ShowMoreGames(); }

}  // namespace TowerDefense::UI::HUD
