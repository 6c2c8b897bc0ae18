/*
 * Fills a level button's labels and stars from a level item and, on a click, stores the level
 * number and asks the main menu to load the scene. Initialize has to come before a click can load
 * anything, because it keeps the item and raises m_HasItem, which HasPlayedState and ChangeScenes
 * both test. ButtonClicked plays a sound and goes on to ChangeScenes, whereas LockedLevelButton
 * stops at the sound.
 */
#include "tower_defense/ui/menus/level_select_button.h"

#include <algorithm>
#include <charconv>

#include "core/game/game_manager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "play_state/sound_manager.h"
#include "tower_defense/ui/menus/loading_menu.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"

namespace TowerDefense::UI {

void LevelSelectButton::Register(host::TypeRegistry& registry) {
  registry.Type<LevelSelectButton>("TowerDefense.UI.LevelSelectButton")
      .Base<host::Behaviour>()
      .Field("m_Button", &LevelSelectButton::m_Button)
      .Field("titleDisplay", &LevelSelectButton::titleDisplay)
      .Field("description", &LevelSelectButton::description)
      .Field("starAchieved", &LevelSelectButton::starAchieved)
      .Field("stars", &LevelSelectButton::stars)
      .Method("ButtonClicked", &LevelSelectButton::ButtonClicked)
      .Method("LockedLevelButton", &LevelSelectButton::LockedLevelButton)
      .Method("ChangeScenes", &LevelSelectButton::ChangeScenes);
}

// Looks the Button up on the same entity at first use and caches it; a reference that is already
// set wins over the lookup.
host::Button* LevelSelectButton::button() {
  if (!m_Button) m_Button = GetComponent<host::Button>();
  return m_Button.Get();
}

void LevelSelectButton::Initialize(const Core::Game::LevelItem& item, bool hunting) {
  button();
  // The item is kept even without a title label: the click needs it.
  m_Item = item;
  m_HasItem = true;
  m_Hunting = hunting;
  if (host::Text* title = titleDisplay.Get()) title->text = item.name;
  if (host::Text* text = description.Get()) text->text = item.description;
  HasPlayedState();
}

void LevelSelectButton::HasPlayedState() {
  const Game::GameManager* game = Game::GameManager::instance();
  if (!game || !m_HasItem) return;
  const int earned = m_Hunting ? game->GetStarsForHuntingLevel(m_Item.id) : game->GetStarsForLevel(m_Item.id);
  // Clamped to the number of star images so the loop cannot index outside the vector: 5 earned
  // with 3 images lights 3, and -1 lights none.
  const int lit = std::min<int>(std::max(earned, 0), static_cast<int>(stars.size()));
  for (int i = 0; i < lit; ++i)
    if (host::Image* star = stars[i].Get()) star->sprite = starAchieved;
}

void LevelSelectButton::ButtonClicked() {
  if (Kestrane::SoundManager* sound = Kestrane::SoundManager::Instance()) sound->PlaySound(sound->button);
  ChangeScenes();
}

void LevelSelectButton::LockedLevelButton() {
  if (Kestrane::SoundManager* sound = Kestrane::SoundManager::Instance()) sound->PlaySound(sound->lockedButtonSound);
}

void LevelSelectButton::ChangeScenes() {
  if (!m_HasItem) {
    host::Log::Error("[UI] Level button {} has no level", entity().name());
    return;
  }
  auto* menu = transform().root().entity().GetComponent<HUD::TowerDefenseMainMenu>();
  // This has to return before LevelNumber is written below, or a click during a load would leave a
  // number that belongs to a different scene than the one arriving.
  if (const LoadingMenu* loading = menu ? menu->loadingMenu.Get() : nullptr; loading && loading->isLoading()) return;
  int number = 0;
  const std::string& id = m_Item.id;
  // Parsing stops at the first character that is not part of the number, so "7a" yields 7 without
  // an error and only the comparison of end with the end of the id rejects it.
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  if (id.empty() || error != std::errc() || end != id.data() + id.size()) {
    host::Log::Error("[UI] Level id \"{}\" is not a decimal number; level {} is not loaded", id, m_Item.name);
    return;
  }
  host::PlayerPrefs::SetInt("LevelNumber", number - 1);
  host::Log::Info("[UI] LevelNumber = {}", number - 1);
  if (!menu) {
    host::Log::Error("[UI] No main menu at the root of {}; level {} is not loaded", entity().name(), m_Item.name);
    return;
  }
  menu->LoadThroughLoadingPage(m_Item.sceneName);
}

void LevelSelectButton::OnDestroy() {
  if (host::Button* own = m_Button.Get()) own->onClick.RemoveAllListeners();
}

}  // namespace TowerDefense::UI
