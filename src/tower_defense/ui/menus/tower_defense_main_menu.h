#pragma once
// TowerDefense::UI::HUD::TowerDefenseMainMenu: the main menu scene's page stack, with one operation
// per button. Before the first frame it opens the start page (with the button sound, as its button
// does). Escape quits on the start page, does nothing while a scene loads, and goes back otherwise.
// The modal window is reached through ModelWindowScripts::Instance() when it is opened: the copy
// this scene brought destroys itself when the menu is loaded again after a level.

#include <string>

#include "core/ui/main_menu.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Core::UI {
class ShowShopMenu;
class SimpleMainMenuPage;
}  // namespace Core::UI

namespace TowerDefense::UI {
class LevelSelectHunting;
class LevelSelectScreen;
class LoadingMenu;
class OptionsMenu;
}  // namespace TowerDefense::UI

namespace TowerDefense::UI::HUD {

class TowerDefenseMainMenu : public Core::UI::MainMenu {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<Core::UI::SimpleMainMenuPage> StartMenu;
  host::Ref<Core::UI::SimpleMainMenuPage> MainMenu;
  host::Ref<LoadingMenu> loadingMenu;
  host::Ref<OptionsMenu> optionsMenu;
  host::Ref<LevelSelectScreen> levelSelectMenu;
  host::Ref<Core::UI::SimpleMainMenuPage> playerSelection;
  host::Ref<Core::UI::ShowShopMenu> ShopSelectMenu;
  host::Ref<Core::UI::SimpleMainMenuPage> ModeSelectMenu;
  host::Ref<Core::UI::SimpleMainMenuPage> spinWheelMenu;
  host::Ref<LevelSelectHunting> huntingLevelsScreen;
  host::Ref<Core::UI::SimpleMainMenuPage> modelWindow;
  std::string backSceneName;  // empty: Escape on the start page quits

  void ShowStartMenuScreen();
  void ShowMainMenuScreen();
  void ShowModeMenu();
  void ShowLevelSelectMenu();
  void ShowHuntingLevels();
  void ShowPlayerSelection();
  void ShowOptionsMenu();
  void ShowSpinWheelMenu();
  void ShowShopMenu();
  void OpenModelWindow();
  void ShowLoadingMenu();
  void OpenStoryMode();
  void QuitGame();
  void RateApp();
  void OpenTwitterPage();
  void OpenFacebookPage();
  void OpenYoutubePage();
  void OpenInstagramPage();
  void ShowOtherGames();

  // Loads `sceneName` through the loading page of the menu on this hierarchy's root (none: logged).
  void LoadThroughLoadingPage(const std::string& sceneName);

  void Start() override;
  void Update() override;

 private:
  static void ButtonSound();
  template <typename Page>
  void ChangeTo(const host::Ref<Page>& page, bool withSound);
};

}  // namespace TowerDefense::UI::HUD
