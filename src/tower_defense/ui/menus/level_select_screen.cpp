/*
 * Builds the buttons of a level select page from a level list and links them for directional
 * navigation. Start runs BuildList, which asks the ListOf, StarsFor and hunting overrides for what
 * differs between the story and hunting pages. The buttons are collected in m_Buttons in list
 * order, and LinkNeighbours relies on that order, so it runs after the loop. Show and Hide add a
 * camera animation to what the base page does.
 */
#include "tower_defense/ui/menus/level_select_screen.h"

#include "core/game/game_manager.h"
#include "core/game/level_list.h"
#include "host/animation/animation.h"
#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/text.h"
#include "tower_defense/ui/menus/level_select_button.h"

namespace TowerDefense::UI {

void LevelSelectPage::Register(host::TypeRegistry& registry) {
  registry.Type<LevelSelectPage>("TowerDefense.UI.LevelSelectPage")
      .Base<Core::UI::SimpleMainMenuPage>()
      .Field("selectionPrefab", &LevelSelectPage::selectionPrefab)
      .Field("lockPrefab", &LevelSelectPage::lockPrefab)
      .Field("layout", &LevelSelectPage::layout)
      .Field("rightBuffer", &LevelSelectPage::rightBuffer)
      .Field("backButton", &LevelSelectPage::backButton)
      .Field("cameraAnimator", &LevelSelectPage::cameraAnimator)
      .Field("enterCameraAnim", &LevelSelectPage::enterCameraAnim)
      .Field("exitCameraAnim", &LevelSelectPage::exitCameraAnim);
}

// Adds no fields, since the references and clip names are members of LevelSelectPage and are
// registered there.
void LevelSelectScreen::Register(host::TypeRegistry& registry) {
  registry.Type<LevelSelectScreen>("TowerDefense.UI.LevelSelectScreen").Base<LevelSelectPage>();
}

void LevelSelectHunting::Register(host::TypeRegistry& registry) {
  registry.Type<LevelSelectHunting>("TowerDefense.UI.LevelSelectHunting").Base<LevelSelectPage>();
}

const Core::Game::LevelList* LevelSelectScreen::ListOf(const Game::GameManager& game) const {
  return game.levelList.Get();
}
int LevelSelectScreen::StarsFor(const Game::GameManager& game, const std::string& id) const {
  return game.GetStarsForLevel(id);
}
const Core::Game::LevelList* LevelSelectHunting::ListOf(const Game::GameManager& game) const {
  return game.levelList1.Get();
}
int LevelSelectHunting::StarsFor(const Game::GameManager& game, const std::string& id) const {
  return game.GetStarsForHuntingLevel(id);
}

void LevelSelectPage::Start() { BuildList(); }

void LevelSelectPage::BuildList() {
  const Game::GameManager* game = Game::GameManager::instance();
  if (!game) return;
  m_LevelList = ListOf(*game);
  host::LayoutGroup* parent = layout.Get();
  const LevelSelectButton* unlocked = selectionPrefab.Get();
  // Without a layout, an unlocked template or a list there is nothing to build, and the page stays
  // without buttons; the locked template is optional.
  if (!parent || !unlocked || !m_LevelList) return;
  const LevelSelectButton* locked = lockPrefab.Get();
  const int count = m_LevelList->Count();
  m_Buttons.reserve(count);
  for (int i = 0; i < count; ++i) {
    const Core::Game::LevelItem& item = (*m_LevelList)[i];
    // For i == 0 the test stops early, which also keeps i - 1 from becoming -1. With saved stars
    // 3, 1, 0 the first two levels are open and the third is locked, because the second has fewer
    // than 2.
    const bool open = i == 0 || StarsFor(*game, (*m_LevelList)[i - 1].id) >= 2;
    // With no locked template, closed levels are left out of the page, so positions in m_Buttons
    // can differ from positions in the list.
    if (!open && !locked) continue;
    LevelSelectButton& button = host::Instantiate(open ? *unlocked : *locked, &parent->transform());
    // Named after the level, so scripts and the inspector find "List/Level3".
    button.entity().set_name((open ? "Level" : "Locked") + item.id);
    // Locked buttons are left without an item, and ChangeScenes refuses to load when there is
    // none.
    if (open) button.Initialize(item, hunting());
    button.transform().set_localScale({1.0f, 1.0f, 1.0f});
    m_Buttons.emplace_back(button.button());
  }
  // The spacer can only end up behind the buttons if it is moved after they have all been added to
  // the layout.
  if (host::Transform* spacer = rightBuffer.Get()) spacer->SetAsLastSibling();
  LinkNeighbours();
}

void LevelSelectPage::LinkNeighbours() {
  const std::size_t n = m_Buttons.size();
  for (std::size_t i = 0; i < n; ++i) {
    host::Button* button = m_Buttons[i].Get();
    // An entry is null when its prefab carries no Button; it still occupies its place in the row.
    if (!button) continue;
    // Taken by reference so that the assignments below change the button itself and not a copy.
    host::Navigation& navigation = button->navigation;
    navigation.selectOnLeft = i == 0 ? host::Ref<host::Selectable>(backButton.Get())
                                     : host::Ref<host::Selectable>(m_Buttons[i - 1].Get());
    navigation.selectOnRight = i + 1 < n ? host::Ref<host::Selectable>(m_Buttons[i + 1].Get()) : host::Ref<host::Selectable>();
  }
}

void LevelSelectPage::Show() {
  SimpleMainMenuPage::Show();
  // An empty clip name means that no camera move is configured for entering the page.
  if (host::Animation* camera = cameraAnimator.Get(); camera && !enterCameraAnim.empty()) camera->Play(enterCameraAnim);
}

void LevelSelectPage::Hide() {
  SimpleMainMenuPage::Hide();
  if (host::Animation* camera = cameraAnimator.Get(); camera && !exitCameraAnim.empty()) camera->Play(exitCameraAnim);
}

}  // namespace TowerDefense::UI
