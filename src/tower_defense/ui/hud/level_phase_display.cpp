/*
 * Switches the level's intro panel and its building-only controls to match the level state, and
 * writes the intro countdown. Start subscribes to the state event and applies the present state;
 * later changes arrive through the event and end in the same Apply. Update works only during the
 * intro, summing frame time and turning what is left into text.
 */
#include "tower_defense/ui/hud/level_phase_display.h"

#include <cmath>

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/ui/text.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/timed_level_intro.h"

namespace TowerDefense::UI::HUD {

using Level::LevelManager;
using Level::LevelState;

void LevelPhaseDisplay::Register(host::TypeRegistry& registry) {
  registry.Type<LevelPhaseDisplay>("TowerDefense.UI.HUD.LevelPhaseDisplay")
      .Base<host::Behaviour>()
      .Field("introPanel", &LevelPhaseDisplay::introPanel)
      .Field("introCountdown", &LevelPhaseDisplay::introCountdown)
      .Field("countdownFormat", &LevelPhaseDisplay::countdownFormat)
      .Field("buildingOnly", &LevelPhaseDisplay::buildingOnly);
}

void LevelPhaseDisplay::Start() {
  LevelManager* level = LevelManager::instance();
  if (!level) return;
  level->levelStateChanged.Subscribe(this, &LevelPhaseDisplay::OnLevelStateChanged);
  m_Subscribed = true;
  // Brings the panels in line with the state the level is already in, without waiting for the next
  // change.
  Apply(level->levelState());
}

void LevelPhaseDisplay::OnDestroy() {
  if (LevelManager* level = LevelManager::instance(); level && m_Subscribed)
    level->levelStateChanged.Unsubscribe(this, &LevelPhaseDisplay::OnLevelStateChanged);
}

void LevelPhaseDisplay::OnLevelStateChanged(LevelState, LevelState current) { Apply(current); }

void LevelPhaseDisplay::Apply(LevelState state) {
  if (host::Entity* panel = introPanel.Get()) panel->SetActive(state == LevelState::Intro);
  for (const host::Ref<host::Entity>& ref : buildingOnly)
    if (host::Entity* e = ref.Get()) e->SetActive(state == LevelState::Building);
}

void LevelPhaseDisplay::Update() {
  const LevelManager* level = LevelManager::instance();
  if (!level || level->levelState() != LevelState::Intro) return;
  // Summed before the checks below, so frames without a countdown text still count.
  m_IntroElapsed += host::Time::deltaTime();
  host::Text* text = introCountdown.Get();
  const auto* timed = dynamic_cast<const Level::TimedLevelIntro*>(level->intro.Get());
  if (!text || !timed) return;
  // Rounded up here and held at 1 below: with a time of 3, 0.5 s elapsed shows 3, 2.5 s shows 1,
  // and 3.2 s is clamped to 0 left but still shows 1.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, timed->time - m_IntroElapsed)));
  std::string line = countdownFormat;
  // Only the first {0} is replaced; a format without one is shown as it is.
  if (const auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, fmt::format("{}", std::max(left, 1)));
  text->text = std::move(line);
}

}  // namespace TowerDefense::UI::HUD
