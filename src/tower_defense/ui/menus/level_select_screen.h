#pragma once
// TowerDefense::UI::LevelSelectScreen (story levels) and LevelSelectHunting (hunting levels): menu
// pages that build one button per level of their list before the first frame. The first level is
// always open; every later one is open exactly when its predecessor in the same list has 2 or 3
// stars saved, else it gets a locked button. Story stars come from the story results, hunting stars
// from the hunting results (stored apart). The list is built once; the menu scene is loaded again
// after a level, so it always shows the saved progress.
//
// Keyboard and gamepad: each button's left and right lead to its neighbours (the first one's left to
// the back button, the last one has no right); its other directions stay as its template has them.

#include <string>
#include <vector>

#include "core/ui/simple_main_menu_page.h"
#include "host/core/ref.h"

namespace host {
class Animation;
class Button;
class LayoutGroup;
class Transform;
class TypeRegistry;
}  // namespace host

namespace Core::Game {
class LevelList;
}

namespace TowerDefense::Game {
class GameManager;
}

namespace TowerDefense::UI {

class LevelSelectButton;

class LevelSelectPage : public Core::UI::SimpleMainMenuPage {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<LevelSelectButton> selectionPrefab;
  host::Ref<LevelSelectButton> lockPrefab;
  host::Ref<host::LayoutGroup> layout;
  host::Ref<host::Transform> rightBuffer;
  host::Ref<host::Button> backButton;
  host::Ref<host::Animation> cameraAnimator;
  std::string enterCameraAnim;
  std::string exitCameraAnim;

  void Show() override;
  void Hide() override;
  void Start() override;

  const std::vector<host::Ref<host::Button>>& buttons() const { return m_Buttons; }

 protected:
  virtual const Core::Game::LevelList* ListOf(const Game::GameManager& game) const = 0;
  virtual int StarsFor(const Game::GameManager& game, const std::string& id) const = 0;
  virtual bool hunting() const = 0;

 private:
  void BuildList();
  void LinkNeighbours();

  const Core::Game::LevelList* m_LevelList = nullptr;  // a data asset: lives for the whole run
  std::vector<host::Ref<host::Button>> m_Buttons;
};

class LevelSelectScreen : public LevelSelectPage {
 public:
  static void Register(host::TypeRegistry& registry);

 protected:
  const Core::Game::LevelList* ListOf(const Game::GameManager& game) const override;
  int StarsFor(const Game::GameManager& game, const std::string& id) const override;
  bool hunting() const override { return false; }
};

class LevelSelectHunting : public LevelSelectPage {
 public:
  static void Register(host::TypeRegistry& registry);

 protected:
  const Core::Game::LevelList* ListOf(const Game::GameManager& game) const override;
  int StarsFor(const Game::GameManager& game, const std::string& id) const override;
  bool hunting() const override { return true; }
};

}  // namespace TowerDefense::UI
