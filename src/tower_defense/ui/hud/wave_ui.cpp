/*
 * Holds three HUD readouts: wave number and progress, currency, and the summed health of the home
 * bases. Each finds the LevelManager in Start, subscribes to the event behind its figure and
 * rewrites its text when that event fires. The source subscribed to is kept in a member, so
 * OnDestroy can unsubscribe from the same object. Wave progress is the exception, being polled
 * every frame.
 */
#include "tower_defense/ui/hud/wave_ui.h"

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/level/wave_manager.h"

namespace TowerDefense::UI::HUD {

using Level::LevelManager;

// Registers all three readout types, so one call covers the currency and base health displays too.
void WaveUI::Register(host::TypeRegistry& registry) {
  registry.Type<WaveUI>("TowerDefense.UI.HUD.WaveUI")
      .Base<host::Behaviour>()
      .Field("display", &WaveUI::display)
      .Field("waveFillImage", &WaveUI::waveFillImage);
  registry.Type<CurrencyUI>("TowerDefense.UI.HUD.CurrencyUI")
      .Base<host::Behaviour>()
      .Field("display", &CurrencyUI::display)
      .Field("currencySymbol", &CurrencyUI::currencySymbol);
  registry.Type<PlayerBaseHealth>("TowerDefense.UI.HUD.PlayerBaseHealth")
      .Base<host::Behaviour>()
      .Field("display", &PlayerBaseHealth::display);
}

// ---- WaveUI ---------------------------------------------------------------------------------

void WaveUI::Start() {
  m_Canvas = GetComponent<host::Canvas>();
  // Hidden until the first waveChanged, when UpdateDisplay enables the canvas; before that there
  // is no wave to show.
  if (host::Canvas* canvas = m_Canvas.Get()) canvas->set_enabled(false);
  LevelManager* level = LevelManager::instance();
  Level::WaveManager* waves = level ? level->waveManager() : nullptr;
  if (!waves) return;
  m_WaveManager = waves;
  // Read once, so the total on display stays fixed even if the wave manager's count changes later.
  m_TotalWaves = waves->totalWaves();
  waves->waveChanged.Subscribe(this, &WaveUI::UpdateDisplay);
}

void WaveUI::UpdateDisplay() {
  if (host::Canvas* canvas = m_Canvas.Get()) canvas->set_enabled(true);
  const Level::WaveManager* waves = m_WaveManager.Get();
  // Wave 2 of 10 reads "2/10".
  if (host::Text* text = display.Get(); text && waves) text->text = fmt::format("{}/{}", waves->waveNumber(), m_TotalWaves);
}

void WaveUI::Update() {
  const Level::WaveManager* waves = m_WaveManager.Get();
  // Progress moves between wave changes, so the event alone would leave the bar standing still.
  if (host::Image* fill = waveFillImage.Get(); fill && waves) fill->set_fillAmount(waves->waveProgress());
}

void WaveUI::OnDestroy() {
  if (Level::WaveManager* waves = m_WaveManager.Get()) waves->waveChanged.Unsubscribe(this, &WaveUI::UpdateDisplay);
}

// ---- CurrencyUI -----------------------------------------------------------------------------

void CurrencyUI::Start() {
  LevelManager* level = LevelManager::instance();
  if (!level || !level->currency()) {
    host::Log::Error("[UI] No level manager to get currency from");
    return;
  }
  // Has to be set before UpdateDisplay, which reads the level from here and would otherwise write
  // nothing.
  m_CurrencyOwner = level;
  UpdateDisplay();
  level->currency()->currencyChanged.Subscribe(this, &CurrencyUI::UpdateDisplay);
}

void CurrencyUI::UpdateDisplay() {
  // The downcast holds because Start is the only place that sets this reference, and it stores a
  // LevelManager.
  const auto* level = static_cast<LevelManager*>(m_CurrencyOwner.Get());
  if (host::Text* text = display.Get(); text && level && level->currency())
    text->text = fmt::format("{}", level->currency()->currentCurrency());
}

void CurrencyUI::OnDestroy() {
  if (auto* level = static_cast<LevelManager*>(m_CurrencyOwner.Get()); level && level->currency())
    level->currency()->currencyChanged.Unsubscribe(this, &CurrencyUI::UpdateDisplay);
}

// ---- PlayerBaseHealth -----------------------------------------------------------------------

void PlayerBaseHealth::Start() {
  LevelManager* level = LevelManager::instance();
  if (!level) return;
  for (const host::Ref<Level::PlayerHomeBase>& ref : level->playerHomeBases()) {
    Level::PlayerHomeBase* base = ref.Get();
    if (!base) continue;
    // Adds up over the bases, so two bases with a maximum of 100 each give 200.
    m_MaxHealth += base->configuration.maxHealth;
    base->configuration.healthChanged.Subscribe(this, &PlayerBaseHealth::OnBaseHealthChanged);
    // Remembers exactly the bases subscribed to, so OnDestroy does not depend on the level's list
    // still being the same, or on the level still existing.
    m_WatchedBases.emplace_back(base);
  }
  // Shows the starting total, before any base has reported a change.
  UpdateDisplay();
}

// The change details are ignored: the event concerns one base, while the text shows the total,
// which is asked for afresh.
void PlayerBaseHealth::OnBaseHealthChanged(Core::Health::HealthChangeInfo) { UpdateDisplay(); }

void PlayerBaseHealth::UpdateDisplay() {
  const LevelManager* level = LevelManager::instance();
  // fmt's shortest form: "150", "137.5", never a comma whatever the locale.
  if (host::Text* text = display.Get(); text && level) text->text = fmt::format("{}", level->GetAllHomeBasesHealth());
}

void PlayerBaseHealth::OnDestroy() {
  for (const host::Ref<host::Object>& ref : m_WatchedBases)
    if (auto* base = static_cast<Level::PlayerHomeBase*>(ref.Get()))
      base->configuration.healthChanged.Unsubscribe(this, &PlayerBaseHealth::OnBaseHealthChanged);
  m_WatchedBases.clear();
}

}  // namespace TowerDefense::UI::HUD
