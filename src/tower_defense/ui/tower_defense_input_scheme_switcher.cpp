/*
 * Adapts the general scheme switcher to levels. Awake may replace the scheme the base class chose,
 * Start subscribes to the game UI's state changes, and from then on those changes deactivate or
 * activate the current scheme. Update skips the base switching during a pause, so the scheme
 * activated on resume is the one the pause deactivated.
 */
#include "tower_defense/ui/tower_defense_input_scheme_switcher.h"

#include "core/input/camera_input_scheme.h"
#include "core/input/input_scheme.h"
#include "host/input/input.h"
#include "host/content/type_registry.h"
#include "tower_defense/ui/hud/game_ui.h"

namespace TowerDefense::UI {

using HUD::GameUI;
using HUD::GameUIState;

void TowerDefenseInputSchemeSwitcher::Register(host::TypeRegistry& registry) {
  registry.Type<TowerDefenseInputSchemeSwitcher>("TowerDefense.UI.TowerDefenseInputSchemeSwitcher")
      .Base<Core::Input::InputSchemeSwitcher>();
}

void TowerDefenseInputSchemeSwitcher::Awake() {
  InputSchemeSwitcher::Awake();
  if (!host::Input::mousePresent() || host::Input::touchSupported() || host::Input::touchCount() > 0) return;
  for (const host::Ref<Core::Input::InputScheme>& ref : m_InputSchemes) {
    auto* mouse = dynamic_cast<Core::Input::KeyboardMouseInput*>(ref.Get());
    if (!mouse) continue;
    // Each scheme is told its counterpart, so both calls must come before m_CurrentScheme is
    // overwritten.
    if (Core::Input::InputScheme* current = m_CurrentScheme.Get()) current->Deactivate(mouse);
    mouse->Activate(m_CurrentScheme.Get());
    m_CurrentScheme = mouse;
    return;
  }
}

// GameUI sits on the same entity and may wake after the switcher: subscribe before the first frame.
void TowerDefenseInputSchemeSwitcher::Start() {
  if (GameUI* ui = GameUI::instance()) {
    ui->stateChanged.Subscribe(this, &TowerDefenseInputSchemeSwitcher::OnStateChanged);
    m_Subscribed = true;
  }
}

void TowerDefenseInputSchemeSwitcher::OnDestroy() {
  if (GameUI* ui = GameUI::instance(); ui && m_Subscribed)
    ui->stateChanged.Unsubscribe(this, &TowerDefenseInputSchemeSwitcher::OnStateChanged);
  m_Subscribed = false;
}

bool TowerDefenseInputSchemeSwitcher::isPaused() const {
  // Without a GameUI the level counts as not paused, and the base switching goes on.
  const GameUI* ui = GameUI::instance();
  return ui && ui->state() == GameUIState::Paused;
}

void TowerDefenseInputSchemeSwitcher::Update() {
  if (!isPaused()) InputSchemeSwitcher::Update();
}

void TowerDefenseInputSchemeSwitcher::OnStateChanged(GameUIState, GameUIState current) {
  Core::Input::InputScheme* scheme = m_CurrentScheme.Get();
  // No scheme chosen yet means there is nothing to disable or enable. The nullptr arguments below
  // name no counterpart, because m_CurrentScheme itself does not change.
  if (!scheme) return;
  if (current == GameUIState::Paused)
    scheme->Deactivate(nullptr);
  else
    scheme->Activate(nullptr);
}

}  // namespace TowerDefense::UI
