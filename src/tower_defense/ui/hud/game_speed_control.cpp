/*
 * Holds the chosen speed and the hold flag and applies them in different ways. The speed is only
 * reported, through StepsPerFrame, while a hold writes the global time scale. Keys and buttons end
 * in the same methods, and Usable gates their changes so that Paused and GameOver keep control of
 * time. The control listens to GameUI's stateChanged to put a hold back after those states.
 */
#include "tower_defense/ui/hud/game_speed_control.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/input/input.h"
#include "host/ui/text.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/ui/hud/game_ui.h"

namespace TowerDefense::UI::HUD {

namespace {
// Lets the static StepsPerFrame reach the control; the latest one to wake takes the place.
host::Ref<GameSpeedControl> s_Live;
}

void GameSpeedControl::Register(host::TypeRegistry& registry) {
  registry.Type<GameSpeedControl>("TowerDefense.UI.HUD.GameSpeedControl")
      .Base<host::Behaviour>()
      .Field("speedLabel", &GameSpeedControl::speedLabel)
      .Field("holdLabel", &GameSpeedControl::holdLabel)
      .Method("CycleSpeed", &GameSpeedControl::CycleSpeed)
      .Method("SetSpeed", &GameSpeedControl::SetSpeed)
      .Method("ToggleHold", &GameSpeedControl::ToggleHold)
      .Method("CallNextWave", &GameSpeedControl::CallNextWave);
}

int GameSpeedControl::StepsPerFrame() {
  const GameSpeedControl* control = s_Live.Get();
  // m_Speed survives a pause: at 8 this gives 1 while Paused and 8 again afterwards.
  return control && control->Usable() ? control->m_Speed : 1;
}

void GameSpeedControl::Awake() { s_Live = this; }

void GameSpeedControl::Start() {
  if (GameUI* ui = GameUI::instance()) {
    ui->stateChanged.Subscribe(this, &GameSpeedControl::OnGameUIStateChanged);
    // Remembers that the subscription was made, so OnDestroy does not undo one that never happened
    // because GameUI was absent at Start.
    m_Subscribed = true;
  }
  RefreshLabels();
}

void GameSpeedControl::OnDestroy() {
  if (GameUI* ui = GameUI::instance(); ui && m_Subscribed)
    ui->stateChanged.Unsubscribe(this, &GameSpeedControl::OnGameUIStateChanged);
  // Another control may have woken since and must stay registered.
  if (s_Live.Get() == this) s_Live = nullptr;
}

bool GameSpeedControl::Usable() const {
  const GameUI* ui = GameUI::instance();
  return !ui || (ui->state() != GameUIState::Paused && ui->state() != GameUIState::GameOver);
}

void GameSpeedControl::SetSpeed(int speed) {
  if (std::find(k_Speeds.begin(), k_Speeds.end(), speed) == k_Speeds.end() || !Usable()) return;
  m_Speed = speed;
  host::Log::Info("[UI] Game speed {}x", m_Speed);
  RefreshLabels();
}

void GameSpeedControl::CycleSpeed() {
  const auto at = std::find(k_Speeds.begin(), k_Speeds.end(), m_Speed);
  // Steps to the next entry and wraps at the end: 4 gives 8, 32 gives 1.
  SetSpeed(at == k_Speeds.end() || at + 1 == k_Speeds.end() ? k_Speeds.front() : *(at + 1));
}

void GameSpeedControl::ToggleHold() {
  if (!Usable()) return;
  m_Held = !m_Held;
  host::Log::Info("[UI] Game time {}", m_Held ? "held" : "running");
  ApplyHold();
  RefreshLabels();
}

void GameSpeedControl::ApplyHold() {
  if (Usable()) host::Time::set_timeScale(m_Held ? 0.0f : 1.0f);
}

// GameUI sets the time scale when it leaves Paused or GameOver: a hold outlives a pause.
void GameSpeedControl::OnGameUIStateChanged(GameUIState previous, GameUIState) {
  // GameUI stores its new state before raising the event, so Usable already judges the new one.
  // Paused to Normal with a hold sets the scale back to 0; Paused to GameOver writes nothing.
  if (previous == GameUIState::Paused || previous == GameUIState::GameOver) ApplyHold();
}

void GameSpeedControl::CallNextWave() {
  Level::LevelManager* level = Level::LevelManager::instance();
  if (!Usable() || !level || level->levelState() != Level::LevelState::SpawningEnemies) return;
  Level::WaveManager* waves = level->waveManager();
  // The bonus is paid only after the wave manager reports that a wave really started.
  if (!waves || !waves->StartNextWaveEarly()) return;
  if (level->currency()) level->currency()->AddCurrency(level->earlyWaveBonus);
  host::Log::Info("[UI] Next wave called early: bonus {}", level->earlyWaveBonus);
}

void GameSpeedControl::RefreshLabels() {
  if (host::Text* label = speedLabel.Get()) label->text = fmt::format("{}x", m_Speed);
  if (host::Text* label = holdLabel.Get()) label->text = m_Held ? "Resume" : "Hold";
}

void GameSpeedControl::Update() {
  if (host::Input::GetKeyDown(host::KeyCode::F)) CycleSpeed();
  if (host::Input::GetKeyDown(host::KeyCode::Space)) ToggleHold();
  if (host::Input::GetKeyDown(host::KeyCode::N)) CallNextWave();
}

}  // namespace TowerDefense::UI::HUD
