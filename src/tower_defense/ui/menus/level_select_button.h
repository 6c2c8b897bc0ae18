#pragma once
// TowerDefense::UI::LevelSelectButton: one button of a level select page, for an unlocked level
// (Initialize, then ButtonClicked on click) or a locked one (LockedLevelButton on click, no level).
// A click stores the level's zero-based number under "LevelNumber" (its id minus 1) and loads its
// scene through the loading page of the main menu at the root of the button's hierarchy. An id
// that is not a decimal number is logged and loads nothing; a click while a scene loads is ignored.

#include <string>
#include <vector>

#include "core/game/level_item.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Button;
class Image;
class Text;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::UI {

class LevelSelectButton : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Button> m_Button;
  host::Ref<host::Text> titleDisplay;
  host::Ref<host::Text> description;
  std::string starAchieved;
  std::vector<host::Ref<host::Image>> stars;
  Core::Game::LevelItem m_Item;

  // `hunting`: the level is a hunting level, whose stars are stored apart from the story levels'.
  void Initialize(const Core::Game::LevelItem& item, bool hunting = false);
  void ButtonClicked();
  void LockedLevelButton();
  void ChangeScenes();
  void HasPlayedState();

  host::Button* button();
  bool hasItem() const { return m_HasItem; }

  void OnDestroy() override;

 private:
  bool m_HasItem = false;
  bool m_Hunting = false;
};

}  // namespace TowerDefense::UI
