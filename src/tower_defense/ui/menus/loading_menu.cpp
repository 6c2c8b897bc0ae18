/*
 * Runs a background scene load and shows its progress on the loading page. Load starts the
 * operation, keeps it in progress and hands over to the LoadingProgress coroutine, which redraws
 * the slider and label until the operation is done. isLoading looks at the same shared operation,
 * so its answer follows the load itself and needs no separate flag.
 */
#include "tower_defense/ui/menus/loading_menu.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/ui/canvas.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"

namespace TowerDefense::UI {

void LoadingMenu::Register(host::TypeRegistry& registry) {
  registry.Type<LoadingMenu>("TowerDefense.UI.LoadingMenu")
      .Base<Core::UI::SimpleMainMenuPage>()
      .Field("loadingSlider", &LoadingMenu::loadingSlider)
      .Field("loadingProgress", &LoadingMenu::loadingProgress)
      .Method("Load", &LoadingMenu::Load);
}

bool LoadingMenu::isLoading() const { return progress && !progress->isDone(); }

std::string LoadingMenu::ProgressText(float fraction) {
  // Clamping keeps the label within 0 to 100, and lround rounds where a cast alone would cut off:
  // 0.456 becomes 46%, not 45%.
  return fmt::format("Loading... {}%", static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100.0f)));
}

void LoadingMenu::Load(const std::string& levelName) {
  if (isLoading()) {
    host::Log::Warning("[UI] A scene is already loading; '{}' is not loaded", levelName);
    return;
  }
  if (auto* menu = transform().root().GetComponentInChildren<HUD::TowerDefenseMainMenu>(true))
    menu->ShowLoadingMenu();
  else
    Show();
  ShowProgress(0.0f);
  // Set before the coroutine starts, because LoadingProgress takes its operation from this member.
  progress = host::SceneManager::LoadSceneAsync(levelName);
  StartRoutine(LoadingProgress(levelName));
}

void LoadingMenu::ShowProgress(float fraction) {
  if (host::Slider* slider = loadingSlider.Get()) slider->set_value(fraction);
  if (host::Text* label = loadingProgress.Get()) label->text = ProgressText(fraction);
}

// The name is taken by value because the coroutine outlives the call to Load, whose argument is
// only a reference.
host::Routine LoadingMenu::LoadingProgress(std::string levelName) {
  const std::shared_ptr<host::AsyncOperation> operation = progress;
  // The display follows every frame (the host's load takes only a few); the log only changes.
  float logged = -1.0f;
  while (!operation->isDone()) {
    // Since logged starts at -1, a first progress of 0 is logged too.
    if (operation->progress() != logged) {
      logged = operation->progress();
      host::Log::Info("[UI] Loading {}: {}", levelName, logged);
    }
    ShowProgress(operation->progress());
    co_await host::NextFrame();
  }
  if (!operation->failed()) co_return;
  // The old scene stays: give the player the page they came from.
  ShowProgress(0.0f);
  // Mirrors the choice made in Load: a page opened through the menu is left through the menu, and
  // one shown directly is hidden directly.
  if (auto* menu = transform().root().GetComponentInChildren<HUD::TowerDefenseMainMenu>(true))
    menu->Back();
  else
    Hide();
}

}  // namespace TowerDefense::UI
