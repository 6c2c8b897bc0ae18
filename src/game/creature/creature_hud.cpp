/*
 * Polls the creature and its health every frame and copies their values into whichever widgets are
 * set, and switches the global time scale for pausing.
 */
#include "game/creature/creature_hud.h"

#include "core/health/damageable_behaviour.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/creature/creature_controller.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

void CreatureHud::Update() {
  host::CreatureController* c = creature.Get();
  if (Core::Health::DamageableBehaviour* d = health.Get())
    if (host::Image* fill = healthFill.Get()) fill->set_fillAmount(d->configuration.normalisedHealth());
  if (!c) return;
  if (host::Image* fill = manaFill.Get()) fill->set_fillAmount(c->normalisedMana());
  const int mode = static_cast<int>(c->fireMode());
  // The text is set only on a change of mode. m_ShownMode moves only while a label exists, so a
  // label assigned later still gets its text.
  if (host::Text* label = fireModeText.Get(); label && mode != m_ShownMode) {
    m_ShownMode = mode;
    label->set_text(c->fireMode() == host::FireMode::Breath ? "Breath" : "Fireball");
  }
}

void CreatureHud::TogglePause() {
  m_Paused = !m_Paused;
  if (m_Paused) {
    // A slow-motion scale of 0.5 comes back on resume, but a scale already at 0 is stored as 1, so
    // resuming always restarts time.
    m_ResumeScale = host::Time::timeScale() > 0.0f ? host::Time::timeScale() : 1.0f;
    host::Time::set_timeScale(0.0f);
  } else {
    host::Time::set_timeScale(m_ResumeScale);
  }
  if (host::Entity* panel = pausePanel.Get()) panel->SetActive(m_Paused);
}
